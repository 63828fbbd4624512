#pragma once
// A squirt gun on a hose: its water jet shows only while the finger holds it.
#include <memory>

#include "items/framework/LinkRopeItem.h"

namespace play {

class SquirtGunItem : public items::LinkRopeItem {
  ENGINE_COMPONENT_NO_FIELDS(SquirtGunItem, items::LinkRopeItem)

 public:
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
};

}  // namespace play
