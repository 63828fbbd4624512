#pragma once
// A water vat seen from the side: items dropped in dive, with the kind's bubble effect, and
// bob inside unless the kind says "DontFloat", in which case they sink slowly and stay.
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class WaterVatItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(WaterVatItem, BaseItem)

 public:
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  // The item taken out stops diving and keeps no float data.
  void ReleaseAttachItem(BaseItem* item) override;
};

}  // namespace items
