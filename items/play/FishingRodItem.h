#pragma once
// A fishing spot: a rod whose line ends at a bait floating on the water. A tap on the rod or
// the bait lowers the bait into the water, a catch appears on it with a burst, and the bait
// rises again with the catch hanging on it; each bait makes only its configured number of
// catches.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class FishingBaitItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FishingBaitItem, items::BaseItem)

 public:
  enum class Anim : int32_t { None = 0, Down = 1, StayDown = 2, Create = 3, Up = 4 };

  // World heights: the water surface, and the lowest and highest place of the bait.
  static constexpr float WATER_HEIGHT = 1.1f;
  static constexpr float MIN_Y = 0.8f;
  static constexpr float MAX_Y = 1.6f;
  // The splash sounds this far into the dive, seconds.
  static constexpr float SPLASH_TIME = 0.6f;
  // Every phase lasts a second.
  static constexpr float PHASE_TIME = 1.0f;

  Anim anim = Anim::None;
  bool isPlaySound = false;
  float animTimer = 0.0f;
  float originalY = 0.0f;

  void LateUpdate() override;
  void AddWaterLine() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void StartFishing();

 private:
  bool CanCreate() const;
  void CreateCatch();
};

class FishingRodItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FishingRodItem, items::BaseItem)

 public:
  engine::Ref<FishingBaitItem> bait;

  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

  void InitBait();
};

}  // namespace play
