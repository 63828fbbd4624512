#pragma once
// Two telescopes on stands. TelescopeItem tilts its tube through three angles, up, level,
// down and back, one step a tap; TelescopeBItem slides its body up on its stand at a tap and
// back down at the next.
#include <array>
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class TelescopeItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TelescopeItem, items::BaseItem)

 public:
  // A step lasts 1 / STEP_SPEED seconds.
  static constexpr float STEP_SPEED = 4.0f;

  int32_t state = 0;
  bool turnDown = false;
  bool isPlayAnim = false;
  float curVal = 0.0f;
  float originalVal = 0.0f;
  float targetVal = 0.0f;
  float timer = 0.0f;
  std::array<float, 3> angles{15.0f, 0.0f, -15.0f};
  engine::Ref<engine::Node> pole;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(int32_t val);
};

class TelescopeBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TelescopeBItem, items::BaseItem)

 public:
  enum class State : int32_t { Down = 0, Up = 1 };

  // The slide takes SLIDE_TIME seconds.
  static constexpr float SLIDE_TIME = 1.0f;

  State state = State::Down;
  bool isPlayAnim = false;
  float animTimer = 0.0f;
  float difY = 0.4f;
  float originalY = 0.0f;
  float originalPoleY = 0.0f;
  engine::Ref<engine::Node> pole;
  float curTelescopeY = 0.0f;
  float targetTelescopeY = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetTelescopeY(float val);
};

}  // namespace play
