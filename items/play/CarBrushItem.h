#pragma once
// The car-wash brush machine, worked by taps: it raises its roller brushes, spins them with
// foam, and lowers them again once they have coasted to a stop, after which every car in its
// washing box sparkles. Its resting state is saved.
#include <cstdint>
#include <vector>

#include "items/framework/BaseItem.h"

namespace play {

class CarBrushItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CarBrushItem, items::BaseItem)

 public:
  enum class Anim : int32_t { Static = 0, Up = 1, Down = 2 };
  enum class State : int32_t { Down = 0, UpStatic = 1, UpRoll = 2 };

  // Local y of the brushes lowered and raised.
  static constexpr float DOWN_Y = -4.0f;
  static constexpr float UP_Y = 0.2f;
  // Top roller speed, degrees per second, and its change, degrees per second per second.
  static constexpr float MAX_SPEED = 180.0f;
  static constexpr float ACCELERATION = 90.0f;
  // Brush travel, units per second.
  static constexpr float MOVE_SPEED = 4.0f;

  std::vector<engine::Ref<engine::Node>> brushes;
  // The rollers: each brush's children from last to first.
  std::vector<engine::Ref<engine::Node>> balls;
  float curY = 0.0f;
  float ballAngle = 0.0f;
  float speed = 0.0f;
  Anim animState = Anim::Static;
  State state = State::Down;
  engine::Ref<engine::Node> bubbleEfc;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the item base's per-frame work: the rollers and the brushes' moves.
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Shows state `value` at once, without sound.
  void SetState(int32_t value);
  void SetBrushesY(float y);
  void SetBallsRotation(float angle);
  // 1: tall, as while raised; otherwise low.
  void SetModelCollSize(int32_t type);
  void PlayBubbleEffect();
  void StopBubbleEffect();
  // Every car in the washing box sparkles.
  void CheckCarIsClean();

 private:
  void InitBrushZ(engine::Node* brush);
};

}  // namespace play
