#pragma once
// The cat teaser wand: its ball swings from side to side while the wand is carried and
// comes back to rest when it is let go.
#include <memory>

#include "engine/Node.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class CatTeaserItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CatTeaserItem, BaseItem)

 public:
  // ---- fields, in order ----
  float leftAngle = 30.0f;
  float rightAngle = -30.0f;
  // Degrees per second.
  float speed = 180.0f;
  engine::Ref<engine::Node> ball;
  float ballAngle = -30.0f;
  bool isMoveRight = false;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
};

}  // namespace items::care
