#pragma once
// The operating table: taps step its height up and down; a child laid on it brings down the
// operating display with its games and starts the heart monitor.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {
class OperationDisplay;
}

namespace items::care {

class OperationECGItem;

class OperationBedItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(OperationBedItem, BaseItem)

 public:
  // Low; middle on the way up; high; middle on the way down.
  enum class State : int32_t { Y_1 = 0, Y_2_3 = 1, Y_3 = 2, Y_2_1 = 3 };

  OperationBedItem();

  // Model local y at the low, middle and high position.
  float Y_1 = 0.0f;
  float Y_2 = 0.0f;
  float Y_3 = 0.0f;
  State state = State::Y_1;
  float curVal = 0.0f;
  float targetVal = 0.0f;
  bool isPlayAnim = false;
  float timer = 0.0f;
  engine::Ref<BaseItem> displayer;
  engine::Ref<OperationECGItem> ecg;

  // ---- overrides, in slot order ----
  void LateUpdate() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The model at the height of `val` at once.
  void SetState(State val);
  // The height of a state.
  float HeightOf(State val) const;

 private:
  // The scene's operating display, kept while it lives; null when there is none or the item
  // of its script type is no display.
  OperationDisplay* Display();
};

}  // namespace items::care
