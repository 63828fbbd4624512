/*
 * Adds to a container the scaling of its contents and a second frame animation on the back mask.
 * SetState puts contents, back animation and platform straight into their final look. QuicklyTouch
 * lets the base start the change and then starts a timer of its own, by which LateUpdate scales
 * the contents over the front animation's length.
 */
#include "items/home/DrawerItem.h"

#include <algorithm>

#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "engine/Time.h"

namespace items {

void DrawerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  ContainerItem::Init(std::move(data));
  platform = FindModelChild("Platform");
  const core::FrameAnimation* front = frameAnim.Get();
  if (front && front->assets) {
    // For example, 8 frames at 0.05 s give 0.4 s.
    totalAnimTimer = front->interval * static_cast<float>(front->assets->sprites.size());
  } else {
    // It then opens and closes at once.
    core::Trace::LogError("抽屉" + (itemData() ? itemData()->id : std::string()) + "未配置前面的帧动画");
  }
  backFrameAnim = backMask ? backMask->GetComponent<core::FrameAnimation>() : nullptr;
}

void DrawerItem::SetState(State val) {
  ContainerItem::SetState(val);
  const bool opened = val == State::Open;
  SetChildsScale(opened ? 1.0f : 0.0f);
  if (core::FrameAnimation* back = backFrameAnim.Get()) {
    if (opened) {
      back->GotoLastFrame();
    } else {
      back->GotoFirstFrame();
    }
  }
  core::ZPTransform::SetObjectActive(platform.Get(), opened);
}

void DrawerItem::SetChildsScale(float val) {
  for (const engine::Ref<BaseItem>& ref : childItems) {
    BaseItem* child = ref.Get();
    if (!child) continue;
    // A kind scale of 0.8 at val 0.5 gives 0.4; an item without data counts as 1.
    const float scale = val * (child->itemData() ? child->itemData()->scale : 1.0f);
    child->SetLocalScale(scale, scale, 1.0f);
  }
}

void DrawerItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  // A touch while the contents still scale is dropped before the base sees it.
  if (isPlayAnim) return;
  // The base decides whether an animation starts and in which direction; the code below only
  // follows its anim value.
  ContainerItem::QuicklyTouch(touchEventData);
  // Switched at once: SetState has put the contents where they belong.
  if (anim == Anim::Static) return;
  isPlayAnim = true;
  animTimer = 0.0f;
  core::FrameAnimation* back = backFrameAnim.Get();
  if (anim == Anim::Close) {
    isOpen = false;
    SetChildsColliderEnabled(false);
    if (back) back->PlayReversed();
  } else {
    isOpen = true;
    SetChildsColliderEnabled(true);
    SetChildsScale(0.0f);
    // Shown from the start of opening; closing leaves it on here, and SetState hides it.
    core::ZPTransform::SetObjectActive(platform.Get(), true);
    if (back) back->Play(false);
  }
}

void DrawerItem::LateUpdate() {
  ContainerItem::LateUpdate();
  if (!isPlayAnim) return;
  animTimer += engine::Time::GetDeltaTime();
  // Capped at the length so that this last pass gives t exactly 1 and the contents end at full or
  // zero scale.
  if (animTimer >= totalAnimTimer) {
    animTimer = totalAnimTimer;
    isPlayAnim = false;
  }
  // A front animation of no length ends at once.
  const float t = totalAnimTimer > 0.0f ? animTimer / totalAnimTimer : 1.0f;
  SetChildsScale(isOpen ? std::min(t, 1.0f) : std::max(1.0f - t, 0.0f));
}

}  // namespace items
