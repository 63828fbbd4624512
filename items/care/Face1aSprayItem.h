#pragma once
// The face spray: held for a second in front of a character's face (a baby's too), it tints
// the head and makes the character ill.
#include <memory>

#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class Face1aSprayItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(Face1aSprayItem, BaseItem)

 public:
  // The box in front of the nozzle.
  static constexpr engine::Vector2 AIM_OFFSET{-1.5f, 1.17f};
  static constexpr engine::Vector2 AIM_SIZE{3.0f, 0.8f};
  // Seconds on one face before it changes.
  static constexpr float SPRAY_TIME = 1.0f;
  // The change effects, above the target's feet.
  static constexpr engine::Vector3 EXPLODE_OFFSET{0.0f, 2.6f, -0.001f};
  static constexpr engine::Vector3 BLINK_OFFSET{0.0f, 2.4f, -0.001f};
  static constexpr float EXPLODE_TIME = 2.0f;

  // ---- fields, in order ----
  engine::Ref<engine::Collider2D> targetObject;
  engine::Ref<BaseItem> targetItem;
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
