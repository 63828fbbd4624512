/*
 * Each class here changes its look on a tap. The first three restore the look in Init from the
 * saved state and write it back in PackData; loading and tapping both go through SetState or
 * IsPlayAnim, so the two cannot drift apart. For ClickChangerItem with an animation the change
 * spans frames: the tap only starts the animation, and LateUpdate commits the new state when it
 * stops. ClickChangerDItem keeps no state of its own, as the whole item is exchanged.
 */
#include "items/play/ClickChangerItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/DepthSystem.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace play {

// ---- ClickChangerItem ----

void ClickChangerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  // Anything but a saved 1, a null record included, counts as closed.
  state = data && data->state == static_cast<int32_t>(State::Open) ? State::Open : State::Close;
  frameAnim = model ? model->GetComponent<core::FrameAnimation>() : nullptr;
  open = FindModelChild("Open");
  close = FindModelChild("Close");
  SetState(static_cast<int32_t>(state));
}

void ClickChangerItem::SetState(int32_t val) {
  state = val == static_cast<int32_t>(State::Open) ? State::Open : State::Close;
  const bool isOpen = state == State::Open;
  // Done before the early return below, so that animated models get the new collider as well.
  TakeColliderShape(isOpen ? open.Get() : close.Get(), true);
  // With an animation its end frame is the look, so open and close only lend their collider shapes
  // and are not shown or hidden here.
  if (core::FrameAnimation* animation = frameAnim.Get()) {
    if (isOpen) {
      animation->GotoLastFrame();
    } else {
      animation->GotoFirstFrame();
    }
    return;
  }
  core::ZPTransform::SetObjectActive(open.Get(), isOpen);
  core::ZPTransform::SetObjectActive(close.Get(), !isOpen);
}

void ClickChangerItem::PlayQuicklyClickSound() {}

void ClickChangerItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // Taps during the animation are dropped; anim returns to Static only after LateUpdate has
  // committed the state.
  if (anim != Anim::Static) return;
  // Must run before any SetState below, because the sound is picked by the state being left.
  PlayOCSound();
  core::FrameAnimation* animation = frameAnim.Get();
  if (state == State::Open) {
    if (animation) {
      // The state stays Open until the reversed animation ends, so data packed meanwhile still
      // says open.
      anim = Anim::Close;
      animation->PlayReversed();
    } else {
      SetState(static_cast<int32_t>(State::Close));
    }
  } else if (animation) {
    anim = Anim::Open;
    animation->Play(false);
  } else {
    SetState(static_cast<int32_t>(State::Open));
  }
}

void ClickChangerItem::PlayOCSound() {
  const scene::ItemData* data = itemData();
  if (!data || data->quicklyClickSound.size() != 2) return;
  PlaySound(data->quicklyClickSound[state == State::Close ? 0 : 1]);
}

void ClickChangerItem::LateUpdate() {
  BaseItem::LateUpdate();
  const core::FrameAnimation* animation = frameAnim.Get();
  if (anim == Anim::Static || !animation || animation->isPlaying) return;
  // anim tells which end was being approached, so it is read here before the next line clears it.
  SetState(static_cast<int32_t>(anim == Anim::Open ? State::Open : State::Close));
  anim = Anim::Static;
}

void ClickChangerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Closed is left out, which matches Init, where only 1 means open.
  if (state != State::Close) obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

// ---- ClickChangerBItem ----

void ClickChangerBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  spriteAssets = model ? model->GetComponent<core::SpriteAssets>() : nullptr;
  SetState(data ? data->state : 0);
}

void ClickChangerBItem::SetState(int32_t val) {
  const core::SpriteAssets* assets = spriteAssets.Get();
  const int32_t count = assets ? assets->GetSpriteCount() : 0;
  auto* renderer = model ? model->GetComponent<engine::SpriteRenderer>() : nullptr;
  // No list to step through: nothing to show, and no index to read.
  if (count <= 0) {
    index = 0;
    if (renderer) renderer->SetSprite(nullptr);
    return;
  }
  // With 3 sprites, 3 wraps to 0 and -1 to 2. A saved index past the end of the list also falls
  // back to the first sprite.
  index = val < 0 ? count - 1 : val >= count ? 0 : val;
  if (renderer) renderer->SetSprite(assets->GetSprite(index));
}

void ClickChangerBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  SetState(index + 1);
  PlaySound(core::AudioConst::BTN_1);
}

void ClickChangerBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = index;
}

// ---- ClickChangerCItem ----

void ClickChangerCItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  engine::Node* node = FindModelChild("Anim");
  anim = node ? node->GetComponent<core::FrameAnimation>() : nullptr;
  IsPlayAnim(data && data->state == 1);
}

void ClickChangerCItem::IsPlayAnim(bool val) {
  isPlayAnim = val;
  core::FrameAnimation* animation = anim.Get();
  if (val) {
    if (animation) animation->Continue();
    // The base is named on purpose: this class overrides the drag sound methods with empty ones,
    // so a plain call would do nothing.
    BaseItem::PlayDragSound();
  } else {
    if (animation) animation->Stop();
    BaseItem::StopDragSound();
  }
}

void ClickChangerCItem::QuicklyTouch(scene::TouchEventData& /*touchEventData*/) {
  PlaySound(core::AudioConst::BTN_1);
  IsPlayAnim(!isPlayAnim);
}

void ClickChangerCItem::PlayDragSound() {}

void ClickChangerCItem::StopDragSound() {}

void ClickChangerCItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = isPlayAnim ? 1 : 0;
}

// ---- ClickChangerDItem ----

void ClickChangerDItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  const scene::ItemData* data = itemData();
  if (!data || data->changeIds.empty()) return;
  // Read before ChangeItem exchanges this item; from that call on only the returned item is used.
  const engine::Vector3 at = GetPosition();
  BaseItem* changed = scene::Scene::Instance().ChangeItem(this, RandomId(data->changeIds));
  if (!changed) return;
  changed->DropDown(at, true);
  if (changed->depthSystem && changed->depthSystem->baseNode) changed->depthSystem->baseNode->SortSelf(true);
}

}  // namespace play
