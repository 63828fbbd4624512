/*
 * Turns pointer events into pressed and inside flags and derives the target graphic's tint from
 * them. Handlers update their flag before calling RefreshVisual, which rereads the whole state, so
 * the order of events does not matter to the tint. Clicks are gated separately, by interactability
 * alone.
 */
#include "engine/UIButton.h"

#include "engine/Node.h"

namespace engine::ui {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable);
  t.Field("targetGraphic", &Selectable::targetGraphic);
  t.Field("transition", &Selectable::transition);
  t.Field("normalColor", &Selectable::normalColor);
  t.Field("pressedColor", &Selectable::pressedColor);
  t.Field("disabledColor", &Selectable::disabledColor);
}

void Selectable::Awake() {
  if (!GetNode()->GetComponent<RectTransform>()) GetNode()->AddComponent<RectTransform>();
  // Fills only an empty reference, so a graphic assigned earlier is kept.
  if (!targetGraphic) targetGraphic = GetNode()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshVisual(); }

// Forgets any held press, so re-enabling does not show it as pressed; white is the neutral tint
// because tints multiply.
void Selectable::OnDisable() {
  pointerDown = false;
  pointerInside = false;
  if (Graphic* g = targetGraphic.Get(); g && transition == SelectionTransition::ColorTint) g->SetTint(Color::White());
}

void Selectable::SetInteractable(bool value) {
  interactable = value;
  RefreshVisual();
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroupsAllowInteraction(GetNode());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Nothing here tints the old graphic after the switch, so it would otherwise keep its last state
  // colour.
  if (Graphic* old = targetGraphic.Get(); old && old != graphic) old->SetTint(Color::White());
  targetGraphic = graphic;
  RefreshVisual();
}

void Selectable::RefreshVisual() {
  Graphic* g = targetGraphic.Get();
  if (!g || transition != SelectionTransition::ColorTint) return;
  if (!IsInteractable()) {
    g->SetTint(disabledColor);
  } else if (IsPressed()) {
    g->SetTint(pressedColor);
  } else {
    g->SetTint(normalColor);
  }
}

void Selectable::Select() {
  if (IsInteractable()) EventSystem::SetSelectedGameObject(GetNode());
}

void Selectable::OnPointerDown(PointerEventData&) {
  // A refused press leaves pointerDown false, so becoming interactable mid-hold does not show as
  // pressed.
  if (!IsInteractable()) return;
  pointerDown = true;
  Select();
  RefreshVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown = false;
  RefreshVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside = true;
  RefreshVisual();
}

// Keeps pointerDown, so sliding back in while still holding shows the pressed colour again.
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside = false;
  RefreshVisual();
}

void Selectable::OnSelect(BaseEventData&) { selected = true; }

void Selectable::OnDeselect(BaseEventData&) { selected = false; }

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine::ui
