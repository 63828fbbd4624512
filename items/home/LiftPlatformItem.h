#pragma once
// Lift platforms that carry what stands on their "Platform": the scissor lift (four crossed
// poles through four stops, up and down again) and the boom lift (one pole swinging the
// platform between two angles). A tap starts a one-second move; the stop reached is saved.
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace items {

class LiftPlatformItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(LiftPlatformItem, BaseItem)

 public:
  enum class State : int32_t { Point1 = 0, Point2 = 1, Point3 = 2, Point4 = 3 };
  static constexpr int32_t STOP_COUNT = 4;

  State state = State::Point1;
  // Pole angles in degrees, and the platform's offsets from its authored height.
  float point1Angle = 64.0f;
  float point2Angle = 72.0f;
  float point3Angle = 80.0f;
  float point1Y = 0.0f;
  float point2Y = -0.15f;
  float point3Y = -0.3f;
  bool isPlayAnim = false;
  float animTimer = 0.0f;
  float curAngleVal = 0.0f;
  float targetAngleVal = 0.0f;
  float curY = 0.0f;
  float targetY = 0.0f;
  engine::Ref<engine::Node> pole1;
  engine::Ref<engine::Node> pole2;
  engine::Ref<engine::Node> pole3;
  engine::Ref<engine::Node> pole4;
  engine::Ref<engine::Node> frontTrans;
  engine::Ref<engine::Node> platformTrans;
  float originalBackY = 0.0f;
  float originalFrontY = 0.0f;
  float originalPlatformY = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Shows the stop's pose at once; a value past the last stop is kept but not shown.
  void SetState(State val);
  // The back mask, "FrontMask" and "Platform" at their authored height plus val.
  void SetPlatformY(float val);
  // The poles crossed at ±angle.
  void SetPoleAngle(float angle);

 private:
  struct Pose {
    float angle;
    float y;
  };
  // The poles' angle and the platform's offset at a stop.
  Pose StopPose(State val) const;
};

class LiftPlatformBItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(LiftPlatformBItem, BaseItem)

 public:
  enum class State : int32_t { Point1 = 0, Point2 = 1 };

  State state = State::Point1;
  float point1Angle = -60.0f;
  float point2Angle = -70.0f;
  engine::Ref<engine::Node> pole;
  // The end of the pole, which "FrontMask" and "Platform" follow without turning.
  engine::Ref<engine::Node> polePoint;
  engine::Ref<engine::Node> frontSprite;
  engine::Ref<engine::Node> platformTrans;
  bool isPlayAnim = false;
  float animTimer = 0.0f;
  float curAngleVal = 0.0f;
  float targetAngleVal = 0.0f;
  // World offsets of "FrontMask" and "Platform" from the pole's end, as authored.
  engine::Vector2 frontDif;
  engine::Vector2 platformDif;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val);
  void SetPoleAngle(float val);
};

}  // namespace items
