#pragma once
// Capsule-egg dispensers that drop an item of a kind drawn from `createIds` on a tap, while
// fewer than `createAmount` of their eggs are in the scene:
// - EggMachineItem lifts its bag with both arms and drops the egg silently;
// - EggMachineBItem turns its knob a quarter turn, shakes its glass and drops the egg with a
//   sound and effects; the first n balls in its glass hide while n of its eggs exist.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "items/framework/BaseItem.h"

namespace play {

class EggMachineItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(EggMachineItem, items::BaseItem)

 public:
  static constexpr float LIFT_SPEED = 2.5f;
  static constexpr float ARM_ANGLE = 40.0f;

  enum class AnimStage : int32_t { Static = 0, Shake = 1 };

  float MAX_Y = 0.2f;
  AnimStage animStage = AnimStage::Static;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> bag;
  engine::Ref<engine::Node> leftHand;
  engine::Ref<engine::Node> rightHand;
  float curBagY = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void LateUpdate() override;
  // The machine's colliders stay as they are whatever the framework asks.
  void SetAllCollidersEnabled(bool val) override;

  void SetBagY(float val);
  void CreateEgg();
};

class EggMachineBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(EggMachineBItem, items::BaseItem)

 public:
  static constexpr float KNOB_TURN = -90.0f;
  static constexpr float KNOB_SPEED = 3.0f;
  static constexpr float SHAKE_TIME = 1.5f;
  static constexpr float SHAKE_ANGLE = 1.5f;
  static constexpr float BALL_JITTER = 0.03f;
  static constexpr float EFFECT_Z = -0.001f;

  enum class AnimStage : int32_t { Static = 0, RotateBtn = 1, Shake = 2 };

  AnimStage animStage = AnimStage::Static;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> btn;
  float curBtnAngle = 0.0f;
  float targetBtnAngle = 0.0f;
  // The balls in child order with their local x and y at start.
  std::vector<std::pair<engine::Ref<engine::Node>, engine::Vector2>> balls;
  bool shakeLeft = false;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void LateUpdate() override;
  // A ball comes back when an egg leaves the scene.
  void RemoveCreateItem(items::BaseItem* item) override;

  void UpdateBallState();
  void ShakeBall();
  void StopShakeBall();
  void CreateEgg();
};

}  // namespace play
