#pragma once
// A toy car the child drags about: its wheels turn while it is moved, its two paint layers
// can be resprayed, and a loose tyre dropped on a wheel is fitted there, knocking the old
// tyre off as a loose tyre of its own. Paint and tyres are saved.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/SpriteAssets.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace play {

class CarItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CarItem, items::BaseItem)

 public:
  // Wheel spin while dragged, degrees per second.
  static constexpr float SPEED = 360.0f;
  // The paint and body parts keep this share of their authored local z inside the car.
  static constexpr float PART_Z_SHARE = 0.00001f;
  // The second paint layer sorts this far in front of the first.
  static constexpr float COLOR2_Z = -0.00001f;

  // "Color1" and "Color2" under "Front"; "Color2" may be missing.
  engine::Ref<engine::Node> color1;
  engine::Ref<engine::Node> color2;
  // The sprites of their direct children, in child order.
  std::vector<engine::Ref<engine::SpriteRenderer>> color1s;
  std::vector<engine::Ref<engine::SpriteRenderer>> color2s;
  int32_t leftTyreId = 0;
  int32_t rightTyreId = 0;
  // "LeftTyre" and "RightTyre" under "Front/Body".
  engine::Ref<engine::Node> leftTyre;
  engine::Ref<engine::Node> rightTyre;
  // The tyre pictures, "tyre_<id>".
  engine::Ref<core::SpriteAssets> tyreAssets;
  // Wheel angle, decreasing while dragged.
  float angle = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void PlayDragSound() override;
  void StopDragSound() override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetColor1(engine::Color32 color);
  void SetColor2(engine::Color32 color);
  // "Color1" recolours the first layer; "Color2" and "Color3" the second, when there is one.
  void ChangeColor(const engine::Node* node, engine::Color32 color);
  // The first layer's colour for "Color1", the second's for "Color2"; opaque white for any
  // other part and for a layer without sprites.
  engine::Color32 GetColor(const engine::Node* node) const;
  void SetLeftTyre(int32_t id);
  void SetRightTyre(int32_t id);
  // The picture "tyre_<id>"; null when the list lacks it.
  std::shared_ptr<engine::Sprite> GetSprite(int32_t id) const;
  // Fits tyre `id` on one side; the old tyre, when it is a kind of loose tyre, falls off.
  void ChangeTyre(bool isLeft, int32_t id);
  // Both wheels at that world angle, mirrored for a car facing left.
  void SetTyreRotate(float angleValue);

 private:
  // The sprites of the paint layer's direct children, which move into the car's own depth.
  static std::vector<engine::Ref<engine::SpriteRenderer>> TakeLayerSprites(engine::Node* layer);
  static engine::Color32 FirstColor(const std::vector<engine::Ref<engine::SpriteRenderer>>& layer);
};

}  // namespace play
