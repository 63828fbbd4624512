#pragma once
// A garden hose whose nozzle the finger pulls about within a fixed rectangle while it sprays
// and sounds; the hose itself never moves. The nozzle's place is saved.
#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace play {

class WaterPipeItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(WaterPipeItem, items::BaseItem)

 public:
  // ---- fields ----
  // Where the nozzle may go, in the item's local space.
  float minX = -2.4f;
  float maxX = 0.6f;
  float minY = 7.5f;
  float maxY = 9.0f;

  // ---- overrides (none runs the base touch handling) ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;
};

}  // namespace play
