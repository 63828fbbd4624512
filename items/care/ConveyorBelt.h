#pragma once
// The belt of the conveyor makers: the lines under "Conveyor" in the item's back mask move
// along it, re-entering at the start, and carry the machine's child items towards its end.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class ConveyorBelt {
 public:
  // The share of a belt length run per second.
  static constexpr float SPEED = 0.25f;

  // Reads the lines; a belt of fewer than two lines is logged and stands still.
  void Init(const BaseItem& item);
  // A new run: nothing carried yet.
  void Start() { lastX = 0.0f; }
  // Draws the belt at `progress` (0..1 of a length) and carries the owner's children by the
  // step since the last frame, none beyond local x `maxChildX`.
  void Step(BaseItem& owner, float progress, float maxChildX);

  std::vector<engine::Ref<engine::Node>> lines;
  float startX = 0.0f;
  float endX = 0.0f;
  float lengthX = 0.0f;
  float perX = 0.0f;
  float tempNewX = 0.0f;
  float lastX = 0.0f;
  float moveX = 0.0f;
  float difX = 0.0f;
};

}  // namespace items::care
