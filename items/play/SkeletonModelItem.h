#pragma once
// A skeleton model whose arms and legs swing like a character's while it is carried about,
// and which shows a fallen-down look when it comes to rest tilted.
#include <cstdint>
#include <memory>

#include "characters/Hand.h"
#include "characters/Leg.h"
#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace play {

class SkeletonModelItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SkeletonModelItem, items::BaseItem)

 public:
  enum class State : int32_t { Idle = 0, FallDown = 1 };

  // A move shorter than this sideways swings nothing sideways.
  static constexpr float SIDE_MOVE = 0.2f;
  // x of lastMovePos before the first move.
  static constexpr float NO_MOVE = -100.0f;

  // ---- fields ----
  engine::Vector2 lastMovePos{NO_MOVE, NO_MOVE};
  State state = State::Idle;
  std::unique_ptr<characters::Hand> leftHand;
  std::unique_ptr<characters::Hand> rightHand;
  std::unique_ptr<characters::Leg> leftLeg;
  std::unique_ptr<characters::Leg> rightLeg;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void ResetState() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  // Only onto items whose place types name the skeleton's (or any place).
  bool CanPlaceOnItem(items::BaseItem* item) override;
  void OnMove() override;

  void SetState(State val);
  // 0: both hands up; 1 (moved left): left limbs down, right up; 2 (moved right): the
  // reverse. Only while Idle.
  void AddPower(int32_t dir, float val);
};

}  // namespace play
