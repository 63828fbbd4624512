#include "items/framework/ClickAnimChangerItem.h"

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/consts/AttributeName.h"
#include "scene/TouchEventData.h"

namespace items {

void ClickAnimChangerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  frameAnim = model ? model->GetComponent<core::FrameAnimation>() : nullptr;
  state1 = FindModelChild("State1");
  state2 = FindModelChild("State2");
}

void ClickAnimChangerItem::ResetState() {
  BaseItem::ResetState();
  SetState(archiveData && archiveData->state == static_cast<int32_t>(State::B) ? State::B : State::A);
  core::FrameAnimation* animation = frameAnim.Get();
  if (state == State::B && animation) animation->GotoLastFrame();
}

void ClickAnimChangerItem::SetState(State val) {
  if (val == state) return;
  state = val;
  TakeColliderShape(val == State::B ? state2.Get() : state1.Get());
}

void ClickAnimChangerItem::PlayQuicklyClickSound() {
  const scene::ItemData* kind = itemData();
  if (!kind) return;
  const std::vector<std::string>& sounds = kind->quicklyClickSound;
  // The table stores an empty list as none, so no list and an empty one both mean the button.
  std::string name = "sound_btn_1";
  if (sounds.size() == 1) {
    name = sounds[0];
  } else if (sounds.size() >= 2) {
    name = sounds[state == State::B ? 1 : 0];
  }
  core::AudioManager::Instance().PlaySound(name, 0);
}

void ClickAnimChangerItem::QuicklyTouch(scene::TouchEventData& /*touchEventData*/) {
  // The base tap is its quick-click sound alone; it is played here, once, and only for a tap
  // that turns the item, before the state changes.
  core::FrameAnimation* animation = frameAnim.Get();
  if (!animation || animation->isPlaying) return;
  PlayQuicklyClickSound();
  if (state == State::B) {
    SetState(State::A);
    animation->PlayReversed();
  } else {
    SetState(State::B);
    animation->Play(false);
  }
}

void ClickAnimChangerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
