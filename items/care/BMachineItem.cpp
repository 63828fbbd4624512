/*
 * Keeps a list of the character body parts in contact and drives the partner screen from the
 * target, normally the latest of them. Enter and exit contacts edit the list and the target, then
 * CheckDisplayerState passes the target's owner to the screen. Touch down and touch up both empty
 * the list, so contacts don't carry over from one drag to the next.
 */
#include "items/care/BMachineItem.h"

#include <algorithm>

#include "items/care/BMachineDisplayerItem.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/MachineSteps.h"

namespace items::care {

void BMachineItem::OnItemCompTriggerEnter(ColliderData collData) {
  ItemComponentTrigger* trigger = collData.trigger.Get();
  if (!trigger || trigger->type != ItemComponentTrigger::Type::Body || !IsCharacter(trigger->owner.Get())) return;
  const bool known = std::any_of(triggers.begin(), triggers.end(),
                                 [trigger](const engine::Ref<ItemComponentTrigger>& t) { return t.Get() == trigger; });
  // A repeated contact stops here, since another pass through ShowDisplayer could draw a different
  // picture for the same child.
  if (known) return;
  triggers.emplace_back(trigger);
  target = trigger;
  CheckDisplayerState();
}

void BMachineItem::OnItemCompTriggerExit(ColliderData collData) {
  ItemComponentTrigger* trigger = collData.trigger.Get();
  // Parts destroyed since go with it.
  std::erase_if(triggers, [trigger](const engine::Ref<ItemComponentTrigger>& t) { return !t || t.Get() == trigger; });
  // With A then B listed, B leaving makes A the target again; if A leaves first, B stays the
  // target.
  if (!target || target.Get() == trigger) target = triggers.empty() ? nullptr : triggers.back().Get();
  CheckDisplayerState();
}

void BMachineItem::TouchDown(scene::TouchEventData& touchEventData) {
  LinkRopeItem::TouchDown(touchEventData);
  triggers.clear();
  target = nullptr;
}

void BMachineItem::TouchUp(scene::TouchEventData& touchEventData) {
  LinkRopeItem::TouchUp(touchEventData);
  triggers.clear();
  target = nullptr;
  CheckDisplayerState();
}

void BMachineItem::CheckDisplayerState() {
  auto* screen = dynamic_cast<BMachineDisplayerItem*>(GetDisplayer());
  if (!screen) return;
  const ItemComponentTrigger* part = target.Get();
  BaseItem* owner = part ? part->owner.Get() : nullptr;
  // A part whose owner is gone leaves the screen as it stands; it goes dark when there is no part.
  if (owner) {
    screen->ShowDisplayer(owner);
  } else if (!part) {
    screen->ShowDisplayer(nullptr);
  }
}

BaseItem* BMachineItem::GetDisplayer() { return KeepPartner(displayer, core::ItemScriptTypeConst::B_MACHINE_DISPLAYER); }

}  // namespace items::care
