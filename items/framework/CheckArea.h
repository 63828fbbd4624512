#pragma once
// Buttons and screens drawn on an item's model: children on the check-area layer, found under
// the finger by a point query, with "Down" and "Up" looks for a button.
#include "engine/Math.h"
#include "engine/Node.h"

namespace items {

class BaseItem;

// The node of the first check-area collider under `point`; null when there is none.
engine::Node* CheckAreaHit(engine::Vector2 point);
// True when any check-area collider under `point` sits on `node`.
bool CheckAreaHits(engine::Vector2 point, const engine::Node* node);
// Moves the model child `name` of `item` to the check-area layer and returns it (null, with a
// warning, when the model lacks it).
engine::Node* TakeCheckAreaChild(BaseItem& item, const char* name);
// Shows the button's "Down" child and hides "Up" while pressed, the reverse when released.
void SetBtnState(engine::Node* button, bool isDown);

}  // namespace items
