#pragma once
// The CT machine: a touch sends its bed in or out; while the bed is in and carries something
// its four readings drift and its heart trace runs.
#include <cstdint>
#include <memory>

#include "items/care/MachineSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class CTBedItem;

class CTItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CTItem, BaseItem)

 public:
  engine::Ref<CTBedItem> bed;
  // The readings, their displays "Num1" to "Num4" and the trace "ECG".
  FourReadings readings;
  engine::Ref<engine::Node> btnConfirm;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // Starts (fresh readings, the trace once) or stops (zeros, the trace at its start).
  void IsRunning(bool val);
};

}  // namespace items::care
