/*
 * Trigger callbacks keep a list of patients, and while it holds an entry LateUpdate moves the
 * reading in small random steps. The first patient to arrive draws a fresh reading; emptying the
 * list only freezes the number, which PackData stores and Init restores. Changes to the reading go
 * through SetNumber, so the stored value and the digits on show stay equal.
 */
#include "items/care/ThermometerItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

namespace {
using Part = ItemComponentTrigger::Type;
constexpr float NUM_Z = -0.00001f;

bool IsPet(const BaseItem* item) { return HasScriptType(item, core::ItemScriptTypeConst::ANIMAL_B); }
bool Measures(Part type) {
  return type == Part::LeftHand || type == Part::RightHand || type == Part::Mouth || type == Part::Head ||
         type == Part::Face || type == Part::Body;
}
}  // namespace

void ThermometerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  numRenders.Init(*this);
  numTrans = FindModelChild("Num");
  core::ZPTransform::SetLocalZ(numTrans.Get(), NUM_Z);
  // Zero stands for no reading: a thermometer that has not measured yet packs 0, and Init then
  // leaves the digits alone.
  const int32_t saved = archiveData ? archiveData->state : 0;
  if (saved == 0) return;
  if (saved < MIN_TEMPATURE || saved > MAX_TEMPATURE) {
    core::Trace::LogWarning("thermometer: saved reading " + std::to_string(saved) + " is out of 36..42; none shown");
    return;
  }
  SetNumber(saved, numTrans.Get());
}

void ThermometerItem::SetNumber(int32_t num, engine::Node* node) {
  temprature = num;
  numRenders.SetNumber(num, node, 2);
}

void ThermometerItem::ResetTemperature() {
  timer = 0.0f;
  SetNumber(RandomInclusive(MIN_TEMPATURE, MAX_FIRST_TEMPATURE), numTrans.Get());
}

// One character can arrive through several parts, say a hand and then the face, so a listed
// patient is not added again. Dead references are purged before the push, which lets the size test
// count this patient as the first when the earlier ones no longer exist.
void ThermometerItem::AddPatient(BaseItem* item) {
  const bool listed = std::any_of(targetItems.begin(), targetItems.end(),
                                  [item](const engine::Ref<BaseItem>& t) { return t.Get() == item; });
  if (listed) return;
  std::erase_if(targetItems, [](const engine::Ref<BaseItem>& t) { return !t; });
  targetItems.emplace_back(item);
  if (targetItems.size() == 1) ResetTemperature();
}

void ThermometerItem::RemovePatient(BaseItem* item) {
  std::erase_if(targetItems, [item](const engine::Ref<BaseItem>& t) { return !t || t.Get() == item; });
}

void ThermometerItem::OnItemTriggerEnter(ColliderData collData) {
  BaseItem::OnItemTriggerEnter(collData);
  if (IsPet(collData.item.Get())) AddPatient(collData.item.Get());
}

void ThermometerItem::OnItemCompTriggerEnter(ColliderData collData) {
  BaseItem::OnItemCompTriggerEnter(collData);
  const ItemComponentTrigger* trigger = collData.trigger.Get();
  BaseItem* owner = trigger ? trigger->owner.Get() : nullptr;
  if (owner && IsCharacter(owner) && Measures(trigger->type)) AddPatient(owner);
}

void ThermometerItem::OnItemTriggerExit(ColliderData collData) {
  BaseItem::OnItemTriggerExit(collData);
  if (IsPet(collData.item.Get())) RemovePatient(collData.item.Get());
}

void ThermometerItem::OnItemCompTriggerExit(ColliderData collData) {
  BaseItem::OnItemCompTriggerExit(collData);
  const ItemComponentTrigger* trigger = collData.trigger.Get();
  BaseItem* owner = trigger ? trigger->owner.Get() : nullptr;
  if (owner && IsCharacter(owner)) RemovePatient(owner);
}

void ThermometerItem::TouchUp(scene::TouchEventData& touchEventData) {
  // The base call may end this item's life, so the list is touched only if the reference still
  // holds afterwards.
  engine::Ref<ThermometerItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (self) targetItems.clear();
}

void ThermometerItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (targetItems.empty()) return;
  timer += engine::Time::GetDeltaTime();
  if (timer <= STEP_TIME) return;
  timer = 0.0f;
  // The step is -1, 0 or 1. At 42 a draw of +1 gives 43 and is clamped back to 42.
  SetNumber(engine::Mathf::Clamp(temprature + RandomInclusive(-1, 1), MIN_TEMPATURE, MAX_TEMPATURE), numTrans.Get());
}

void ThermometerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = temprature;
}

}  // namespace items::care
