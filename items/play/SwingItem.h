#pragma once
// Two playground swings. SwingItem swings while someone sits on it and swings down in steps
// when the last sitter leaves; SwingBItem swings its child "Swing" without end.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class SwingItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SwingItem, items::BaseItem)

 public:
  // Full amplitude in degrees, and the phase speed at full amplitude in radians per second.
  static constexpr float SHAKE_ANGLE = 5.0f;
  static constexpr float SPEED = 1.5f;

  bool isShake = false;
  bool isContinueShake = false;
  float curVal = 0.0f;
  float curSinVal = 0.0f;
  int32_t nextIndex = 0;
  int32_t stopAnimStage = 0;
  float shakeAngle = 0.0f;
  engine::Ref<engine::Node> swing;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  bool AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
  // "SitPoint" under "Swing": sitters ride the seat.
  engine::Node* GetSitPoint() override;

 private:
  void UpdateSwing(float dt);
};

class SwingBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SwingBItem, items::BaseItem)

 public:
  static constexpr float SHAKE_ANGLE = 25.0f;
  static constexpr float SPEED = 2.0f;

  float curSinVal = 0.0f;
  engine::Ref<engine::Node> swing;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
};

}  // namespace play
