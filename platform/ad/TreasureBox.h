#pragma once
// The treasure-box tap bar. TreasureBox keeps one instance across scene loads and shows its
// panel on request; the panel's TreasureBoxManager fills the bar by a random gain per tap,
// drains it at 2 per second, and at a random point of the bar (drawn anew each showing)
// shows the rewarded video advert once and hides the panel.
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/UISlider.h"

namespace platform {

class TreasureBox : public engine::Behaviour {
  ENGINE_COMPONENT(TreasureBox, engine::Behaviour)

 public:
  // The live treasure box; reads null once it is destroyed.
  static engine::Ref<TreasureBox> Instance;

  // The first one becomes Instance and survives scene loads; a later one removes itself.
  void Awake() override;
  // Hides the panel.
  void Start() override;
  void ShowBoxHanler();

  engine::Ref<engine::Node> TreasureBoxPanel;
};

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
