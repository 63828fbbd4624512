/*
 * New items enter the scene here on one of four triggers: a tap, a finger going down, a reset that
 * finds none of the creator's items, or the first Init. Three classes draw a random id from the
 * kind's createIds; ItemCreatorCItem keeps a single id in createId. The list
 * archiveData->createIndexs links the steps: the limit test, the level display and the refill test
 * all read it. State that must outlast a save goes out through PackData and comes back in Init.
 */
#include "items/play/ItemCreatorItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace play {

namespace {

using AttachType = items::BaseItem::AttachType;

// Fewer of the creator's items are in the scene than its kind allows.
bool BelowLimit(const items::BaseItem& creator) {
  // False also for missing data or an empty list, so a true result lets callers use itemData() and
  // draw from createIds unchecked. With createAmount 3, two indexes pass and three do not.
  const scene::ItemData* data = creator.itemData();
  return data && !data->createIds.empty() &&
         static_cast<int32_t>(creator.archiveData->createIndexs.size()) < data->createAmount;
}

// An item of a kind drawn from the creator's list at world `at`, on the scene layer; null
// when it cannot be made.
items::BaseItem* CreateRandom(const items::BaseItem& creator, engine::Vector3 at) {
  // Reads itemData() unchecked, so callers make sure first that createIds has entries.
  return scene::Scene::Instance().CreateItem(RandomId(creator.itemData()->createIds), at.x, at.y, 0);
}

// The world position of "CreatePoint"; the model's (or the item's) without it.
engine::Vector3 CreatePoint(const items::BaseItem& creator) {
  if (engine::Node* point = creator.FindModelChild("CreatePoint")) return point->GetPosition();
  return creator.model ? creator.model->GetPosition() : creator.GetPosition();
}

// A configured attach number in the attach types' numbering.
AttachType ConfiguredAttachType(int32_t configured) { return static_cast<AttachType>(configured + 1); }

// Cast unchanged, unlike the attach number above, which is shifted by one: a configured 0 stays 0
// here and becomes 1 there.
items::DepthType ConfiguredDepthType(int32_t configured) { return static_cast<items::DepthType>(configured); }

}  // namespace

// ---- ItemCreatorItem ----

void ItemCreatorItem::PlayQuicklyClickSound() {}

void ItemCreatorItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // At the limit the tap ends with the error sound, before anything is made.
  if (!BelowLimit(*this)) {
    PlaySound(core::AudioConst::ATM_ERROR);
    return;
  }
  const engine::Vector3 at = CreatePoint(*this);
  items::BaseItem* item = CreateRandom(*this, at);
  if (item) {
    AddCreateItem(item);
    // With the point at y 1.0 the drop starts at 0.8.
    item->DropDown(at + engine::Vector3(0.0f, -DROP_GAP, 0.0f), true);
  }
  const scene::ItemData* data = itemData();
  if (!data->quicklyClickSound.empty()) {
    // The qualified call gets past this class's own empty override, which would play nothing.
    BaseItem::PlayQuicklyClickSound();
  } else {
    PlaySound(core::AudioConst::EXPLODE);
  }
  // The sound plays even when no item could be made; the effects need one.
  if (!data->effect.empty() && item) {
    const engine::Vector3 fx = GetPosition() + engine::Vector3(0.0f, EFFECT_Y, EFFECT_Z);
    ShowEffect(data->effect, fx, EFFECT_TIME);
    ShowEffect(core::EffectConst::BLINK_1, fx, BLINK_TIME);
  }
}

// ---- ItemCreatorBItem ----

void ItemCreatorBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  stateTrans = FindModelChild("State");
  stateNum = stateTrans ? stateTrans->GetChildCount() : 0;
  // With createAmount 6 and four children the step is 6 / 3 = 2, naming them 0, 2, 4 and 6. A
  // single child gets step 0, which avoids a division by zero.
  step = stateNum > 1 ? itemData()->createAmount / (stateNum - 1) : 0;
}

// Shows the first child whose amount covers what remains. With amounts 0, 2, 4, 6 and 3 items
// remaining, the child for 4 is shown; with none remaining, the child for 0.
void ItemCreatorBItem::UpdateState() {
  engine::Node* levels = stateTrans.Get();
  if (stateNum == 0 || !levels) return;
  const int32_t remaining = itemData()->createAmount - static_cast<int32_t>(archiveData->createIndexs.size());
  bool shown = false;
  for (int32_t i = 0; i < levels->GetChildCount(); ++i) {
    engine::Node* level = levels->GetChild(i);
    const int32_t amount = i * step;
    level->SetName(std::to_string(amount));
    const bool show = !shown && amount >= remaining;
    shown = shown || show;
    level->SetActive(show);
  }
}

void ItemCreatorBItem::ResetState() {
  BaseItem::ResetState();
  UpdateState();
}

void ItemCreatorBItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  if (!BelowLimit(*this)) return;
  const engine::Vector2 at = touchEventData.curPos;
  items::BaseItem* item = CreateRandom(*this, {at.x, at.y, 0.0f});
  if (item) {
    const scene::ItemData* data = itemData();
    AttachItem(item, ConfiguredDepthType(data->placeSortType), ConfiguredAttachType(data->placeAttachType), true);
    AddCreateItem(item);
    // The finger goes on with the new item.
    touchEventData.selectItem = item;
    // The new item missed the start of this touch, so it is passed on by hand, after selectItem
    // already names the new item.
    item->TouchDown(touchEventData);
  }
  UpdateState();
}

void ItemCreatorBItem::RemoveCreateItem(items::BaseItem* item) {
  // The base call comes first so that the level is worked out after the removal.
  BaseItem::RemoveCreateItem(item);
  UpdateState();
}

// ---- ItemCreatorCItem ----

void ItemCreatorCItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  // The pointer is copied, not moved, because it is read again below.
  BaseItem::Init(data);
  if (!data->stringParam.empty()) createId = data->stringParam;
}

void ItemCreatorCItem::ResetState() {
  BaseItem::ResetState();
  CheckState();
}

void ItemCreatorCItem::CheckState() {
  // Refills only when a kind is known and none of the holder's items is listed.
  if (createId.empty() || !archiveData->createIndexs.empty()) return;
  const engine::Vector3 at = model ? model->GetPosition() : GetPosition();
  items::BaseItem* item = scene::Scene::Instance().CreateItem(createId, at.x, at.y, 0);
  if (!item) return;
  AttachItem(item, items::DepthType::Front, AttachType::Place, false);
  AddCreateItem(item);
}

bool ItemCreatorCItem::AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType,
                                  bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  // A refused item leaves the remembered kind as it was.
  if (attached) {
    AddCreateItem(item);
    createId = item->itemData()->id;
  }
  return attached;
}

void ItemCreatorCItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Init reads this back as stringParam; an empty text is ignored there.
  obj[core::AttributeName::STRING_PARAM] = createId;
}

// ---- ItemCreatorDItem ----

void ItemCreatorDItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  // A saved 0 means not yet furnished; any other number counts as done.
  state = data->state == static_cast<int32_t>(State::State1) ? State::State1 : State::State2;
  CheckState();
}

void ItemCreatorDItem::CheckState() {
  const scene::ItemData* data = itemData();
  if (state != State::State1 || data->createIds.empty()) return;
  if (items::BaseItem* item = CreateRandom(*this, CreatePoint(*this))) {
    AttachItem(item, ConfiguredDepthType(data->placeSortType), ConfiguredAttachType(data->placeType), false);
  }
  // Reached even when no item could be made, so there is no second try. An empty createIds returns
  // earlier and leaves State1.
  state = State::State2;
}

void ItemCreatorDItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  scene::ItemArchiveData::SetJsonObject(obj, core::AttributeName::STATE, static_cast<int32_t>(state));
}

}  // namespace play
