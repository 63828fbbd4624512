#pragma once
// A cabinet with two sliding doors in one track: a tapped door slides to the other end at 3
// units a second. With both doors on one side the other half stands open: its shelves and
// the things on them can be touched, and the cabinet takes the "LeftColl" or "RightColl"
// shape. One door on each side closes it. Where each door stands is saved.
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace items {

class PushPullCabinetItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PushPullCabinetItem, BaseItem)

 public:
  enum class State : int32_t { Left = 0, Right = 1 };
  enum class Anim : int32_t {
    Static = 0,
    LeftDoorMoveLeft = 1,
    LeftDoorMoveRight = 2,
    RightDoorMoveLeft = 3,
    RightDoorMoveRight = 4,
  };

  // Units a second a door slides.
  static constexpr float DOOR_SPEED = 3.0f;

  // ---- fields ----
  engine::Ref<engine::Node> leftDoor;
  engine::Ref<engine::Node> rightDoor;
  // The two ends of the track: the doors' local x as authored.
  float leftX = 0.0f;
  float rightX = 0.0f;
  State leftDoorState = State::Left;
  State rightDoorState = State::Right;
  Anim anim = Anim::Static;
  float curX = 0.0f;
  engine::Vector2 closeCollOffset;
  engine::Vector2 closeCollSize;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base update: only the moving door slides.
  void LateUpdate() override;
  // Silent at touch down.
  void PlayClickSound() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Shelves, the things on them and the cabinet's shape by where the doors stand.
  void UpdatePlatformState();
  void SetLeftDoorState(State val) { leftDoorState = val; }
  void SetRightDoorState(State val) { rightDoorState = val; }
  // Both doors on one side.
  bool IsOpen() const { return leftDoorState == rightDoorState; }
};

}  // namespace items
