/*
 * Passes head contacts to the shared wait in head and runs the razor's frame. UpdateRazor takes
 * its state as arguments, so the corded razor, which has another base class, runs the same frame.
 */
#include "items/care/RazorItem.h"

#include "engine/Time.h"

namespace items::care {

void UpdateRazor(HeadContact& head, engine::Node* model, const engine::Vector3& originalPos, bool isDrag) {
  if (characters::CharacterItem* character = head.Step(engine::Time::GetDeltaTime())) ShaveHair(*character);
  if (isDrag) ShakeModel(model, originalPos, RAZOR_SHAKE);
}

void RazorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // Read before any shaking, since TouchUp hands this place to RestModel; without a model it keeps
  // its default.
  if (engine::Node* m = model.Get()) originalPos = m->GetLocalPosition();
}

void RazorItem::LateUpdate() {
  BaseItem::LateUpdate();
  UpdateRazor(head, model.Get(), originalPos, isDrag);
}

void RazorItem::OnItemCompTriggerEnter(ColliderData collData) {
  BaseItem::OnItemCompTriggerEnter(collData);
  head.Enter(collData);
}

void RazorItem::OnItemCompTriggerExit(ColliderData collData) {
  BaseItem::OnItemCompTriggerExit(collData);
  head.Exit(collData);
}

void RazorItem::TouchUp(scene::TouchEventData& touchEventData) {
  head.Drop();
  RestModel(model.Get(), originalPos);
  BaseItem::TouchUp(touchEventData);
}

}  // namespace items::care
