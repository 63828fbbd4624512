#pragma once
// The corded hair dryer: blows like the free one, and springs back to its holder when let go
// unless a character holds it.
#include <memory>

#include "engine/Collider2D.h"
#include "items/framework/LinkRopeItem.h"

namespace items::care {

class RopeHairDryerItem : public LinkRopeItem {
  ENGINE_COMPONENT_NO_FIELDS(RopeHairDryerItem, LinkRopeItem)

 public:
  // ---- fields, in order ----
  engine::Ref<engine::Collider2D> targetObject;
  engine::Ref<BaseItem> targetItem;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // ---- own operations ----
  void CheckHitItem();
  void PlayBlowHairAnim();
  void StopBlowHairAnim();
};

}  // namespace items::care
