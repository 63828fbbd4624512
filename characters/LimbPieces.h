#pragma once
// What arms and legs share: an upper and a lower piece, each with a skin sprite and a
// clothing sprite, dressed from the body rows and from a tops or pants row's left and right
// groups, and the parts of the swing that follow the same rule.
#include <cstdint>
#include <string>

#include "characters/CharacterComponent.h"

namespace scene {
class BodyData;
}

namespace characters {

// The four renderers of a limb, read from its fields for the length of one call.
struct LimbPieces {
  engine::SpriteRenderer* upperSprite = nullptr;
  engine::SpriteRenderer* upperClothingSprite = nullptr;
  engine::SpriteRenderer* lowerSprite = nullptr;
  engine::SpriteRenderer* lowerClothingSprite = nullptr;

  // Skin sprites from the two body rows, then the colour; nothing for a missing row or when
  // the upper row's type is bodyId already.
  void SetBody(int32_t& bodyId, const scene::BodyData* upperRow, const scene::BodyData* lowerRow,
               engine::Color32 color) const;
  void SetColor(engine::Color32 color) const;

  // Clothing from the row lookup(id) returns (a tops or pants row): 0 clears both pieces; a
  // missing row or the row already worn changes nothing.
  template <class Lookup>
  void SetClothing(int32_t& clothingId, int32_t id, bool right, const Lookup& lookup) const;
  // The template form: every id but the one worn copies both templates.
  void SetClothing(int32_t& clothingId, int32_t id, engine::Node* upperTemplate, engine::Node* lowerTemplate) const;
  void ClearClothing() const;
};

namespace limb {

// Below this distance the return to rest snaps instead of easing forever.
inline constexpr float REST_SNAP = 0.3f;

// Local z rotation; nothing for a null node.
void SetAngle(engine::Node* node, float angle);
// Local scale (x, 1, 1); nothing for a null node.
void SetScale(engine::Node* node, float x);
// The node at path below node moved to depth, with its "Sprite" renderer; both stay null
// when the node is missing.
void FindPiece(engine::Node* node, const char* path, int32_t depth, engine::Ref<engine::Node>& piece,
               engine::Ref<engine::SpriteRenderer>& sprite);
// A clothing piece: no sprite for an empty name, and the sprite node moves only when there
// is a name.
void ShowClothingPiece(engine::SpriteRenderer* renderer, const std::string& name, float x, float y);
// The template form: sprite and whole local position of the template's sprite node; a
// missing template or template renderer clears the piece.
void CopyPiece(engine::SpriteRenderer* renderer, engine::Node* templateNode);
// The angle eased toward rest by t, or rest itself once within REST_SNAP.
float EaseToRest(float angle, float rest, float t);

// One frame of a downward swing by step: stops both swings at the limb's minimum.
template <class Limb>
void SwingDown(Limb& limb, float step) {
  limb.eachDownAngle = step;
  limb.downAngle -= step;
  limb.upperAngle -= step;
  if (limb.upperAngle <= limb.minUpperAngle) {
    limb.upperAngle = limb.minUpperAngle;
    limb.upAngle = 0.0f;
    limb.downAngle = 0.0f;
  }
}

}  // namespace limb

template <class Lookup>
void LimbPieces::SetClothing(int32_t& clothingId, int32_t id, bool right, const Lookup& lookup) const {
  if (id == 0) {
    clothingId = 0;
    ClearClothing();
    return;
  }
  const auto row = lookup(id);
  if (!row || row->id == clothingId) return;
  clothingId = id;
  if (right) {
    limb::ShowClothingPiece(upperClothingSprite, row->rightUpperSprite, row->rightUpperX, row->rightUpperY);
    limb::ShowClothingPiece(lowerClothingSprite, row->rightLowerSprite, row->rightLowerX, row->rightLowerY);
  } else {
    limb::ShowClothingPiece(upperClothingSprite, row->leftUpperSprite, row->leftUpperX, row->leftUpperY);
    limb::ShowClothingPiece(lowerClothingSprite, row->leftLowerSprite, row->leftLowerX, row->leftLowerY);
  }
}

}  // namespace characters
