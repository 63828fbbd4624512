#pragma once
// A cuckoo clock toy: a tap slides the bird's door out, makes the bird wobble and call once,
// and slides it back, two seconds in all; taps meanwhile are ignored.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class CuckooClockItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CuckooClockItem, BaseItem)

 public:
  // The bird's wobble: whole degrees from MIN_WOBBLE up to but not including MAX_WOBBLE.
  static constexpr int32_t MIN_WOBBLE = -5;
  static constexpr int32_t MAX_WOBBLE = 5;
  // The slides take 1 / SLIDE_SPEED seconds each.
  static constexpr float SLIDE_SPEED = 2.0f;

  // ---- fields ----
  engine::Ref<engine::Node> cuckooClock;
  engine::Ref<engine::Node> bird;
  float difX = 0.57f;
  float originalCuckooClockX = 0.0f;
  bool isPlayAnim = false;
  float animTimer = 0.0f;
  // 0 sliding out, 1 wobbling, 2 sliding back.
  int32_t animStage = 0;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  // Silent on ordinary taps: the call belongs to the show.
  void PlayQuicklyClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

}  // namespace items
