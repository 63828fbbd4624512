#pragma once
// A kitchen timer dial: each tap turns it the short way to its next configured stop in a
// quarter of a second, from the last back to the first; it does not count down. The stop
// is saved.
#include <cstdint>
#include <memory>
#include <vector>

#include "items/framework/BaseItem.h"

namespace items {

class CountdownTimerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CountdownTimerItem, BaseItem)

 public:
  // A turn takes 1 / TURN_SPEED seconds.
  static constexpr float TURN_SPEED = 4.0f;

  // ---- fields ----
  int32_t state = 0;
  // The dial's stops in degrees; none when the kind's parameters are missing or faulty.
  std::vector<int32_t> angles;
  bool isPlayAnim = false;
  float curVal = 0.0f;
  float originalVal = 0.0f;
  float targetVal = 0.0f;
  float timer = 0.0f;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Stop `val` (the first for one outside the stops), the dial turned to it at once; a dial
  // without stops keeps its rotation.
  void SetState(int32_t val);
};

}  // namespace items
