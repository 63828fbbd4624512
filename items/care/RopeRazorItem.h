#pragma once
// The corded razor: a razor on a cord from its home, which it springs back to when let go
// unless a character holds it.
#include <memory>

#include "engine/Math.h"
#include "items/care/GroomingSteps.h"
#include "items/framework/LinkRopeItem.h"

namespace items::care {

class RopeRazorItem : public LinkRopeItem {
  ENGINE_COMPONENT_NO_FIELDS(RopeRazorItem, LinkRopeItem)

 public:
  // ---- fields, in order ----
  HeadContact head;
  engine::Vector3 originalPos;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
};

}  // namespace items::care
