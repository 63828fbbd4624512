/*
 * Passes a newly laid character's face and skin to the machine that holds the bed. AttachItem lets
 * the base attach first, then reads the bed's parent and picks the machine class by script type.
 * With a parent or item of another kind no preview changes, and the attach still counts as done.
 */
#include "items/care/FaceLiftMachineBedItem.h"

#include "characters/CharacterItem.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/FaceLiftMachineItem.h"

namespace items::care {

namespace {
// A template, because the two machine classes are handled separately but offer the same InitFace
// and InitColor calls; a failed cast arrives here as null.
template <class Machine>
void ShowCustomer(Machine* machine, characters::CharacterItem& character) {
  if (!machine) return;
  machine->InitFace(character.GetEyeId(), character.GetNoseId(), character.GetBrowId(), character.GetMouthId(),
                    character.GetFeatureId());
  machine->InitColor(character.GetBodyColor());
}
}  // namespace

bool FaceLiftMachineBedItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType,
                                        bool updatePosition) {
  // Holds the item across the base call, so one destroyed there reads as null below.
  engine::Ref<BaseItem> attached(item);
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // A character restored onto the bed leaves the machine's saved choice.
  if (updatePosition) return true;
  BaseItem* machine = parentItem.Get();
  auto* character = dynamic_cast<characters::CharacterItem*>(attached.Get());
  if (!machine || !machine->itemData() || !character || !character->itemData() ||
      character->itemData()->scriptType != core::ItemScriptTypeConst::CHARACTER) {
    return true;
  }
  switch (machine->itemData()->scriptType) {
    case core::ItemScriptTypeConst::FACE_LIFT_MACHINE:
      ShowCustomer(dynamic_cast<FaceLiftMachineItem*>(machine), *character);
      break;
    case core::ItemScriptTypeConst::FACE_LIFT_MACHINE_B:
      ShowCustomer(dynamic_cast<FaceLiftMachineBItem*>(machine), *character);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace items::care
