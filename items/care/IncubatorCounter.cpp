/*
 * Counts incubateTimer down to zero, drawing the whole seconds left as two pairs of digit sprites
 * and pulsing a light meanwhile. InitCounter must run first to find the nodes; the derived item
 * then sets the timer and calls StepCount every frame, which reports the end of the count once.
 */
#include "items/care/IncubatorCounter.h"

#include <cmath>
#include <string>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/PetEggItem.h"
#include "items/care/MachineSteps.h"
#include "items/care/PetSteps.h"
#include "items/framework/ContainerItem.h"

namespace items::care {

namespace {

constexpr int32_t SECONDS_PER_MINUTE = 60;

}  // namespace

// A null item or one without kind data counts as no egg, so callers may pass an empty slot.
bool IsPetEgg(const BaseItem* item) {
  return item && item->itemData() && item->itemData()->scriptType == core::ItemScriptTypeConst::PET_EGG;
}

template <class Base>
void IncubatorCounter<Base>::InitCounter(engine::Node* displays, engine::Node* lights) {
  if (displays) {
    hour = displays->FindChild("Hour");
    minute = displays->FindChild("Minute");
  }
  engine::Node* light = lights ? lights->FindChild("Light") : nullptr;
  incubatorLight = light ? light->GetComponent<engine::SpriteRenderer>() : nullptr;
  // The model's type depends on Base, hence `this->` and the `template` keyword.
  spriteAssets = this->model ? this->model->template GetComponent<core::SpriteAssets>() : nullptr;
  placePoint = this->FindModelChild("Platform/Point");
}

template <class Base>
void IncubatorCounter<Base>::UpdateTime(float time) {
  // Rounding up keeps 1 on show until the time is really gone: 89.3 seconds left becomes 90, drawn
  // as 01 and 30.
  const int32_t seconds = static_cast<int32_t>(std::ceil(time));
  if (seconds == lastUpdateNum) return;
  lastUpdateNum = seconds;
  hourVal = seconds / SECONDS_PER_MINUTE;
  minuteVal = seconds % SECONDS_PER_MINUTE;
  SetNumber(hourVal, hour.Get());
  SetNumber(minuteVal, minute.Get());
}

template <class Base>
void IncubatorCounter<Base>::SetNumber(int32_t num, engine::Node* numTrans) {
  if (!numTrans) return;
  const std::string digits = DigitText(num, 2);
  // The child lookup happens once per display; a missing digit is stored as null and skipped when
  // drawing.
  auto found = numDic.find(numTrans);
  if (found == numDic.end()) {
    std::array<engine::Ref<engine::SpriteRenderer>, 2> pair;
    for (size_t i = 0; i < pair.size(); ++i) {
      engine::Node* digit = numTrans->FindChild(std::to_string(i));
      pair[i] = digit ? digit->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
    found = numDic.emplace(numTrans, pair).first;
  }
  const core::SpriteAssets* assets = spriteAssets.Get();
  for (size_t i = 0; i < found->second.size(); ++i) {
    engine::SpriteRenderer* renderer = found->second[i].Get();
    if (renderer && assets) renderer->SetSprite(assets->GetSprite(std::string(1, digits[i])));
  }
}

template <class Base>
void IncubatorCounter<Base>::ShowLight(bool val) {
  if (engine::SpriteRenderer* light = incubatorLight.Get()) light->GetNode()->SetActive(val);
}

template <class Base>
bool IncubatorCounter<Base>::StepCount(float dt) {
  // A stopped count returns false, so the derived item hatches an egg only on the frame that
  // crosses zero.
  if (incubateTimer <= 0.0f) return false;
  incubateTimer -= dt;
  UpdateTime(incubateTimer);
  if (incubateTimer <= 0.0f) {
    incubateTimer = 0.0f;
    ShowLight(false);
    return true;
  }
  const float alpha = NextPulseAlpha(lightAphaAnimTimer, dt);
  if (engine::SpriteRenderer* light = incubatorLight.Get()) light->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
  return false;
}

template <class Base>
bool IncubatorCounter<Base>::ComesFromAbove(BaseItem* item) const {
  engine::Node* point = placePoint.Get();
  // Equal height passes, and so does a missing item or point.
  return !item || !point || item->GetPosition().y >= point->GetPosition().y;
}

template <class Base>
PetEggItem* IncubatorCounter<Base>::TargetEgg() const {
  // Null when there is no target or it is of another class, so callers must test the result.
  return dynamic_cast<PetEggItem*>(targetItem.Get());
}

// The template bodies are in this source file, so each base in use needs an instantiation here or
// its members will not link.
template class IncubatorCounter<BaseItem>;
template class IncubatorCounter<ContainerItem>;

}  // namespace items::care
