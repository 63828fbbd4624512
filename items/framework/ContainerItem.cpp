/*
 * Runs a container's open and closed states and the animated passage between them. With a frame
 * animation, a tap only starts it and sets anim; LateUpdate waits until it stops and then calls
 * SetState, which switches box, platforms and children together. Without one, the tap calls
 * SetState directly. So state holds the last state reached, not the one being animated toward.
 */
#include "items/framework/ContainerItem.h"

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/consts/AttributeName.h"
#include "scene/TouchEventData.h"

namespace items {

void ContainerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // Only stored here; ResetState later applies it to the colliders and the mask.
  state = archiveData && archiveData->state == static_cast<int32_t>(State::Open) ? State::Open : State::Close;
  frameAnim = frontMask ? frontMask->GetComponent<core::FrameAnimation>() : nullptr;
  open = FindModelChild("Open");
  close = FindModelChild("Close");
}

void ContainerItem::LateUpdate() {
  if (anim == Anim::Static) return;
  core::FrameAnimation* animation = frameAnim.Get();
  if (animation && animation->isPlaying) return;
  const State reached = anim == Anim::Open ? State::Open : State::Close;
  // Without this reset each later frame would apply the state again, and taps would stay ignored.
  anim = Anim::Static;
  SetState(reached);
}

void ContainerItem::PlayClickSound() {}

void ContainerItem::ResetState() {
  BaseItem::ResetState();
  SetState(state);
}

// Does not return early when val equals the current state: ResetState relies on that to apply a
// restored state.
void ContainerItem::SetState(State val) {
  state = val;
  core::FrameAnimation* animation = frameAnim.Get();
  const bool isOpen = val == State::Open;
  if (isOpen) {
    SetOpenColl();
  } else {
    SetCloseColl();
  }
  if (animation) {
    if (isOpen) {
      animation->GotoLastFrame();
    } else {
      animation->GotoFirstFrame();
    }
  } else if (engine::Node* mask = frontMask.Get()) {
    mask->SetActive(!isOpen);
  }
  SetPlatformColliderEnable(isOpen);
  SetChildsColliderEnabled(isOpen);
}

void ContainerItem::SetOpenColl() { TakeColliderShape(open.Get()); }

void ContainerItem::SetCloseColl() { TakeColliderShape(close.Get()); }

void ContainerItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (anim != Anim::Static) return;
  core::FrameAnimation* animation = frameAnim.Get();
  if (state == State::Open) {
    if (animation) {
      anim = Anim::Close;
      animation->PlayReversed();
    } else {
      SetState(State::Close);
    }
    PlayOCSound(false);
  } else {
    if (animation) {
      anim = Anim::Open;
      animation->Play(false);
    } else {
      SetState(State::Open);
    }
    PlayOCSound(true);
  }
}

bool ContainerItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // A container still playing its opening counts as closed here; the SetState(Open) that ends the
  // animation enables the children's colliders.
  if (state == State::Close) item->SetAllCollidersEnabled(false);
  return true;
}

void ContainerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Saved in the middle of opening, the container is still Close and writes no state.
  if (state != State::Close) obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

void ContainerItem::PlayOCSound(bool isOpen) {
  const scene::ItemData* data = itemData();
  if (!data || data->clickSound.size() < 2) return;
  core::AudioManager::Instance().PlaySound(data->clickSound[isOpen ? 0 : 1], 0);
}

}  // namespace items
