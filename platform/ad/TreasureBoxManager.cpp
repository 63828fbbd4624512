/*
 * Runs a tapping game on a slider: taps push the value up, Update drains it, and reaching
 * TriggerValue asks for the rewarded advert and hides the node. OnEnable resets the round, so
 * showing the node again starts a new one.
 */
#include "platform/ad/TreasureBoxManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Reflect.h"
#include "engine/Time.h"
#include "engine/UIButton.h"
#include "platform/ad/AdComponent.h"
#include "platform/base/GameEntry.h"

namespace platform {

void TreasureBoxManager::Reflect(engine::TypeBuilder<TreasureBoxManager>& t) {
  t.Field("BoxSlider", &TreasureBoxManager::BoxSlider)
      .Field("MaxValue", &TreasureBoxManager::MaxValue)
      .Field("LostSpeed", &TreasureBoxManager::LostSpeed);
}

void TreasureBoxManager::Awake() {
  if (auto* button = GetNode()->GetComponent<engine::ui::Button>()) {
    // The listener holds a Ref and checks it on each click, so a click after this component is
    // gone does nothing.
    button->onClick.AddListener([self = engine::Ref<TreasureBoxManager>(this)] {
      if (TreasureBoxManager* m = self.Get()) m->OnClickOpenBox();
    });
  }
}

void TreasureBoxManager::OnEnable() {
  IsFinish = false;
  if (engine::ui::Slider* slider = BoxSlider.Get()) {
    slider->SetMaxValue(MaxValue);
    slider->SetValue(0.0f);
  }
  // With MaxValue 100 a tap gains between 5 and 30, the same amount for the whole showing.
  randomIncrement = engine::Random::Range(MIN_GAIN * MaxValue, MAX_GAIN * MaxValue);
  const float m = BoxSlider ? BoxSlider->GetMaxValue() : MaxValue;
  // Centred on half the bar: for a maximum of 100 it lies between 30 and 70.
  TriggerValue = engine::Random::Range(0.5f * m - TRIGGER_SPREAD * m, 0.5f * m + TRIGGER_SPREAD * m);
  engine::Log::Info("%g", static_cast<double>(TriggerValue));
  engine::Log::Info("%g", static_cast<double>(randomIncrement));
}

void TreasureBoxManager::Update() {
  if (!IsFinish) IncreaseSliderValue(BoxSlider.Get(), -engine::Time::GetDeltaTime() * LostSpeed);
  CheckIsFinish();
}

void TreasureBoxManager::OnClickOpenBox() { IncreaseSliderValue(BoxSlider.Get(), randomIncrement); }

void TreasureBoxManager::CheckIsFinish() {
  if (IsFinish || GetCurrentSliderValue(BoxSlider.Get()) < TriggerValue) return;
  // Set before the advert is requested, so the drain and this check stay off until OnEnable clears
  // it.
  IsFinish = true;
  if (AdComponent* ad = GameEntry::Ad().Get()) {
    ad->ShowRewardedVideoAd({std::string()});
  } else {
    engine::Log::Warning("TreasureBoxManager: the advert component is missing");
  }
  GetNode()->SetActive(false);
}

float TreasureBoxManager::GetCurrentSliderValue(const engine::ui::Slider* slider) { return slider ? slider->GetValue() : 0.0f; }

void TreasureBoxManager::IncreaseSliderValue(engine::ui::Slider* slider, float value) {
  if (slider) slider->SetValue(slider->GetValue() + value);
}

}  // namespace platform
