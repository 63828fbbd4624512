/*
 * Switches the bed between Sit and Lie. A touch on the confirm button re-attaches the child in its
 * new pose, flips the state and starts the backrest animations; LateUpdate then slides the child
 * to its new height and ends the change. isChanging guards that time: until it clears, further
 * presses and new sitters or liers are refused. Attaching and releasing also keep the body data
 * display informed.
 */
#include "items/care/SitLieBeDItem.h"

#include <nlohmann/json.hpp>

#include "characters/CharacterItem.h"
#include "core/AudioManager.h"
#include "core/consts/AttributeName.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/care/BodyDataItem.h"
#include "items/care/MachineSteps.h"
#include "items/framework/CheckArea.h"
#include "scene/TouchEventData.h"

namespace items::care {

namespace {
core::FrameAnimation* AnimOf(engine::Node* node) { return node ? node->GetComponent<core::FrameAnimation>() : nullptr; }

void ShowEnd(core::FrameAnimation* anim, bool last) {
  if (!anim) return;
  if (last) {
    anim->GotoLastFrame();
  } else {
    anim->GotoFirstFrame();
  }
}
}  // namespace

void SitLieBeDItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  btnConfirm = TakeCheckAreaChild(*this, "BtnConfirm");
  backAnim = AnimOf(FindModelChild("Back"));
  frontAnim = AnimOf(FindModelChild("Front"));
  liePoint = FindModelChild("LiePoint");
  sitPoint = FindModelChild("SitPoint");
  if (engine::Node* lie = liePoint.Get(); lie && sitPoint) {
    const engine::Vector3 at = lie->GetLocalPosition();
    // The sit point is set from the lie point, 0.852 + 0.25 = 1.102 above it, whatever height the
    // model gave it.
    sitPoint->SetLocalPosition({at.x, at.y - SIT_Y + DIF_Y, at.z});
  }
  // state starts as Lie, so a saved Lie returns early in SetBedState and leaves the model's frames
  // as they are.
  SetBedState(SavedEnum(data ? data->state : 0, State::Sit));
}

void SitLieBeDItem::LateUpdate() {
  if (!isChanging) return;
  timer += CHANGE_SPEED * engine::Time::GetDeltaTime();
  characters::CharacterItem* moving = character.Get();
  // The child may be gone before the change ends; the timer still runs out, so the bed does not
  // stay locked.
  if (moving) {
    const engine::Vector3 at = moving->GetLocalPosition();
    moving->SetLocalPosition(at.x, engine::Mathf::Lerp(curY, targetY, timer));
  }
  if (timer < 1.0f) return;
  isChanging = false;
  // Gives back the collider that TouchDown switched off for the slide.
  if (moving) moving->SetColliderEnabled(true);
  character = nullptr;
}

bool SitLieBeDItem::CanSit(BaseItem* item) {
  if (state == State::Lie || isChanging) return false;
  return BaseItem::CanSit(item);
}

bool SitLieBeDItem::CanLie() {
  if (state == State::Sit || isChanging) return false;
  return BaseItem::CanLie();
}

void SitLieBeDItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  if (isChanging || !CheckAreaHits(touchEventData.curPos, btnConfirm.Get())) return;
  isChanging = true;
  // Only the first child is turned, and only if it is a character; an empty bed still changes.
  BaseItem* first = childItems.empty() ? nullptr : childItems.front().Get();
  character = IsCharacter(first) ? dynamic_cast<characters::CharacterItem*>(first) : nullptr;
  characters::CharacterItem* moving = character.Get();
  if (moving) moving->SetColliderEnabled(false);
  // Must come before state is flipped, as the sound is chosen by the state being left.
  PlayChangeSound();
  const bool lieDown = state == State::Sit;
  if (moving) {
    // Released and attached anew to change the pose. Both calls go through this class's overrides,
    // so the display is updated at each.
    ReleaseAttachItem(moving);
    AttachItem(moving, DepthType::Front, lieDown ? AttachType::LieCenter : AttachType::Sit, false);
    // Read after the attach, so the slide starts from wherever that left the child.
    curY = moving->GetLocalPosition().y;
  }
  // Lying is y = 0 and sitting is -0.852; halfway through lying down from -0.852 the child is at
  // -0.426.
  targetY = lieDown ? 0.0f : SIT_Y;
  state = lieDown ? State::Lie : State::Sit;
  for (core::FrameAnimation* anim : {backAnim.Get(), frontAnim.Get()}) {
    if (!anim) continue;
    if (lieDown) {
      // The last frame is the raised backrest, as in SetBedState, so lowering plays backwards.
      anim->PlayReversed();
    } else {
      anim->Play(false);
    }
  }
  timer = 0.0f;
}

void SitLieBeDItem::PlayQuicklyClickSound() {}

bool SitLieBeDItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  // Runs even when the attach was refused, as it asks what the bed holds now.
  CheckDisplayerState();
  return attached;
}

void SitLieBeDItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  CheckDisplayerState();
}

void SitLieBeDItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

void SitLieBeDItem::SetBedState(State val) {
  if (val == state) return;
  state = val;
  ShowEnd(backAnim.Get(), val == State::Sit);
  ShowEnd(frontAnim.Get(), val == State::Sit);
}

void SitLieBeDItem::CheckDisplayerState() {
  const scene::ItemData* kind = itemData();
  // The display is sought by the kind's scriptParams until one is kept, so a bed set up before its
  // display can still find it later.
  if (!bodyDataDisplayer && kind && !kind->scriptParams.empty()) KeepPartnerById(bodyDataDisplayer, kind->scriptParams);
  if (BodyDataItem* display = bodyDataDisplayer.Get()) display->IsShowNum(HoldsChild(*this));
}

void SitLieBeDItem::PlayChangeSound() {
  const scene::ItemData* kind = itemData();
  // Anything but exactly two sounds plays none, which also keeps the index below in range.
  if (!kind || kind->quicklyClickSound.size() != 2) return;
  core::AudioManager::Instance().PlaySound(kind->quicklyClickSound[state == State::Sit ? 0 : 1]);
}

}  // namespace items::care
