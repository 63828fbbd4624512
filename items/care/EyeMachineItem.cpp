/*
 * Keeps the eye screen in step with the character and the cards reported to the machine. Setting
 * the character, adding a card and removing one change the shared state and then call
 * CheckDisplayer, which works the screen out afresh, so these calls may come in any order. A null
 * card is ignored.
 */
#include "items/care/EyeMachineItem.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/MachineSteps.h"

namespace items::care {

int32_t EyeCardImageId(const std::string& scriptParams) {
  // Two commas make three pieces: "7,1,2" gives 7, while "7,1" has one comma and gives 0.
  if (std::count(scriptParams.begin(), scriptParams.end(), ',') != 2) return 0;
  return ParseWholeNumber(std::string_view(scriptParams).substr(0, scriptParams.find(','))).value_or(0);
}

void EyeMachineItem::SetTargetCharacter(BaseItem* item) {
  targetCharacter = item;
  CheckDisplayer();
}

void EyeMachineItem::AddEyeTestTool(BaseItem* item) {
  if (!item) return;
  const bool known = std::any_of(eyeTestTools.begin(), eyeTestTools.end(),
                                 [item](const engine::Ref<BaseItem>& t) { return t.Get() == item; });
  if (!known) eyeTestTools.emplace_back(item);
  CheckDisplayer();
}

void EyeMachineItem::RemoveEyeTestTool(BaseItem* item) {
  std::erase_if(eyeTestTools, [item](const engine::Ref<BaseItem>& t) { return t.Get() == item; });
  CheckDisplayer();
}

void EyeMachineItem::CheckDisplayer() {
  EyeMachineDisplayerItem* screen = KeepPartner(displayer, core::ItemScriptTypeConst::EYE_MACHINE_DISPLAYER);
  if (!screen) return;
  if (!targetCharacter) {
    screen->SetDisplayerActive(false);
    return;
  }
  int32_t id = 0;
  // The list keeps arrival order, so taking away the newest card brings back the one before it;
  // with no card the id stays 0.
  const BaseItem* last = eyeTestTools.empty() ? nullptr : eyeTestTools.back().Get();
  if (const scene::ItemData* kind = last ? last->itemData() : nullptr) id = EyeCardImageId(kind->scriptParams);
  screen->SetImageId(id);
  screen->SetDisplayerActive(true);
}

}  // namespace items::care
