#pragma once
// A suit of armour a character is seated into: once the character has settled, its body
// and hair are hidden so that the suit takes their place; taken out, they show again.
#include <memory>

#include "characters/CharacterItem.h"
#include "items/framework/BaseItem.h"

namespace play {

class ArmourItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ArmourItem, items::BaseItem)

 public:
  // Seated and still moving in: its body is hidden once the move ends.
  engine::Ref<characters::CharacterItem> characterItem;

  void LateUpdate() override;
  bool CanSit(BaseItem* item) override;
  bool AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
};

}  // namespace play
