/*
 * Toggles one model child's visibility by tap and keeps the choice in the item's saved state. Init
 * finds the child and restores the record through SetState, QuicklyTouch flips it the same way,
 * and PackData writes it back.
 */
#include "items/framework/ClickShowItem.h"

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "scene/TouchEventData.h"

namespace items {

void ClickShowItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  const scene::ItemData* kind = itemData();
  if (kind && !kind->scriptParams.empty()) {
    part = FindModelChild(kind->scriptParams);
  } else {
    core::Trace::LogWarning("物件" + (kind ? kind->id : std::string()) + " 未配置显示部件");
  }
  // Must follow the part lookup: SetState touches the node only when the state changes, so a Show
  // restored while part is still null would not be applied later. A saved value other than 1 reads
  // as Hide.
  SetState(archiveData && archiveData->state == static_cast<int32_t>(State::Show) ? State::Show : State::Hide);
}

void ClickShowItem::SetState(State val) {
  if (val == state) return;
  state = val;
  if (engine::Node* shown = part.Get()) shown->SetActive(val == State::Show);
}

void ClickShowItem::PlayQuicklyClickSound() {}

void ClickShowItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  SetState(state == State::Show ? State::Hide : State::Show);
  core::AudioManager::Instance().PlaySound("sound_btn_1", 0);
  // Follows SetState because it picks the sound from the new state.
  PlayChangeSound();
}

void ClickShowItem::PlayChangeSound() {
  const scene::ItemData* kind = itemData();
  if (!kind || kind->quicklyClickSound.size() != 2) return;
  core::AudioManager::Instance().PlaySound(kind->quicklyClickSound[state == State::Show ? 1 : 0], 0);
}

void ClickShowItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
