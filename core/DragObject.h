#pragma once
// A UI panel that follows the finger: pressed, it comes to the top of its siblings; dragged,
// it moves by the finger's travel since the press, in its parent's rectangle. The moved
// rectangle is targetObject, its own when none is set.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "engine/UIEvents.h"

namespace core {

class DragObject : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
  ENGINE_COMPONENT(DragObject, engine::Component)

 public:
  void Awake() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;

  // The pointer at the press, in the parent's local space.
  engine::Vector2 Local_Pointer_Position;
  // The target's local position at the press.
  engine::Vector3 Panel_Local_Position;
  engine::Ref<engine::RectTransform> targetObject;
  engine::Ref<engine::RectTransform> parentRectTransform;
  engine::Ref<engine::RectTransform> targetRectTransform;
  // The pointer now, in the parent's local space.
  engine::Vector2 localPointerPosition;
  engine::Vector3 offsetToOriginal;
};

}  // namespace core
