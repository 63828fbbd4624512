#pragma once
// An item whose drag effect shows only while the finger holds it.
#include "items/framework/BaseItem.h"

namespace play {

class DragEffectItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(DragEffectItem, items::BaseItem)

 public:
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
};

}  // namespace play
