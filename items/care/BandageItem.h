#pragma once
// The bandage: carried over a character's head, arm or leg it previews the shape it will
// take, and dropped there it wraps itself around that part (once per part).
#include <cstdint>
#include <memory>
#include <vector>

#include "items/framework/BaseItem.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

class BandageItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BandageItem, BaseItem)

 public:
  // Where the "Leg" shape sits for each leg (the left one mirrored).
  static constexpr float LEFT_LEG_X = 0.05f;
  static constexpr float RIGHT_LEG_X = 0.07f;

  enum class State : int32_t { Normal = 0, Head = 1, LeftHand = 2, RightHand = 3, LeftLeg = 4, RightLeg = 5 };

  // ---- fields ----
  State state = State::Normal;
  std::vector<engine::Ref<ItemComponentTrigger>> triggers;
  engine::Ref<ItemComponentTrigger> target;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // The character's generic placing never takes a bandage.
  bool CanPlaceInHead() override;
  bool CanPlaceInFace() override;
  bool CanPlaceInBody() override;
  bool CanPlaceInHand() override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  // Wraps the part it is over, through the part's own attach.
  bool ScriptCheckCollsStart() override;
  // A restored bandage takes its shape too.
  void OnAttachItemComplete(bool updatePosition) override;
  // On a limb it sits just over the sleeve or trouser leg.
  void UpdateFrontDepth() override;

  void CheckState();
  void SetState(State val);
};

}  // namespace items::care
