#pragma once
// The sun and the moon on one pivot: the item drifts sideways as the camera scrolls, and a
// change turns day into night or back in four seconds, driving the scene light through the
// global events.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/BaseEvent.h"
#include "items/framework/BaseItem.h"

namespace play {

class SunItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SunItem, items::BaseItem)

 public:
  enum class State : int32_t { Sun = 0, Moon = 1 };
  enum class AnimState : int32_t { Static = 0, Changing = 1 };

  // The share of a change done per second: a change lasts four seconds.
  static constexpr float CHANGE_SPEED = 0.25f;

  State state = State::Sun;
  AnimState animState = AnimState::Static;
  engine::Ref<engine::Node> sun;
  engine::Ref<engine::Node> moon;
  bool isBrighten = false;
  float percent = 0.0f;
  float startAngle = 0.0f;
  float targetAngle = 0.0f;
  float curAngle = 0.0f;
  float moveTime = 0.0f;
  float startX = 3.0f;
  float width = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TriggerTouchUpEvent() override;
  void PackData(nlohmann::ordered_json& obj) override;
  void OnDestroy() override;

  void OnCameraPositionChange(const core::BaseEvent& evt);
  void UpdatePosition(float percent);
  void InitWidth(float layerWidth);
  void PlayChangeAnim();
};

}  // namespace play
