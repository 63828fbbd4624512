/*
 * Switches the mask between its folded sprite and its "DragModel" child: a touch shows it worn at
 * once, while release and a state reset choose the look from the parent item.
 */
#include "items/care/FaceMaskItem.h"

#include "characters/CharacterItem.h"
#include "engine/SpriteRenderer.h"

namespace items::care {

void FaceMaskItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  SetState(State::State2);
}

void FaceMaskItem::ResetState() {
  BaseItem::ResetState();
  CheckState();
}

void FaceMaskItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  CheckState();
}

void FaceMaskItem::CheckState() {
  const bool worn = dynamic_cast<characters::CharacterItem*>(parentItem.Get()) != nullptr;
  SetState(worn ? State::State2 : State::State1);
}

void FaceMaskItem::SetState(State value) {
  // An unchanged value returns before the model is touched, so until the first real change the
  // model keeps the look it was loaded with.
  if (value == state) return;
  state = value;
  engine::Node* m = model.Get();
  if (!m) return;
  const bool worn = value == State::State2;
  if (auto* renderer = m->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(!worn);
  if (engine::Node* dragModel = m->FindChild("DragModel")) dragModel->SetActive(worn);
}

}  // namespace items::care
