#pragma once
// Selectable: the base of the UI controls (button, text field, slider). It tints its target
// graphic by state: normal, pressed (while a press on it is held over it) and disabled (not
// interactable, or a canvas group above forbids interaction). Button: click listeners.
#include <cstdint>

#include "engine/UI.h"
#include "engine/UIEvents.h"

namespace engine::ui {

enum class SelectionTransition : int32_t {
  None = 0,
  ColorTint = 1,
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  ENGINE_COMPONENT(Selectable, Component)

 public:
  Selectable() = default;

  bool GetInteractable() const { return interactable; }
  void SetInteractable(bool value);
  // Interactable itself, enabled on an active node, and allowed by the canvas groups above.
  bool IsInteractable() const;

  // The graphic tinted by state; the node's own graphic when not set.
  Graphic* GetTargetGraphic() const { return targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  SelectionTransition GetTransition() const { return transition; }
  void SetTransition(SelectionTransition value) { transition = value; }
  const Color& GetNormalColor() const { return normalColor; }
  void SetNormalColor(const Color& value) { normalColor = value; }
  const Color& GetPressedColor() const { return pressedColor; }
  void SetPressedColor(const Color& value) { pressedColor = value; }
  const Color& GetDisabledColor() const { return disabledColor; }
  void SetDisabledColor(const Color& value) { disabledColor = value; }

  // Held down by a pointer that is over it now.
  bool IsPressed() const { return pointerDown && pointerInside && IsInteractable(); }
  // Makes this node the EventSystem's selection.
  void Select();

  // Applies the tint of the current state (the UISystem calls it every frame).
  virtual void RefreshVisual();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  SelectionTransition transition = SelectionTransition::ColorTint;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool pointerDown = false;
  bool pointerInside = false;
  bool selected = false;
};

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT_NO_FIELDS(Button, Selectable)

 public:
  Button() = default;

  // Called on a click (press and release over the button) while it is interactable.
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine::ui
