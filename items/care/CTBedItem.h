#pragma once
// The CT machine's bed: its model slides into the machine and out again, 1 s each way; the
// machine's readings run while it is in and carries something.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items::care {

class CTItem;

class CTBedItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CTBedItem, BaseItem)

 public:
  enum class State : int32_t { Static = 0, Running = 1 };

  CTBedItem();

  // Model local x when slid in and when out.
  float LEFT_X = 0.0f;
  float RIGHT_X = 0.0f;
  bool isPlayAnim = false;
  State state = State::Static;
  float curVal = 0.0f;
  float targetVal = 0.0f;
  float timer = 0.0f;
  engine::Ref<CTItem> ct;

  // ---- overrides, in slot order ----
  void LateUpdate() override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;

  // Sends the bed in or out; refused with the error sound while it slides.
  void ClickButton();
  // Starts or stops the machine's readings.
  void IsCTRunning(bool val);
  void SetState(State val);
};

}  // namespace items::care
