#pragma once
// Two rides a character sits on. KiddieRideItem, the coin ride, bounces while anyone rides it
// and gives two bounces when tapped empty; KiddieRideBItem, the spring rider, rocks its one
// rider in a small circle.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class KiddieRideItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(KiddieRideItem, items::BaseItem)

 public:
  enum class State : int32_t { Static = 0, Shake = 1 };

  // Top of a bounce, local units; the lift moves at SPEED units a second.
  static constexpr float UP_Y = 0.1f;
  static constexpr float SPEED = 0.25f;
  // A tap on the empty ride gives this many bounces.
  static constexpr float CLICK_SHAKE_NUM = 2.0f;

  State state = State::Static;
  engine::Ref<engine::Node> sitPoint;
  engine::Ref<engine::Node> spring;
  float sitPointY = 0.0f;
  float frontY = 0.0f;
  float backY = 0.0f;
  float curY = 0.0f;
  bool isUp = true;
  bool isClickShake = false;
  float clickShakeNum = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  bool AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;

  void SetState(int32_t value);
  void CheckState();
  void SetKiddieRideY(float y);
  void SetSpringScaleY(float y);

 private:
  void UpdateBounce(float dt);
};

class KiddieRideBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(KiddieRideBItem, items::BaseItem)

 public:
  enum class State : int32_t { Static = 0, Shake = 1 };

  // Radii of the rocking circle, and its phase speed in radians per second.
  static constexpr float X_VAL = 0.06f;
  static constexpr float Y_VAL = 0.06f;
  static constexpr float SPEED = 3.0f;

  State state = State::Static;
  engine::Ref<engine::Node> sitPoint;
  engine::Ref<engine::Node> spring;
  engine::Ref<engine::Node> backSprite;
  engine::Ref<engine::Node> platformTrans;
  float sitPointX = 0.0f;
  float sitPointY = 0.0f;
  float frontX = 0.0f;
  float frontY = 0.0f;
  float backX = 0.0f;
  float backY = 0.0f;
  float platformX = 0.0f;
  float platformY = 0.0f;
  float animY = 0.0f;
  float animAngle = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  bool CanSit(BaseItem* item) override;
  void ResetState() override;
  bool AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;

  void SetState(int32_t value);
  void CheckState();
  void SetAngle(float a);
  void SetKiddieRideY(float x, float y);
  void SetSpringScaleY(float y);
};

}  // namespace play
