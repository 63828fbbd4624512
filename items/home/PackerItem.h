#pragma once
// A packing machine: an item put on it within its packing zone is, 0.6 seconds later, put
// into a new packing box that drops where the item was.
#include <vector>

#include "items/framework/BaseItem.h"

namespace items {

class PackerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PackerItem, BaseItem)

 public:
  // Seconds an item waits on the machine before it is packed.
  static constexpr float PACK_TIME = 0.6f;
  static inline const engine::Vector3 EFFECT_OFFSET{0.0f, 0.4f, -0.0004f};

  // ---- fields ----
  // The middle of the packing zone; without it the whole machine packs.
  engine::Ref<engine::Node> packPoint;
  // Half the zone's width.
  float range = 0.0f;
  std::vector<WaitPackItem> waitPackItems;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // The machine stands still: none of the framework's per-frame motion, only the packing.
  void LateUpdate() override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;

  bool IsContainsItem(BaseItem* item) const;

 private:
  // Packs the waiting item into a new box; false when no box could be made.
  bool Pack(BaseItem* item);
};

}  // namespace items
