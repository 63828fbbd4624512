#pragma once
// A test card: let go over an eye machine's box that takes its place type, it clears the box
// and falls onto the box's place point.
#include "items/framework/BaseItem.h"

namespace items::care {

class EyeTestToolItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(EyeTestToolItem, BaseItem)

 public:
  // ---- overrides, in slot order ----
  // True when the card placed itself on a box.
  bool ScriptCheckCollsStart() override;
};

}  // namespace items::care
