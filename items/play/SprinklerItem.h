#pragma once
// A garden sprinkler: a tap switches it on or off; while on it sprays and, every three to
// four seconds, grows the first of the mounds around it that can grow, then puts that mound
// last. A place opens with it off.
#include <cstdint>
#include <vector>

#include "items/framework/BaseItem.h"

namespace play {

class MoundItem;

class SprinklerItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SprinklerItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  static constexpr float MIN_WAIT = 3.0f;
  static constexpr float MAX_WAIT = 4.0f;

  // ---- fields ----
  State state = State::Close;
  // Found at the first switch-on; a mound reached through several colliders is listed once
  // for each.
  std::vector<engine::Ref<MoundItem>> mounds;
  bool moundsCollected = false;
  float timer = 0.0f;
  float waitTimer = 0.0f;

  // ---- overrides ----
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

  void ResetWaitTimer();
  void CollectMounds();
  // Grows the first listed mound that can and moves it to the end; gone mounds are skipped.
  void WaterNextMound();
};

}  // namespace play
