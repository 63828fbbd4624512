#pragma once
// The two door boxes of a two-door cabinet: the first two box colliders of its model, each
// taking in every state the offset and size of a shape child ("OpenLeft", "OpenRight",
// "CloseLeft", "CloseRight").
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace items {

class BaseItem;

struct DoorBoxes {
  engine::Ref<engine::BoxCollider2D> leftDoorBox;
  engine::Ref<engine::BoxCollider2D> rightDoorBox;
  engine::Ref<engine::Node> openLeft;
  engine::Ref<engine::Node> openRight;
  engine::Ref<engine::Node> closeLeft;
  engine::Ref<engine::Node> closeRight;

  // Finds the boxes and shapes of `item`; fewer than two boxes logs `error` and leaves the
  // boxes unset.
  void Find(BaseItem& item, const char* error);
  // Both boxes take their open or closed shapes; nothing for a box or shape that is missing.
  void Take(bool open) const;
};

}  // namespace items
