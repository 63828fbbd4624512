#pragma once
// The open incubator: an egg put on its platform is warmed at once, the time left counting
// down on its display, and hatches when the count runs out.
#include <memory>

#include "items/care/IncubatorCounter.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class IncubatorItem : public IncubatorCounter<BaseItem> {
  ENGINE_COMPONENT_NO_FIELDS(IncubatorItem, BaseItem)

 public:
  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  bool CanPlaceOnPoint(BaseItem* item) override;
  bool CanPlaceItem(BaseItem* item) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
};

}  // namespace items::care
