#pragma once
// The operating room's machine on an articulated stand: a drag on it moves the arm sideways
// and the machine head up and down, each within its limits; the positions are saved.
#include <memory>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "items/framework/BaseItem.h"

namespace minigames {

class OperationMachineItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(OperationMachineItem, items::BaseItem)

 public:
  // The machine head's local height range and the first pole's local x range.
  static constexpr float MIN_MACHINE_Y = -2.4f;
  static constexpr float MAX_MACHINE_Y = -0.67f;
  static constexpr float MIN_POLE_X = 0.0f;
  static constexpr float MAX_POLE_X = 1.0f;

  engine::Ref<engine::Node> machine;
  engine::Ref<engine::Node> pole1;
  engine::Ref<engine::Node> pole2;
  // The previous touch point of this item's own drag, apart from the base's.
  engine::Vector2 lastTouchPoint;

  // ---- overrides, in the item base's slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetPole1Position(float val);
  void SetMachinePosition(float val);
};

}  // namespace minigames
