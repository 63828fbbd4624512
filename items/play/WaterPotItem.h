#pragma once
// A watering can: held with its spout over a pot, a mound or a two-stage plant that can
// still grow, for two seconds, it makes that plant grow. Its stream shows while it is held.
#include "engine/Collider2D.h"
#include "items/framework/BaseItem.h"

namespace play {

class WaterPotItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(WaterPotItem, items::BaseItem)

 public:
  // Seconds of watering a growth takes.
  static constexpr float TIME_SUM = 2.0f;

  // ---- fields ----
  engine::Ref<engine::Collider2D> targetObject;
  engine::Ref<items::BaseItem> targetItem;
  float stayTimer = 0.0f;

  // ---- overrides ----
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  void ResetTarget();

  // True when `item` is a pot, mound or two-stage plant that can grow now.
  static bool CanWater(items::BaseItem* item);
  // Grows `item` by its kind.
  static void Water(items::BaseItem* item);

 private:
  void UpdateWatering();
};

}  // namespace play
