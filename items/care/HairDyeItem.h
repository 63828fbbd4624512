#pragma once
// The hair dye: held in front of a character's head, it fades the hair into its colour over
// three seconds.
#include <memory>

#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class HairDyeItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(HairDyeItem, BaseItem)

 public:
  // The box in front of the nozzle.
  static constexpr engine::Vector2 AIM_OFFSET{-1.5f, 1.12f};
  static constexpr engine::Vector2 AIM_SIZE{3.0f, 0.86f};
  // Seconds of the fade into the dye's colour.
  static constexpr float DYE_TIME = 3.0f;

  // ---- fields, in order ----
  engine::Ref<engine::Collider2D> targetObject;
  engine::Ref<BaseItem> targetItem;
  engine::Color32 originalColor{0, 0, 0, 255};
  engine::Color32 newColor{255, 255, 255, 255};
  float stayTime = 0.0f;

  // ---- overrides, in slot order ----
  void LateUpdate() override;
  void PlayDragEffect(float z, int32_t sortType) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

 private:
  void FindTarget();
  void ClearTarget();
};

}  // namespace items::care
