#pragma once
// A corded tool a child can hand to a character: left in a character's hand it stays there;
// let go anywhere else it springs back to its home.
#include <memory>

#include "items/framework/HadRopeItem.h"

namespace items {

class LinkRopeItem : public HadRopeItem {
  ENGINE_COMPONENT_NO_FIELDS(LinkRopeItem, HadRopeItem)

 public:
  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void ResetState() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
};

}  // namespace items
