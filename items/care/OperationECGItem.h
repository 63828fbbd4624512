#pragma once
// The operating room's heart monitor: four drifting readings with a trace and a beep while a
// child lies on the operating table. It saves nothing of its own.
#include <memory>

#include "items/care/MachineSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class OperationECGItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(OperationECGItem, BaseItem)

 public:
  // The readings, their displays "Num1" to "Num4" and the trace "ECG".
  FourReadings readings;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;

  // Starts (fresh readings, the trace once, the beep looping) or stops (zeros, the trace at
  // its start, silence).
  void IsRunning(bool val);
};

}  // namespace items::care
