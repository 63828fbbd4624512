#pragma once
// The cabinet incubator: an egg inside is warmed only while the door is shut; opening the
// door stops the count and shutting it starts the full time again.
#include <memory>

#include "items/care/IncubatorCounter.h"
#include "items/framework/ContainerItem.h"

namespace items::care {

class PetEggItem;

class IncubatorBItem : public IncubatorCounter<ContainerItem> {
  ENGINE_COMPONENT_NO_FIELDS(IncubatorBItem, ContainerItem)

 public:
  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  bool CanPlaceOnPoint(BaseItem* item) override;
  bool CanPlaceItem(BaseItem* item) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
  void SetState(State val) override;

  // Counts the egg's full time (light on), or stops (light off) without one.
  void SetIncubatorTimer(BaseItem* eggItem);
  // Counts while the door is shut and the first item inside is an egg.
  void CheckState();
};

}  // namespace items::care
