#pragma once
// A two-door refrigerator: a tap on a door of the closed fridge opens that door; a tap on
// either door of the open fridge closes it. With a door open, the shelf behind it takes
// things and the fridge's own box covers only the closed half. The open door is saved.
#include <cstdint>
#include <memory>

#include "core/FrameAnimation.h"
#include "items/framework/BaseItem.h"

namespace items {

class RefrigeratorItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(RefrigeratorItem, BaseItem)

 public:
  enum class State : int32_t { Close = 0, LeftOpen = 1, RightOpen = 2 };

  // ---- fields ----
  engine::Ref<engine::Node> animTrans;
  engine::Ref<engine::Node> leftDoor;
  engine::Ref<engine::Node> rightDoor;
  State state = State::Close;
  engine::Ref<core::FrameAnimation> leftAnim;
  engine::Ref<core::FrameAnimation> rightAnim;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The door of `val` stands open at once (a loaded fridge).
  void SetState(State val);
  // The fridge's box and the shelf's for the state.
  void UpdateState();
  void CloseDoor();
};

}  // namespace items
