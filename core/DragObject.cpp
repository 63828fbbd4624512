/*
 * Turns pointer events into a panel position by comparing two points in the parent's local space:
 * the one stored at the press and the one under the pointer now. Awake resolves the target and its
 * parent, OnPointerDown records the starting pair, and OnDrag adds the travel to it, so a drag
 * relies on the press before it.
 */
#include "core/DragObject.h"

#include "engine/Camera.h"
#include "engine/Node.h"

namespace core {

void DragObject::Reflect(engine::TypeBuilder<DragObject>& t) { t.Field("targetObject", &DragObject::targetObject); }

void DragObject::Awake() {
  if (!targetObject) targetObject = GetNode()->GetComponent<engine::RectTransform>();
  targetRectTransform = targetObject;
  engine::RectTransform* target = targetObject.Get();
  engine::Node* parent = target ? target->GetNode()->GetParent() : nullptr;
  // A target without a parent leaves this null, and both pointer handlers then return without
  // doing anything.
  parentRectTransform = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
}

void DragObject::OnPointerDown(engine::PointerEventData& eventData) {
  engine::RectTransform* target = targetRectTransform.Get();
  engine::RectTransform* parent = parentRectTransform.Get();
  if (!target || !parent) return;
  Panel_Local_Position = target->GetNode()->GetLocalPosition();
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, eventData.position,
                                                                   eventData.pressEventCamera.Get(),
                                                                   Local_Pointer_Position);
  target->GetNode()->SetAsLastSibling();
}

void DragObject::OnDrag(engine::PointerEventData& eventData) {
  engine::RectTransform* target = targetRectTransform.Get();
  engine::RectTransform* parent = parentRectTransform.Get();
  if (!target || !parent) return;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, eventData.position,
                                                                        eventData.pressEventCamera.Get(),
                                                                        localPointerPosition)) {
    return;
  }
  // Measured from the press, not from the previous drag event, so errors do not add up: pressed at
  // (10, 5) with the pointer now at (14, 2), the offset is (4, -3).
  offsetToOriginal = engine::Vector3(localPointerPosition - Local_Pointer_Position);
  target->GetNode()->SetLocalPosition(Panel_Local_Position + offsetToOriginal);
}

}  // namespace core
