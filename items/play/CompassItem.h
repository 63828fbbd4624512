#pragma once
// A compass whose needle, touched, swings back and forth for six seconds and settles
// pointing up.
#include <array>
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace play {

class CompassItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CompassItem, items::BaseItem)

 public:
  // Swings of one second each between the seven angles; the last is 0.
  static constexpr int32_t SWING_COUNT = 6;
  // A swing's size is drawn from [60, 180) degrees.
  static constexpr int32_t MIN_SWING = 60;
  static constexpr int32_t MAX_SWING = 180;

  // ---- fields ----
  engine::Ref<engine::Node> pole;
  bool isPlayAnim = false;
  float animTimer = 0.0f;
  std::array<float, SWING_COUNT + 1> animAngles{};
  int32_t curIndex = 0;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;

  void StartSwing();
};

}  // namespace play
