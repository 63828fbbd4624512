#pragma once
// A kettle: dragged over cups, it tilts and pours its drink (the kind's body colour) into the
// nearest cup on its left that can take more, with a pouring sound while it is over cups.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "items/framework/BaseItem.h"
#include "items/framework/CupItem.h"

namespace items {

class KettleItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(KettleItem, BaseItem)

 public:
  static constexpr float POUR_ANGLE = 45.0f;
  // Closer than this the tilt snaps to its target.
  static constexpr float SNAP_ANGLE = 0.4f;
  static constexpr float TILT_SPEED = 10.0f;

  // ---- fields ----
  float tempDif = 0.0f;
  // The cups under the spout during this drag.
  std::vector<engine::Ref<CupItem>> targetItems;
  // The cup being filled this frame.
  engine::Ref<CupItem> targetItem;
  int32_t selectIndex = -1;
  float minDis = std::numeric_limits<float>::max();
  float tempDis = 0.0f;

  // ---- overrides ----
  void LateUpdate() override;
  void OnItemTriggerEnter(ColliderData collData) override;
  void OnItemTriggerExit(ColliderData collData) override;
  // Also lets go of the cups still under the spout: the pouring sound stops with the drag.
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // The nearest cup at or left of the kettle that is not full; tilts toward pouring when
  // there is one, upright otherwise.
  CupItem* GetTargetItem();
  void RemoveTarget(BaseItem* item);

 private:
  void UpdateTilt();
};

}  // namespace items
