#pragma once
// A tap shows the kind's effect at the child "CreatePoint" for three seconds.
#include "items/framework/BaseItem.h"

namespace play {

class ClickCreateEfcItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickCreateEfcItem, items::BaseItem)

 public:
  static constexpr float EFFECT_TIME = 3.0f;

  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

}  // namespace play
