/*
 * Applies the look and part of the motion that arms and legs share. LimbPieces owns nothing: it
 * writes through borrowed renderer pointers and keeps the worn id in the caller's field, passed by
 * reference. The limb functions that write to a node or renderer skip a null one.
 */
#include "characters/LimbPieces.h"

#include <cmath>

#include "core/AssetBundleManager.h"
#include "scene/BodyData.h"

namespace characters {

void LimbPieces::SetBody(int32_t& bodyId, const scene::BodyData* upperRow, const scene::BodyData* lowerRow,
                         engine::Color32 color) const {
  // The two rows count as one look, judged by the upper row's type alone. An unchanged type skips
  // the colour as well, so a change of tint alone has to go through SetColor.
  if (!upperRow || !lowerRow || upperRow->typeId == bodyId) return;
  bodyId = upperRow->typeId;
  auto& bundles = core::AssetBundleManager::Instance();
  CharacterComponent::ChangeSprite(upperSprite, bundles.GetBodySprite(upperRow->sprite), upperRow->spriteX,
                                   upperRow->spriteY);
  CharacterComponent::ChangeSprite(lowerSprite, bundles.GetBodySprite(lowerRow->sprite), lowerRow->spriteX,
                                   lowerRow->spriteY);
  SetColor(color);
}

void LimbPieces::SetColor(engine::Color32 color) const {
  CharacterComponent::ChangeSpriteColor(upperSprite, color);
  CharacterComponent::ChangeSpriteColor(lowerSprite, color);
}

void LimbPieces::SetClothing(int32_t& clothingId, int32_t id, engine::Node* upperTemplate,
                             engine::Node* lowerTemplate) const {
  // Id 0 has no special meaning here, unlike in the lookup form: undressing takes a different id
  // with null templates, which CopyPiece turns into cleared sprites.
  if (id == clothingId) return;
  clothingId = id;
  limb::CopyPiece(upperClothingSprite, upperTemplate);
  limb::CopyPiece(lowerClothingSprite, lowerTemplate);
}

void LimbPieces::ClearClothing() const {
  if (upperClothingSprite) upperClothingSprite->SetSprite(nullptr);
  if (lowerClothingSprite) lowerClothingSprite->SetSprite(nullptr);
}

namespace limb {

void SetAngle(engine::Node* node, float angle) {
  if (node) node->SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void SetScale(engine::Node* node, float x) {
  if (node) node->SetLocalScale({x, 1.0f, 1.0f});
}

void FindPiece(engine::Node* node, const char* path, int32_t depth, engine::Ref<engine::Node>& piece,
               engine::Ref<engine::SpriteRenderer>& sprite) {
  piece = CharacterComponent::FindNode(node, path);
  if (!piece) return;
  CharacterComponent::SetDepth(piece.Get(), depth);
  sprite = CharacterComponent::FindSpriteRenderer(piece.Get());
}

void ShowClothingPiece(engine::SpriteRenderer* renderer, const std::string& name, float x, float y) {
  if (!renderer) return;
  if (name.empty()) {
    renderer->SetSprite(nullptr);
    return;
  }
  CharacterComponent::ChangeSprite(renderer, core::AssetBundleManager::Instance().GetClothingSprite(name), x, y);
}

void CopyPiece(engine::SpriteRenderer* renderer, engine::Node* templateNode) {
  if (!renderer) return;
  engine::SpriteRenderer* source = CharacterComponent::FindSpriteRenderer(templateNode);
  if (!source) {
    renderer->SetSprite(nullptr);
    return;
  }
  renderer->SetSprite(source->GetSprite());
  renderer->GetNode()->SetLocalPosition(source->GetNode()->GetLocalPosition());
}

float EaseToRest(float angle, float rest, float t) {
  // Lerp alone would approach rest without landing on it: with t at 0.1, 10 degrees becomes 9,
  // then 8.1. Returning rest itself makes the exact comparison in Leg::LatedUpdate come out equal,
  // which ends the easing.
  if (std::fabs(angle - rest) < REST_SNAP) return rest;
  return engine::Mathf::Lerp(angle, rest, t);
}

}  // namespace limb

}  // namespace characters
