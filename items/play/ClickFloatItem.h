#pragma once
// A part that dips once on a tap: the model sinks by up to 0.5 along a half sine and comes
// back, in about 1.57 seconds.
#include "items/framework/BaseItem.h"

namespace play {

class ClickFloatItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickFloatItem, items::BaseItem)

 public:
  static constexpr float DIP_DEPTH = 0.5f;
  // Phase per second: a half sine of pi takes pi / 2 seconds.
  static constexpr float PHASE_SPEED = 2.0f;

  bool isPlayAnim = false;
  float animTimer = 0.0f;
  float originalY = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

}  // namespace play
