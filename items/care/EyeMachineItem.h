#pragma once
// The eye machine: it knows the character and the cards on its box and has the eye screen
// show the last card's picture while a character is there.
#include <vector>

#include "items/care/EyeMachineDisplayerItem.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class EyeMachineItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(EyeMachineItem, BaseItem)

 public:
  // ---- fields, in order ----
  engine::Ref<EyeMachineDisplayerItem> displayer;
  engine::Ref<BaseItem> targetCharacter;
  // Cards on the box, in the order they came.
  std::vector<engine::Ref<BaseItem>> eyeTestTools;

  void SetTargetCharacter(BaseItem* item);
  void AddEyeTestTool(BaseItem* item);
  void RemoveEyeTestTool(BaseItem* item);
  // With a character, the screen shows the last card's picture with new targets; without
  // one, no picture.
  void CheckDisplayer();
};

// The picture a card's script parameters name: the first of exactly three pieces read as a
// whole number; 0 for anything else.
int32_t EyeCardImageId(const std::string& scriptParams);

}  // namespace items::care
