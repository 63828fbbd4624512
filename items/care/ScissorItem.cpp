/*
 * Runs two things side by side: the shared head wait, which ends in a haircut, and a looping snip
 * that turns the blades while the scissors are carried. The snip starts in TouchDown, advances in
 * LateUpdate and is stopped and shut in TouchUp.
 */
#include "items/care/ScissorItem.h"

#include "core/consts/ZAxisConst.h"
#include "engine/Time.h"

namespace items::care {

void ScissorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  hairIds = HairIdList(itemData());
  leftScissor = FindModelChild("Left");
  rightScissor = FindModelChild("Right");
  if (engine::Node* right = rightScissor.Get()) {
    const engine::Vector3 p = right->GetLocalPosition();
    right->SetLocalPosition({p.x, p.y, core::ZAxisConst::ITEM_INSIDE_GAP});
  }
}

void ScissorItem::LateUpdate() {
  BaseItem::LateUpdate();
  const float dt = engine::Time::GetDeltaTime();
  if (characters::CharacterItem* character = head.Step(dt)) {
    // The present hair id goes into the draw along with the ids read in Init.
    CutHair(*character, GetRandomId(character->GetHairId()));
  }
  // The head wait above runs whether or not the blades are moving.
  if (!playAnim) return;
  animTimer += dt;
  const float half = SNIP_TIME / 2.0f;
  if (animTimer <= half) {
    // With a half of 0.2 s, 0.1 s gives 10 degrees on the way open and 0.3 s gives 10 again on the
    // way shut.
    SetScissorAngle(animTimer / half * OPEN_ANGLE);
  } else if (animTimer <= SNIP_TIME) {
    SetScissorAngle(OPEN_ANGLE - (animTimer - half) / half * OPEN_ANGLE);
  } else {
    // Time past the end is dropped, and the blades keep their last angle until the next frame
    // starts a new snip.
    animTimer = 0.0f;
  }
}

void ScissorItem::OnItemCompTriggerEnter(ColliderData collData) {
  BaseItem::OnItemCompTriggerEnter(collData);
  head.Enter(collData);
}

void ScissorItem::OnItemCompTriggerExit(ColliderData collData) {
  BaseItem::OnItemCompTriggerExit(collData);
  head.Exit(collData);
}

void ScissorItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  // Tested after the base touch, so a touch that starts no drag leaves the blades still.
  if (isDrag) {
    playAnim = true;
    animTimer = 0.0f;
  }
}

void ScissorItem::TouchUp(scene::TouchEventData& touchEventData) {
  head.Drop();
  BaseItem::TouchUp(touchEventData);
  playAnim = false;
  // A snip can be cut off half open, so the blades are shut here.
  SetScissorAngle(0.0f);
}

int32_t ScissorItem::GetRandomId(int32_t id) const {
  const scene::ItemData* kind = itemData();
  return RandomHairId(hairIds, id, kind ? kind->id : std::string());
}

void ScissorItem::SetScissorAngle(float angle) {
  if (engine::Node* left = leftScissor.Get()) left->SetLocalEulerAngles({0.0f, 0.0f, angle});
  if (engine::Node* right = rightScissor.Get()) right->SetLocalEulerAngles({0.0f, 0.0f, -angle});
}

}  // namespace items::care
