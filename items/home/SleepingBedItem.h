#pragma once
// A sleeping bed that turns into its other form (the first of its change ids) when tapped
// while nobody lies on it; the new form falls onto the platform below.
#include "items/framework/BaseItem.h"

namespace items {

class SleepingBedItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SleepingBedItem, BaseItem)

 public:
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

}  // namespace items
