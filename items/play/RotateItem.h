#pragma once
// An item that steps through a configured list of angles on each tap, back and forth
// (0, 1, ..., n-1, n-2, ..., 0, 1, ...), turning the short way in a quarter second. The
// index and the direction are saved.
#include <cstdint>
#include <vector>

#include "items/framework/BaseItem.h"

namespace play {

class RotateItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(RotateItem, items::BaseItem)

 public:
  // Per second of a turn: it takes 0.25 seconds.
  static constexpr float TURN_SPEED = 4.0f;

  int32_t state = 0;
  bool turnLeft = false;
  std::vector<int32_t> angles;
  bool isPlayAnim = false;
  float curVal = 0.0f;
  float originalVal = 0.0f;
  float targetVal = 0.0f;
  float timer = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  // Touching down plays nothing; only a tap that turns the item sounds.
  void PlayClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Index `val` (0 when outside the list) and its angle at once; nothing turns without angles.
  void SetState(int32_t val);

 private:
  // The angles of "0,30,60"; none, with an error, for an empty text or a bad entry.
  void ReadAngles(const std::string& text);
  void StepState();
};

}  // namespace play
