#pragma once
// A water surface (a pool, a pond, a bath): items dropped on its platform area float in it,
// with a ripple line at the surface unless the kind says "NoneWaterLine".
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class WaterItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(WaterItem, BaseItem)

 public:
  // Logs a model without platform children: such water takes nothing.
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
};

}  // namespace items
