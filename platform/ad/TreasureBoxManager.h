#pragma once
// The treasure box's tap bar, on its panel: a random gain per tap, a drain of 2 per second,
// and at a random point of the bar (both drawn anew each showing) the rewarded video advert,
// once, after which the panel hides.
#include "engine/Component.h"
#include "engine/UISlider.h"

namespace platform {

class TreasureBoxManager : public engine::Behaviour {
  ENGINE_COMPONENT(TreasureBoxManager, engine::Behaviour)

 public:
  static constexpr float MIN_GAIN = 0.05f;
  static constexpr float MAX_GAIN = 0.3f;
  static constexpr float TRIGGER_SPREAD = 0.2f;

  // A button on the panel's node taps the box.
  void Awake() override;
  // A new showing: the bar from 0, new gain and trigger point, both logged.
  void OnEnable() override;
  // The drain, then the trigger check.
  void Update() override;

  // A tap: the bar gains randomIncrement.
  void OnClickOpenBox();
  void CheckIsFinish();
  static float GetCurrentSliderValue(const engine::ui::Slider* slider);
  static void IncreaseSliderValue(engine::ui::Slider* slider, float value);
  void Play() {}

  engine::Ref<engine::ui::Slider> BoxSlider;
  float MaxValue = 100.0f;
  float LostSpeed = 2.0f;
  float randomIncrement = 0.0f;
  float TriggerValue = 0.0f;
  bool IsFinish = false;
};

}  // namespace platform
