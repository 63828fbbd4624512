#include "items/care/BreathingMaskItem.h"

#include "characters/CharacterItem.h"
#include "core/AudioManager.h"
#include "core/consts/AudioConst.h"

namespace items::care {

void BreathingMaskItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

void BreathingMaskItem::OnAttachItemComplete(bool updatePosition) {
  BaseItem::OnAttachItemComplete(updatePosition);
  // A restore attaches with the position update; the player's drop does not.
  if (!updatePosition && dynamic_cast<characters::CharacterItem*>(parentItem.Get())) {
    core::AudioManager::Instance().PlaySound(core::AudioConst::BREATHING_MACHINE, 0);
  }
}

}  // namespace items::care
