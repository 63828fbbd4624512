#pragma once
// Tap-to-open prizes:
// - GashaponItem is a capsule that turns into its first `createIds` kind when tapped, under
//   its own archive record;
// - GemBoxItem sparkles on most taps and now and then drops a gem of its `createIds`, never
//   before two duds since a load or the last gem, while fewer than `createAmount` of its
//   gems are in the scene.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class GashaponItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(GashaponItem, items::BaseItem)

 public:
  static constexpr float ICON_Z = 0.00001f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

class GemBoxItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(GemBoxItem, items::BaseItem)

 public:
  // A gem in 100 taps, once MIN_DUDS duds have passed.
  static constexpr int32_t GEM_CHANCE = 20;
  static constexpr int32_t MIN_DUDS = 2;
  static constexpr float SPARK_Y = 0.3f;
  static constexpr float SPARK_TIME = 1.0f;

  // Taps since the last gem; not saved.
  int32_t clickNum = 0;

  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

}  // namespace play
