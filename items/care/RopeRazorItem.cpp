/*
 * Joins the cord's behaviour of LinkRopeItem to the plain razor's frame, UpdateRazor, with its own
 * contact state and rest place.
 */
#include "items/care/RopeRazorItem.h"

#include "items/care/RazorItem.h"

namespace items::care {

void RopeRazorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  LinkRopeItem::Init(std::move(data));
  if (engine::Node* m = model.Get()) originalPos = m->GetLocalPosition();
}

void RopeRazorItem::LateUpdate() {
  LinkRopeItem::LateUpdate();
  UpdateRazor(head, model.Get(), originalPos, isDrag);
}

void RopeRazorItem::OnItemCompTriggerEnter(ColliderData collData) {
  LinkRopeItem::OnItemCompTriggerEnter(collData);
  head.Enter(collData);
}

void RopeRazorItem::OnItemCompTriggerExit(ColliderData collData) {
  LinkRopeItem::OnItemCompTriggerExit(collData);
  head.Exit(collData);
}

void RopeRazorItem::TouchUp(scene::TouchEventData& touchEventData) {
  // The head wait ends and the model is rested before the cord's release, which may move the item.
  head.Drop();
  RestModel(model.Get(), originalPos);
  LinkRopeItem::TouchUp(touchEventData);
}

}  // namespace items::care
