#pragma once
// A shower: a tap turns the spray and the running-water sound on or off at once, and the
// switch then turns to 90 degrees (on) or back to 0 over a second. Turned off, the spray
// runs out. The state is saved.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class ShowerNozzleItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ShowerNozzleItem, BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  static constexpr float OPEN_ANGLE = 90.0f;
  // Where the spray sits in front of the model.
  static constexpr float EFC_Z = -0.00025f;

  // ---- fields ----
  State state = State::Close;
  engine::Ref<engine::Node> bubbleEfc;
  engine::Ref<engine::Node> switchTrans;
  bool isPlayAnim = false;
  float animTimer = 0.0f;
  float curAnimVal = 0.0f;
  float targetAnimVal = 0.0f;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // With `updateRotate` the switch stands at the state's angle at once.
  void SetState(State val, bool updateRotate);
  void StopBubbleEffect();
  void PlayBubbleEffect();
};

}  // namespace items
