#pragma once
// The torso with its clothing: the body sprite, the tops (front, back and icon) and the
// pants (front and back).
#include <cstdint>

#include "characters/CharacterComponent.h"

namespace scene {
class BodyData;
}

namespace characters {

class Body : public CharacterComponent {
 public:
  // The depths (in CharacterComponent::DEPTH_UNIT) of the sprite node, "Tops", "Tops/Back",
  // "Tops/Icon", "Pants" and "Pants/Back".
  Body(engine::Node* node, int32_t bodyDepth, int32_t topsDepth, int32_t topsBackDepth, int32_t topsIconDepth,
       int32_t pantsDepth, int32_t pantsBackDepth);

  engine::Ref<engine::Node> tops;
  engine::Ref<engine::SpriteRenderer> topsSprite;
  engine::Ref<engine::Node> topsBack;
  engine::Ref<engine::SpriteRenderer> topsBackSprite;
  engine::Ref<engine::Node> pants;
  engine::Ref<engine::SpriteRenderer> pantsSprite;
  engine::Ref<engine::Node> pantsBack;
  engine::Ref<engine::SpriteRenderer> pantsBackSprite;
  engine::Ref<engine::Node> topsIcon;
  int32_t bodyId = 0;
  int32_t topsId = 0;
  int32_t topsIconId = 0;
  int32_t pantsId = 0;
  engine::Color32 bodyColor{0, 0, 0, 0};

  // Nothing for a null row or one whose typeId is bodyId.
  void SetBody(const scene::BodyData* row, engine::Color32 color);
  // Copies the sprite from a template node when the id changes.
  void SetBody(int32_t id, engine::Node* templateNode, engine::Color32 color);
  void SetColor(engine::Color32 color);
  void SetTops(int32_t id);
  // The template form: both tops sprites copied from templates when the id changes (a null
  // template clears that sprite).
  void SetTops(int32_t id, engine::Node* templateNode, engine::Node* backTemplateNode);
  void SetPants(int32_t id);
  void SetPants(int32_t id, engine::Node* templateNode, engine::Node* backTemplateNode);
  void SetTopsIcon(int32_t id);
  // The sprite node, "Tops" and "Pants".
  void SetVisible(bool val);
  void SetBoxColliderEnabled(bool val);
};

}  // namespace characters
