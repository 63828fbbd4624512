#pragma once
// The scissors: a hair tool whose blades snip open and shut while they are carried.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Node.h"
#include "items/care/GroomingSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class ScissorItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ScissorItem, BaseItem)

 public:
  // One snip: the blades open to OPEN_ANGLE degrees in SNIP_TIME / 2 and shut in as long.
  static constexpr float OPEN_ANGLE = 20.0f;
  static constexpr float SNIP_TIME = 0.4f;

  // ---- fields, in order ----
  HeadContact head;
  bool playAnim = false;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> leftScissor;
  engine::Ref<engine::Node> rightScissor;
  std::vector<int32_t> hairIds;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  int32_t GetRandomId(int32_t id) const;
  // The left blade turns to +angle about z, the right one to -angle.
  void SetScissorAngle(float angle);
};

}  // namespace items::care
