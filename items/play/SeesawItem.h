#pragma once
// The seesaw tips its pole toward the heavier of its two seats, weighing what sits on each
// seat by size; the seats ride on the pole's ends.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

// A seat of the seesaw: it adds up the weights of what is put on it.
class SeesawChairItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SeesawChairItem, items::BaseItem)

 public:
  float weight = 0.0f;

  bool AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
};

class SeesawItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SeesawItem, items::BaseItem)

 public:
  enum class State : int32_t { Blance = 0, Left = 1, Right = 2 };

  // Pole angles with the left or the right seat heavier, degrees; the pole turns at SPEED
  // degrees a second, so it swings from end to end in one second.
  static constexpr float LEFT_ANGLE = 10.0f;
  static constexpr float RIGHT_ANGLE = -10.0f;
  static constexpr float SPEED = 20.0f;
  // Seats whose weights differ by less than this balance.
  static constexpr float BALANCE_GAP = 0.1f;

  engine::Ref<engine::Node> pole;
  engine::Ref<engine::Node> leftPoint;
  engine::Ref<engine::Node> rightPoint;
  engine::Ref<SeesawChairItem> leftChair;
  engine::Ref<SeesawChairItem> rightChair;
  State state = State::Blance;
  float poleAngle = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void ResetState() override;
  bool AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) override;

  void ResetChairPosition();
  void ResetPoleAngle();

 private:
  // One frame of the tipping; true when the pole moved.
  bool TurnPole(float dt);
};

}  // namespace play
