#pragma once
// The car-wash dryer, worked by taps: its cover slides open and its blower heads rise, the
// nozzles tilt and blow, and everything folds away again. Its resting state is saved.
// DryerItem is a second class of exactly the same behaviour.
#include <cstdint>
#include <vector>

#include "items/framework/BaseItem.h"

namespace play {

class CarDryerItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CarDryerItem, items::BaseItem)

 public:
  enum class Anim : int32_t { Static = 0, Up = 1, Launch = 2, Down = 3 };
  enum class State : int32_t { Down = 0, UpStatic = 1, UpLaunch = 2 };

  // Local y of "Dryers" folded and raised.
  static constexpr float DOWN_Y = -0.3f;
  static constexpr float UP_Y = 0.4f;
  // Nozzle angles at rest and blowing, degrees.
  static constexpr float NORMAL_ANGLE = 0.0f;
  static constexpr float LAUNCH_ANGLE = -20.0f;
  // Local x of the cover open and closed.
  static constexpr float COVER_OPEN_X = -0.42f;
  static constexpr float COVER_CLOSE_X = 0.6f;
  // Cover and heads move a unit a second; the nozzles turn this many degrees a second.
  static constexpr float MOVE_SPEED = 1.0f;
  static constexpr float ROTATE_SPEED = 100.0f;

  engine::Ref<engine::Node> dryersTrans;
  // The blower heads; each head's first child is its nozzle.
  std::vector<engine::Ref<engine::Node>> dryers;
  engine::Ref<engine::Node> cover;
  Anim animState = Anim::Static;
  float curCoverX = 0.0f;
  float curY = 0.0f;
  float dryerAngle = 0.0f;
  // Step within the Up and Down moves.
  int32_t animStage = 0;
  State state = State::Down;
  engine::Ref<engine::Node> efcTrans;
  engine::Ref<engine::Node> windEfc;
  // The scene's car brush, which the wind sorts against.
  engine::Ref<items::BaseItem> carBrsuh;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the item base's per-frame work: the cover, heads and nozzles.
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void UpdateFrontDepth() override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Shows state `value` at once, without sound.
  void SetState(int32_t value);
  void SetDryersRotation(float angle);
  void PlayWindEffect();
  void StopWindEffect();

 private:
  void SetCoverX(float x);
  void SetDryersY(float y);
  // The nozzle of a head; null for a head without children.
  static engine::Node* Nozzle(engine::Node* head);
  // The wind just behind the brush's depth, or in front of its point without a brush.
  void PlaceWindEffect();
};

class DryerItem : public CarDryerItem {
  ENGINE_COMPONENT_NO_FIELDS(DryerItem, CarDryerItem)
};

}  // namespace play
