/*
 * Swaps the head's sprite from a body row or a template node and tints it; headId holds the id
 * last applied, and both SetHead forms compare with it and store the new id before they change the
 * sprite.
 */
#include "characters/Head.h"

#include "core/AssetBundleManager.h"
#include "scene/BodyData.h"

namespace characters {

Head::Head(engine::Node* node, int32_t depth) : CharacterComponent(node) { SetDepth(node, depth); }

void Head::SetHead(const scene::BodyData* row) {
  if (!row || row->typeId == headId) return;
  headId = row->typeId;
  ChangeSprite(core::AssetBundleManager::Instance().GetBodySprite(row->sprite), row->spriteX, row->spriteY);
}

void Head::SetHead(int32_t id, engine::Node* templateNode) {
  if (id == headId) return;
  headId = id;
  ChangeSprite(templateNode);
}

void Head::SetColor(engine::Color32 value) {
  color = value;
  ChangeSpriteColor(spriteRenderer.Get(), value);
}

void Head::SetBoxColliderEnabled(bool val) { EnableBoxCollider(transform.Get(), val); }

}  // namespace characters
