#pragma once
// A test tube of coloured liquid: held beside another tube for half a second it tilts and
// pours into it; the receiving tube fills, takes on the colour and smokes in that colour.
// A burning alcohol burner makes the tubes in a holder above it smoke.
#include <cstdint>
#include <vector>

#include "engine/Node.h"
#include "items/framework/CupItem.h"

namespace play {

class TestTubeItem;

// A tube this one touches and for how long.
struct TestTubeCollItemData {
  engine::Ref<TestTubeItem> item;
  float collTimer = 0.0f;
};

class TestTubeItem : public items::CupItem {
  ENGINE_COMPONENT_NO_FIELDS(TestTubeItem, items::CupItem)

 public:
  // Seconds of contact before a tube pours.
  static constexpr float POUR_WAIT = 0.5f;
  static constexpr float POUR_ANGLE = 45.0f;
  static constexpr float TILT_RATE = 10.0f;
  static constexpr float TILT_STOP_ANGLE = 0.4f;
  static constexpr float SMOKE_TIME = 2.0f;

  // ---- fields ----
  float angleDif = 0.0f;
  std::vector<TestTubeCollItemData> targetItems;
  engine::Ref<TestTubeItem> pourTarget;
  engine::Ref<engine::Node> smokeEfc;
  float smokeEfcTimer = 0.0f;

  // ---- overrides ----
  void LateUpdate() override;
  void LatedUpdateFill() override;
  void OnItemTriggerEnter(items::ColliderData collData) override;
  void OnItemTriggerExit(items::ColliderData collData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // ---- pouring ----
  void AddTarget(TestTubeItem* item);
  void RemoveTarget(items::BaseItem* item);
  // The nearest tube touched for at least half a second at or left of this one; the first
  // listed wins a tie; null when none (gone tubes are skipped).
  TestTubeItem* GetTargetItem();
  void UpdateTargetTimer();
  // Smoke for two seconds more, tinted by the liquid; nothing while empty.
  void PlaySmokeEffect();
  void StopSmokeEfc();

 private:
  void UpdateTilt();
};

}  // namespace play
