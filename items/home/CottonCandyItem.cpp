/*
 * Grows a candy by contact: trigger events keep the list of touched machines and switch isMaking,
 * and LateUpdate turns that flag into progress. SetProgress is the one place where progress
 * becomes visible size and collision box, so loading and growing both go through it. A machine is
 * started when it enters the list and stopped when it leaves it, by the end of contact or by the
 * finger lifting. Look and progress are what is saved.
 */
#include "items/home/CottonCandyItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"
#include "scene/TouchEventData.h"

namespace items {

namespace {
constexpr float BLINK_TIME = 3.0f;
constexpr float BLINK_Z = -0.003f;

void StopAll(std::vector<engine::Ref<CottonCandyMakerItem>>& machines) {
  // Stopping works on a copy of the list, so a change to the list during a stop cannot break the
  // loop.
  for (const engine::Ref<CottonCandyMakerItem>& ref : std::vector<engine::Ref<CottonCandyMakerItem>>(machines)) {
    if (CottonCandyMakerItem* machine = ref.Get()) machine->StopCottonCandyEfc();
  }
  machines.clear();
}
}  // namespace

void CottonCandyItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  spriteAssets = model ? model->GetComponent<core::SpriteAssets>() : nullptr;
  cottonCandy = FindModelChild("CottonCandy");
  // The index starts at -1, so a saved 0 still passes the check for an unchanged value and sets
  // its picture.
  SetCottonCandyIndex(archiveData ? archiveData->state : 0);
  const float saved = archiveData ? archiveData->floatParam1 : 0.0f;
  // A NaN would pass through std::clamp unchanged, so a value that is not finite becomes 0 before
  // it can reach the scale and the box.
  SetProgress(std::isfinite(saved) ? std::clamp(saved, 0.0f, 1.0f) : 0.0f);
}

void CottonCandyItem::SetCottonCandyIndex(int32_t val) {
  if (val == cottonCandyIndex) return;
  cottonCandyIndex = val;
  engine::Node* candy = cottonCandy.Get();
  engine::Node* picture = candy ? candy->FindChild("Sprite") : nullptr;
  if (!picture) return;
  // The sprite's name is the index as text, so look 2 shows the sprite named "2".
  play::ShowNamedSprite(picture->GetComponent<engine::SpriteRenderer>(), spriteAssets.Get(), std::to_string(val));
}

void CottonCandyItem::SetProgress(float val) {
  progress = val;
  if (engine::Node* candy = cottonCandy.Get()) {
    candy->SetActive(val > 0.0f);
    const engine::Vector3 scale = candy->GetLocalScale();
    candy->SetLocalScale({val, val, scale.z});
  }
  engine::BoxCollider2D* box = coll.Get();
  if (!box) return;
  // The box never gets smaller than the bare stick needs: progress 0 gives 0.25 by 1.07 with no
  // offset. Progress 0.5 gives 0.5 by 1.426, moved up by 0.18; progress 1 is cut to 1 by 1.87,
  // moved up by 0.4.
  box->SetSize({std::clamp(val, 0.25f, 1.0f), std::clamp((val - 0.1f) * 0.89f + 1.07f, 1.07f, 1.87f)});
  box->SetOffset({0.0f, std::clamp((val - 0.1f) * 0.45f, 0.0f, 0.4f)});
}

void CottonCandyItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isMaking) return;
  // The look is drawn only while nothing has grown. Once progress is above 0 the candy keeps its
  // look, also when it is brought back later.
  if (progress <= 0.0f) {
    const int32_t count = spriteAssets ? spriteAssets->GetSpriteCount() : 0;
    if (count > 0) SetCottonCandyIndex(engine::Random::Range(0, count));
  }
  progress += GROW_SPEED * engine::Time::GetDeltaTime();
  // Growth ends here, but the machine stays in the list and keeps running until contact ends or
  // the finger lifts.
  if (progress >= 1.0f) {
    isMaking = false;
    progress = 1.0f;
    play::PlaySound("sound_blink");
    if (engine::Node* candy = cottonCandy.Get()) {
      play::ShowEffect("efc_blink_1", candy->GetPosition() + engine::Vector3(0.0f, 0.0f, BLINK_Z), BLINK_TIME);
    }
  }
  SetProgress(progress);
}

void CottonCandyItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  collItemList.clear();
}

void CottonCandyItem::OnItemTriggerEnter(ColliderData collData) {
  BaseItem::OnItemTriggerEnter(collData);
  // A full candy no longer starts a machine.
  if (progress >= 1.0f) return;
  BaseItem* touched = collData.item.Get();
  if (!touched || !touched->itemData() ||
      touched->itemData()->scriptType != core::ItemScriptTypeConst::COTTON_CANDY_MAKER) {
    return;
  }
  auto* machine = dynamic_cast<CottonCandyMakerItem*>(touched);
  // A repeated enter event for a listed machine is ignored, so one exit is enough to remove it.
  if (!machine || std::any_of(collItemList.begin(), collItemList.end(),
                              [machine](const engine::Ref<CottonCandyMakerItem>& m) { return m.Get() == machine; })) {
    return;
  }
  collItemList.emplace_back(machine);
  machine->PlayCottonCandyEfc();
  isMaking = true;
}

void CottonCandyItem::OnItemTriggerExit(ColliderData collData) {
  BaseItem::OnItemTriggerExit(collData);
  auto* machine = dynamic_cast<CottonCandyMakerItem*>(collData.item.Get());
  const auto found = std::find_if(collItemList.begin(), collItemList.end(),
                                  [machine](const engine::Ref<CottonCandyMakerItem>& m) { return m.Get() == machine; });
  // The null test matters as well as the search: for an item that is no machine, the search could
  // match an empty reference in the list.
  if (!machine || found == collItemList.end()) return;
  collItemList.erase(found);
  // With two machines touched, leaving one lets the candy grow on at the other.
  if (collItemList.empty()) isMaking = false;
  machine->StopCottonCandyEfc();
}

void CottonCandyItem::TouchUp(scene::TouchEventData& touchEventData) {
  // The base handling may destroy this item. The reference shows whether it still exists before
  // any member is used.
  engine::Ref<CottonCandyItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (!self) return;
  StopAll(collItemList);
  isMaking = false;
}

bool CottonCandyItem::CanEat() {
  if (progress <= 0.0f) return false;
  return BaseItem::CanEat();
}

void CottonCandyItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = cottonCandyIndex;
  obj[core::AttributeName::FLOAT_PARAM_1] = scene::ItemArchiveData::FloatNumber(progress);
}

}  // namespace items
