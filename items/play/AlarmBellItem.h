#pragma once
// Alarms a tap switches on and off, sounding the kind's drag sound in a loop while on.
// AlarmBellItem: a bell whose clapper ("Pole") shakes while it rings; it always starts
// silent. AlertorItem: a warning light flashing green and red while on, steady red while off;
// its state is saved. The elevator shows the alertor's model only while its doors are open.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class AlarmBellItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(AlarmBellItem, items::BaseItem)

 public:
  static constexpr float MIN_ANGLE = -60.0f;
  static constexpr float MAX_ANGLE = -40.0f;
  // Phase speed of the shake, radians a second.
  static constexpr float SHAKE_SPEED = 60.0f;

  bool isPlayAnim = false;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> pole;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

  void PlayAlarmBell();
  void StopAlarmBell();
};

class AlertorItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(AlertorItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };
  static constexpr float FLASH_TIME = 0.3f;

  State state = State::Close;
  engine::Ref<engine::Node> red;
  engine::Ref<engine::Node> green;
  int32_t curIndex = 0;
  float waitTimer = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(int32_t value);
  void SetLampState(bool isRed);
  // Shows or hides the model only; state, sound and timers stay.
  void SetModelEnabled(bool value);
};

}  // namespace play
