#pragma once
// A packing box: the items packed in it are hidden inside; a tap unpacks them where the box
// was and the box goes, and an empty box turns into another kind.
#include "items/framework/BaseItem.h"

namespace items {

class PackingBoxItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PackingBoxItem, BaseItem)

 public:
  static inline const engine::Vector3 EFFECT_OFFSET{0.0f, 0.4f, -0.0004f};

  // ---- overrides ----
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;

 private:
  // Every packed item out at `at`, then the box asks the scene to remove it.
  void Unpack(const engine::Vector3& at);
  // The empty box exchanged for one of its `changeIds` kinds; false when none was made.
  bool Change(const engine::Vector3& at);
};

}  // namespace items
