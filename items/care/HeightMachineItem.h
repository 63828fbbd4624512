#pragma once
// The height machine: a finger slides its pole between 0.6 and 4.5, and a three-digit reading
// shows the height from 000 to 200. The pole's height is saved.
#include <cstdint>
#include <memory>

#include "items/care/MachineSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class HeightMachineItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(HeightMachineItem, BaseItem)

 public:
  static constexpr float MAX_PLOE_Y = 4.5f;
  static constexpr float MIN_PLOE_Y = 0.6f;
  static constexpr int32_t MAX_NUM = 200;

  // ---- fields ----
  float ploeY = 0.0f;
  float lastTouchY = 0.0f;
  int32_t num = 0;
  engine::Ref<engine::Node> pole;
  engine::Ref<engine::Node> numTrans;
  DigitDisplays nums;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // The finger moves the pole, not the machine.
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetPoleY(float val);
  void InitNumber(int32_t val);
};

}  // namespace items::care
