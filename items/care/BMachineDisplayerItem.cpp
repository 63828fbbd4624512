/*
 * Switches the "Displayer" node on for an item and off for none, then leaves one of its child
 * pictures active.
 */
#include "items/care/BMachineDisplayerItem.h"

#include "characters/CharacterItem.h"
#include "core/ZPTransform.h"
#include "items/care/MachineSteps.h"

namespace items::care {

void BMachineDisplayerItem::ShowDisplayer(BaseItem* item) {
  engine::Node* screen = FindModelChild("Displayer");
  if (!screen) return;
  if (!item) {
    screen->SetActive(false);
    return;
  }
  screen->SetActive(true);
  const auto* child = dynamic_cast<const characters::CharacterItem*>(item);
  const int32_t tops = child ? child->GetTopsId() : 0;
  // An item that isn't a CharacterItem counts as tops 0 and gets picture 2; tops 7 gets 0 or 1,
  // drawn again on each call.
  const int32_t shown = tops >= TOPS_MIN && tops <= TOPS_MAX ? RandomInclusive(0, 1) : 2;
  for (int32_t i = 0; i < screen->GetChildCount(); ++i) core::ZPTransform::SetObjectActive(screen->GetChild(i), i == shown);
}

}  // namespace items::care
