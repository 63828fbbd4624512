/*
 * Lets the base seat the item, then passes a seated character's hair colour to the hood that is
 * the chair's parent, which forwards it to its console. Every outcome after a successful base
 * attach returns true, whether or not a colour was passed.
 */
#include "items/care/HairMachineChairItem.h"

#include "characters/CharacterItem.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/HairMachineItem.h"

namespace items::care {

bool HairMachineChairItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  // Held across the base call, so the cast below finds null if the item is gone by then.
  engine::Ref<BaseItem> attached(item);
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // A character restored onto the chair leaves the console's colour.
  if (updatePosition) return true;
  BaseItem* parent = parentItem.Get();
  auto* character = dynamic_cast<characters::CharacterItem*>(attached.Get());
  if (!parent || !parent->itemData() || parent->itemData()->scriptType != core::ItemScriptTypeConst::HAIR_MACHINE_B_B ||
      !character || !character->itemData() ||
      character->itemData()->scriptType != core::ItemScriptTypeConst::CHARACTER) {
    return true;
  }
  if (auto* hood = dynamic_cast<HairMachineBBItem*>(parent)) hood->SetHairColor(character->GetHairColor());
  return true;
}

}  // namespace items::care
