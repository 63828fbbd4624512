/*
 * Keeps a bag's fluid level and its sprite in step, from loading through draining to saving.
 * SetFillAmount is the path by which Init and MinusFillAmount change the level, so the picture
 * follows the number. On a drop, CheckColls offers the bag to a stand before the base handles it.
 */
#include "items/care/InfusionBagItem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/InfusionSupportItem.h"
#include "items/care/MachineSteps.h"
#include "items/framework/FillSprite.h"
#include "items/framework/ItemComponentTrigger.h"
#include "scene/ItemArchiveData.h"

namespace items::care {

void InfusionBagItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  waterSprite = TakeFillSprite(*this, "WaterFill");
  if (const scene::ItemData* kind = itemData()) core::ZPTransform::SetSpriteColor(waterSprite.Get(), kind->bodyColor);
  // The record keeps the level less one: 0 for a full bag, -1 for an empty one.
  float level = archiveData ? archiveData->floatParam1 + 1.0f : 1.0f;
  // NaN fails both range comparisons, so finiteness needs its own test.
  if (!std::isfinite(level) || level < 0.0f || level > 1.0f) {
    core::Trace::LogWarning("infusion bag: saved level " + std::to_string(level) + " is out of 0..1; full");
    level = 1.0f;
  }
  SetFillAmount(level);
}

void InfusionBagItem::SetFillAmount(float val) {
  fillAmount = val;
  SetFillLevel(waterSprite.Get(), val);
}

void InfusionBagItem::MinusFillAmount(float val) {
  if (fillAmount <= 0.0f) return;
  // With val 0.1 and a share of 0.5, a level of 0.52 becomes 0.47.
  SetFillAmount(std::max(0.0f, fillAmount - InfusionSupportItem::DRAIN_SHARE * val));
}

void InfusionBagItem::CheckColls() {
  engine::Ref<InfusionBagItem> self(this);
  // Hanging the bag switches its colliders off, so the loop walks a copy that contact changes
  // cannot disturb. The `self` test below stops the walk if the bag did not outlive the attempt.
  for (const ColliderData& contact : std::vector<ColliderData>(itemCompColls)) {
    const ItemComponentTrigger* trigger = contact.trigger.Get();
    if (!trigger || trigger->type != ItemComponentTrigger::Type::InfusionBagBox) continue;
    BaseItem* owner = trigger->owner.Get();
    if (!HasScriptType(owner, core::ItemScriptTypeConst::INFUSION_SUPPORT)) continue;
    auto* stand = dynamic_cast<InfusionSupportItem*>(owner);
    if (stand && stand->ChangeInfusionBag(this)) return;
    if (!self) return;
  }
  BaseItem::CheckColls();
}

void InfusionBagItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // The inverse of Init's reading: a level of 0.25 is written as -0.75 and loads as 0.25 again.
  obj[core::AttributeName::FLOAT_PARAM_1] = scene::ItemArchiveData::FloatNumber(fillAmount - 1.0f);
}

}  // namespace items::care
