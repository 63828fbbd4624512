#pragma once
// The cable car's cabin: holds the riders and carries the start button, which rocks now and
// then as a hint. The first touch on the idle cabin sends the car off.
#include <cstdint>

#include "items/play/CarrierCabinItem.h"

namespace play {

class CableCarContainerItem : public CarrierCabinItem {
  ENGINE_COMPONENT_NO_FIELDS(CableCarContainerItem, CarrierCabinItem)

 public:
  enum class Anim : int32_t { None = 0, Tips = 1 };

  // Resting angle of the start button, degrees.
  static constexpr float NORMAL_ANGEL = -45.0f;
  // The hint: calm for this long after the cabin is made, then a clock of 5 units a second
  // that rocks the button ±10 degrees between 16 and 24 and starts again.
  static constexpr float TIPS_WAIT = 3.0f;
  static constexpr float TIPS_SPEED = 5.0f;
  static constexpr float TIPS_REST = 16.0f;
  static constexpr float TIPS_PERIOD = 24.0f;
  static constexpr float TIPS_ANGLE = 10.0f;

  Anim anim = Anim::Tips;
  float waitTimer = 0.0f;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> btnTrans;
  // The car is travelling.
  bool isMoving = false;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  // Starts the ride, once per cabin, while the car stands.
  void TouchDown(scene::TouchEventData& touchEventData) override;

  void IsMoving(bool value) { isMoving = value; }
};

}  // namespace play
