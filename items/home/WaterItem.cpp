/*
 * Adds the water behaviour to whatever the base item accepts, and checks at load that the model
 * has a child whose name starts with "Platform".
 */
#include "items/home/WaterItem.h"

#include <string>

#include "core/Trace.h"
#include "items/framework/WaterEntry.h"

namespace items {

void WaterItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  bool hasPlatform = false;
  if (model) {
    for (engine::Node* child : model->GetChildren()) hasPlatform = hasPlatform || child->GetName().starts_with("Platform");
  }
  if (!hasPlatform) core::Trace::LogError("水面未配置放置区域" + (itemData() ? itemData()->id : std::string()));
}

bool WaterItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // Only reached once the base has accepted the item, so a refused one is left unchanged.
  PutInWater(*item, this);
  return true;
}

}  // namespace items
