#pragma once
// The medicine machine: a tap on its bottle picks one of six colours; an ingredient dropped in
// starts a 5 s run (the bottle pours into the tube, dials and bars swing, the counter jumps,
// the ingredient fades away), after which one of the machine's products drops out.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "items/care/MachineSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class MedicineMachineItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(MedicineMachineItem, BaseItem)

 public:
  static constexpr float BAR_NORMAL_FILL = 0.7f;
  static constexpr float BAR_MIN_FILL = 0.4f;
  static constexpr float BAR_MAX_FILL = 1.0f;
  static constexpr float TUBE_NORMAL_FILL = 0.45f;
  static constexpr float MIN_ANGLE = -60.0f;
  static constexpr float MAX_ANGLE = 60.0f;
  static constexpr int32_t MIN_NUM = 0;
  static constexpr int32_t MAX_NUM = 999;
  // Seconds of the three stages, and of a counter step.
  static constexpr float POUR_TIME = 1.0f;
  static constexpr float PROCESS_TIME = 3.0f;
  static constexpr float SETTLE_TIME = 1.0f;
  static constexpr float NUM_STEP_TIME = 0.2f;
  // How far the model jitters while it works.
  static constexpr float JITTER = 0.02f;
  // Bar levels per second and settling dial degrees per second.
  static constexpr float BAR_SPEED = 0.5f;
  static constexpr float POINTER_BACK_SPEED = 40.0f;

  enum class Anim : int32_t { Static = 0, Running = 1 };

  // ---- fields ----
  Anim anim = Anim::Static;
  float timer = 0.0f;
  // 0 pour, 1 process, 2 settle.
  int32_t stage = 0;
  engine::Ref<BaseItem> targetItem;
  engine::Ref<engine::SpriteRenderer> bottleWater;
  engine::Ref<engine::SpriteRenderer> tubeWater;
  engine::Ref<engine::SpriteRenderer> redWater;
  engine::Ref<engine::SpriteRenderer> blueWater;
  float bottleFillAmount = 0.0f;
  float tubeFillAmount = 0.0f;
  float redFillAmount = 0.0f;
  float blueFillAmount = 0.0f;
  engine::Ref<engine::Node> bottle;
  float modelOriginalX = 0.0f;
  float modelOriginalY = 0.0f;
  engine::Ref<engine::Node> pointer1;
  float curPointer1Angle = 0.0f;
  float pointer1AddVal = 90.0f;
  float wait1Timer = 0.0f;
  float pointer1Timer = 0.0f;
  bool pointer1MoveLeft = false;
  engine::Ref<engine::Node> pointer2;
  float curPointer2Angle = 0.0f;
  float pointer2AddVal = 90.0f;
  float wait2Timer = 0.0f;
  float pointer2Timer = 0.0f;
  bool pointer2MoveLeft = true;
  int32_t colorIndex = 0;
  std::array<engine::Color32, 6> colors{{{227, 81, 82, 255},
                                         {255, 151, 57, 255},
                                         {197, 176, 255, 255},
                                         {45, 170, 173, 255},
                                         {255, 223, 87, 255},
                                         {82, 220, 180, 255}}};
  engine::Ref<engine::Node> numTrans;
  int32_t num = 0;
  DigitDisplays numRenders;
  float numTimer = 0.0f;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  // Nothing more goes in while it runs.
  bool CanPlaceItem(BaseItem* item) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetBottleFillAmount(float val);
  // An empty tube still shows TUBE_NORMAL_FILL.
  void SetTubeFillAmount(float val);
  void SetRedFillAmount(float val);
  void SetBlueFillAmount(float val);
  // An index outside the colours selects the first.
  void SetColor(int32_t index);
  void SetNumber(int32_t val, engine::Node* node);
  // The dials' wait before they turn, 0.2..0.5 s.
  static float GetRandomTime();
  void SetPointer1Angle(float val);
  void SetPointer2Angle(float val);
  void StartRunning(BaseItem* item);

 private:
  // One dial of the process stage: it turns and drives its bar.
  struct Dial {
    float& angle;
    float& timer;
    float& wait;
    bool& moveLeft;
    float speed;
  };
  void StepDial(Dial dial, float t, float& bar);
  // The ingredient goes, a product comes out, and the machine begins to settle.
  void FinishProcess();
  void SetModelXY(float x, float y);
};

}  // namespace items::care
