/*
 * Shows one layer of a character's hair, front or back, either from a data row or copied from a
 * template node. Both ways skip an id already worn, and otherwise change the sprite first and then
 * measure it for hairHeight.
 */
#include "characters/Hair.h"

#include "core/AssetBundleManager.h"
#include "scene/BodyData.h"

namespace characters {

Hair::Hair(engine::Node* node, Dir dir) : CharacterComponent(node), dir(dir) {
  SetDepth(node, dir == Dir::Front ? FRONT_Z : BACK_Z);
  // The size that the hair dryer's wobble scales from and returns to.
  if (node) originalScale = node->GetLocalScale();
}

void Hair::SetHair(const scene::BodyData* row) {
  // A null row means no hair; id 0 lets a later row with a real id pass the test below.
  if (!row) {
    if (spriteRenderer) spriteRenderer->SetSprite(nullptr);
    hairId = 0;
    hairHeight = 0.0f;
    return;
  }
  if (row->typeId == hairId) return;
  hairId = row->typeId;
  ChangeSprite(core::AssetBundleManager::Instance().GetHairSprite(row->sprite), row->spriteX, row->spriteY);
  // Must follow ChangeSprite, because it measures the new picture.
  UpdateHairHeight();
}

void Hair::SetHair(int32_t id, engine::Node* templateNode) {
  if (id == hairId) return;
  hairId = id;
  ChangeSprite(templateNode);
  UpdateHairHeight();
}

void Hair::SetHairColor(engine::Color32 value) {
  color = value;
  ChangeSpriteColor(spriteRenderer.Get(), value);
}

void Hair::SetHairVisible(bool val) {
  if (transform && transform->IsActiveSelf() != val) transform->SetActive(val);
}

bool Hair::IsVisibled() const { return transform && transform->IsActiveSelf(); }

void Hair::UpdateHairHeight() {
  // The sprite node's height plus half the drawn picture.
  float spriteY = spriteTrans ? spriteTrans->GetLocalPosition().y : 0.0f;
  float boundsHeight = spriteRenderer ? spriteRenderer->GetLocalBounds().height : 0.0f;
  hairHeight = spriteY + boundsHeight * 0.5f;
}

}  // namespace characters
