/*
 * Ties the line end's attachment to the treatment. Completing an attachment to a character raises
 * attachToCharacter and, if the home item hangs on a stand, cures the character and stores that
 * stand; LateUpdate then feeds it the drain until release lowers the flag. Drops that do not end
 * on a character send the line end back to its place.
 */
#include "items/care/InfusionBraceletItem.h"

#include "characters/CharacterItem.h"
#include "core/AudioManager.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Time.h"
#include "items/care/InfusionSupportItem.h"
#include "items/care/MachineSteps.h"
#include "scene/Scene.h"

namespace items::care {

void InfusionBraceletItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { HadRopeItem::Init(std::move(data)); }

void InfusionBraceletItem::LateUpdate() {
  BaseItem::LateUpdate();
  UpdatePutBackAnim();
  if (!attachToCharacter) return;
  // The stand passes this to its bag, which takes half: 0.1 per second costs 0.05 of the level, so
  // a full bag lasts about 20 seconds.
  if (InfusionSupportItem* stand = support.Get()) stand->MinusBagFill(engine::Time::GetDeltaTime() * DRAIN_PER_SECOND);
}

void InfusionBraceletItem::ResetState() {
  HadRopeItem::ResetState();
  InitPlaceItem();
}

void InfusionBraceletItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<InfusionBraceletItem> self(this);
  HadRopeItem::TouchUp(touchEventData);
  if (!self) return;
  // The base has already settled the drop, so the parent now tells where the line end landed.
  if (dynamic_cast<characters::CharacterItem*>(parentItem.Get())) {
    needBack = false;
  } else {
    PutBackPlaceItem();
  }
}

void InfusionBraceletItem::CheckColls() {
  // Not attachable, the drop puts it nowhere.
  if (canAttach) HadRopeItem::CheckColls();
}

void InfusionBraceletItem::OnAttachItemComplete(bool updatePosition) {
  HadRopeItem::OnAttachItemComplete(updatePosition);
  auto* character = dynamic_cast<characters::CharacterItem*>(parentItem.Get());
  if (!character) return;
  attachToCharacter = true;
  // A restore attaches it before its home is known.
  const scene::ItemData* kind = itemData();
  BaseItem* home = placeItem ? placeItem.Get() : (kind ? scene::Scene::Instance().GetItemById(kind->scriptParams) : nullptr);
  BaseItem* hangsOn = home ? home->parentItem.Get() : nullptr;
  if (!HasScriptType(hangsOn, core::ItemScriptTypeConst::INFUSION_SUPPORT)) return;
  character->Cure();
  support = dynamic_cast<InfusionSupportItem*>(hangsOn);
  core::AudioManager::Instance().PlaySound(core::AudioConst::EMBED, 0);
}

void InfusionBraceletItem::OnReleaseAttachItem(BaseItem* oldParent) {
  HadRopeItem::OnReleaseAttachItem(oldParent);
  // `support` stays set, so this flag alone ends the drain.
  attachToCharacter = false;
}

void InfusionBraceletItem::SetCanAttach(bool val) {
  canAttach = val;
  // CheckColls reads canAttach only at a drop, so a line end already on a character has to be sent
  // back here.
  if (!val && dynamic_cast<characters::CharacterItem*>(parentItem.Get())) PutBackPlaceItem();
}

}  // namespace items::care
