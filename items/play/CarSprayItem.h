#pragma once
// The spray can of the car workshop: held over one of a car's paint areas, it blends that
// area from its old colour to the can's own colour over three seconds, with a spray of
// particles in the can's colour.
#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace play {

class CarItem;

class CarSprayItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CarSprayItem, items::BaseItem)

 public:
  // Seconds of a whole blend.
  static constexpr float SPRAY_TIME = 3.0f;

  // The paint area being sprayed and the car that owns it; both read null once destroyed,
  // which ends the blend.
  engine::Ref<engine::Collider2D> targetObject;
  engine::Ref<CarItem> targetItem;
  float stayTime = 0.0f;
  // The area's colour when spraying on it began.
  engine::Color32 originalColor{255, 255, 255, 255};
  // The blended colour last applied.
  engine::Color32 newColor{255, 255, 255, 255};

  // The item base's per-frame work, then the spraying.
  void LateUpdate() override;
  // The drag effect's particles start between the can's colour and white.
  void PlayDragEffect(float z, int32_t sortType) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

 private:
  // The frontmost paint area of a car under the nozzle, with its car.
  void FindTarget();
  void ClearTarget();
};

}  // namespace play
