/*
 * Both kinds of set turn a tap into one saved integer and a change on the node "Light". The
 * channel sets send loading and tapping through SetDisplay, which wraps the number before it swaps
 * the sprite, so the number kept is one the screen can show. The animated set stores the frozen
 * frame plus one, which leaves 0 free to mean running, and SetState turns a loaded number back
 * into a stopped or running animation.
 */
#include "items/play/TVItem.h"

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/CheckArea.h"

namespace items {

// ---- TVItem ----

void TVItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  display = FindModelChild("Light");
  SetDisplay(archiveData ? archiveData->state : 0);
}

void TVItem::SetDisplay(int32_t value) {
  index = value;
  core::SpriteAssets* assets = display ? display->GetComponent<core::SpriteAssets>() : nullptr;
  const int32_t count = assets ? assets->GetSpriteCount() : 0;
  // A screen without channels keeps its own picture and stays on channel 0.
  if (count <= 0) {
    index = 0;
    return;
  }
  // With 4 sprites, -1 becomes 3 and 4 becomes 0. A loaded 9 also becomes 0, not the remainder 1.
  if (index < 0) index = count - 1;
  if (index >= count) index = 0;
  if (auto* renderer = display->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(assets->GetSprite(index));
}

void TVItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  SetDisplay(index + 1);
  core::AudioManager::Instance().PlaySound(core::AudioConst::TV_CHANGE, 0);
}

void TVItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = index;
}

// ---- TVCItem ----

void TVCItem::TouchDown(scene::TouchEventData& touchEventData) {
  TVItem::TouchDown(touchEventData);
  core::ZPTransform::SetObjectActive(model ? model->Find("Btn") : nullptr, true);
}

void TVCItem::TouchUp(scene::TouchEventData& touchEventData) {
  TVItem::TouchUp(touchEventData);
  core::ZPTransform::SetObjectActive(model ? model->Find("Btn") : nullptr, false);
}

// ---- TVBItem ----

void TVBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  engine::Node* light = FindModelChild("Light");
  frameAnim = light ? light->GetComponent<core::FrameAnimation>() : nullptr;
  SetState(archiveData ? archiveData->state : 0);
}

// The field starts at 0, so loading a 0 returns early and leaves the animation as it is. A loaded
// 5 stops it and jumps to frame 4. The number is stored before the null check, so a set without an
// animation still saves what it loaded.
void TVBItem::SetState(int32_t value) {
  if (value == state) return;
  state = value;
  core::FrameAnimation* anim = frameAnim.Get();
  if (!anim) return;
  if (state == 0) {
    anim->Continue();
  } else {
    anim->Stop();
    anim->JumpToFrame(state - 1);
  }
}

void TVBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  core::FrameAnimation* anim = frameAnim.Get();
  if (!anim) return;
  if (state != 0) {
    anim->Continue();
    state = 0;
  } else {
    anim->Stop();
    // Freezing on frame 0 stores 1, because 0 would load as a running animation.
    state = anim->curFrame + 1;
  }
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
}

void TVBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = state;
}

}  // namespace items
