#pragma once
// The salon lamp: each tap swings its arm to the next of its preset angles, out and back.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/Node.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class FaceLiftLightItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FaceLiftLightItem, BaseItem)

 public:
  enum class State : int32_t { Point1 = 0, Point2 = 1, Point3 = 2, Point4 = 3 };
  enum class Anim : int32_t { Static = 0, Roll = 1 };

  // Seconds of one swing.
  static constexpr float ROLL_TIME = 1.0f;

  // ---- fields, in order ----
  float angle1 = 0.0f;
  float angle2 = 20.0f;
  float angle3 = 40.0f;
  State state = State::Point1;
  Anim anim = Anim::Static;
  float curAngleVal = 0.0f;
  float targetAngleVal = 0.0f;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> joint;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the item base's late update: the lamp only swings its arm.
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The state and its resting arm angle; nothing when already in it.
  void SetState(int32_t value);

 private:
  void Swing(float from, float to, State next);
};

}  // namespace items::care
