#pragma once
// The car tool, a spanner that rocks in the hand while it is dragged.
#include "items/framework/BaseItem.h"

namespace play {

class CarToolItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CarToolItem, items::BaseItem)

 public:
  // The counter runs between -1 and 1 at this rate a second; the tool turns this many
  // degrees a unit: ±15 degrees, one whole swing a second.
  static constexpr float COUNT_SPEED = 4.0f;
  static constexpr float MAX_ANGLE = 15.0f;

  engine::Ref<engine::Node> tool;
  float counter = 0.0f;
  // `counter` rises.
  bool isAdd = true;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
};

}  // namespace play
