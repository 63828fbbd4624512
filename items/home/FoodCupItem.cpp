/*
 * Puts a food phase in front of the cup's own behaviour. While the cup is full, the owner of an
 * entering mouth trigger becomes the eater and LateUpdate times its stay; when the time is up the
 * food is eaten and the state turns Empty. From then on trigger events and CanAdd go to the cup's
 * code. The eater's mouth is opened on entry, and RemoveOldEatFoodItem closes it on leaving,
 * replacement, finishing and destruction.
 */
#include "items/home/FoodCupItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/ZPTransform.h"
#include "engine/Time.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items {

namespace {
bool IsMouth(const ItemComponentTrigger* trigger) {
  return trigger && trigger->type == ItemComponentTrigger::Type::Mouth && trigger->owner;
}
}  // namespace

void FoodCupItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  CupItem::Init(std::move(data));
  // A saved value other than Empty (1) counts as full.
  foodState = archiveData->state == static_cast<int32_t>(FoodState::Empty) ? FoodState::Empty : FoodState::Full;
  // The model may come with both looks shown: the saved one is the one seen.
  ShowFoodState();
}

void FoodCupItem::SetFoodState(FoodState val) {
  if (val == foodState) return;
  foodState = val;
  ShowFoodState();
}

// Init calls this directly because SetFoodState returns early when the state is unchanged.
void FoodCupItem::ShowFoodState() {
  if (!model) return;
  core::ZPTransform::SetObjectActive(model->FindChild("Food"), foodState == FoodState::Full);
  core::ZPTransform::SetObjectActive(model->FindChild("WaterFill"), foodState == FoodState::Empty);
}

bool FoodCupItem::CanAdd() { return foodState != FoodState::Full && CupItem::CanAdd(); }

void FoodCupItem::OnItemCompTriggerEnter(ColliderData collData) {
  if (foodState == FoodState::Empty) {
    CupItem::OnItemCompTriggerEnter(collData);
    return;
  }
  // BaseItem is called rather than CupItem, so the cup's own trigger handling stays out while
  // there is food.
  BaseItem::OnItemCompTriggerEnter(collData);
  ItemComponentTrigger* trigger = collData.trigger.Get();
  if (!IsMouth(trigger)) return;
  RemoveOldEatFoodItem();
  stayTimer = 0.0f;
  eatFoodItem = trigger->owner.Get();
  SetDrinkerMouth(eatFoodItem.Get(), true);
}

void FoodCupItem::OnItemCompTriggerExit(ColliderData collData) {
  if (foodState == FoodState::Empty) {
    CupItem::OnItemCompTriggerExit(collData);
    return;
  }
  BaseItem::OnItemCompTriggerExit(collData);
  ItemComponentTrigger* trigger = collData.trigger.Get();
  // Another mouth leaving does not interrupt the current eater.
  if (IsMouth(trigger) && trigger->owner == eatFoodItem) RemoveOldEatFoodItem();
}

void FoodCupItem::LateUpdate() {
  CupItem::LateUpdate();
  BaseItem* eater = eatFoodItem.Get();
  if (foodState != FoodState::Full || !eater) return;
  stayTimer += engine::Time::GetDeltaTime();
  if (stayTimer < EAT_TIME) return;
  // EatThings gets the cup while it is still full; the food is gone afterwards even when the owner
  // is not a drinker.
  if (IsDrinker(eater)) eater->EatThings(this);
  RemoveOldEatFoodItem();
  SetFoodState(FoodState::Empty);
}

void FoodCupItem::RemoveOldEatFoodItem() {
  if (BaseItem* eater = eatFoodItem.Get()) SetDrinkerMouth(eater, false);
  eatFoodItem = nullptr;
}

void FoodCupItem::PackData(nlohmann::ordered_json& obj) {
  CupItem::PackData(obj);
  scene::ItemArchiveData::SetJsonObject(obj, core::AttributeName::STATE, static_cast<int32_t>(foodState));
}

void FoodCupItem::OnDestroy() {
  RemoveOldEatFoodItem();
  CupItem::OnDestroy();
}

}  // namespace items
