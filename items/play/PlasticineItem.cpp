/*
 * The clay has three model children, and CheckState shows one of them according to the tapped
 * state and the current parent. Nothing remembers whether the clay is placed; it is worked out
 * afresh each time. Handlers that may change either input therefore call the base first and
 * CheckState last.
 */
#include "items/play/PlasticineItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"

namespace play {

void PlasticineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  placeState = FindModelChild("PlaceState");
  state1 = FindModelChild("State1");
  state2 = FindModelChild("State2");
  // A missing record, or a saved value other than 1, gives State1.
  state = data && data->state == static_cast<int32_t>(State::State2) ? State::State2 : State::State1;
  CheckState();
}

void PlasticineItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // The tapped state also flips while the clay is in its mould, but the change is seen only once
  // it leaves.
  state = state == State::State1 ? State::State2 : State::State1;
  CheckState();
}

void PlasticineItem::OnAttachItemComplete(bool updatePosition) {
  BaseItem::OnAttachItemComplete(updatePosition);
  CheckState();
}

void PlasticineItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  CheckState();
}

void PlasticineItem::OnReleaseAttachItem(BaseItem* oldParent) {
  BaseItem::OnReleaseAttachItem(oldParent);
  CheckState();
}

bool PlasticineItem::IsPlaced() const {
  const BaseItem* parent = parentItem.Get();
  const scene::ItemData* parentKind = parent ? parent->itemData() : nullptr;
  const scene::ItemData* own = itemData();
  // Only the parent's first place type counts: a parent that lists A, then B is a mould for clay
  // of type A, not of type B. The empty check must come before front().
  return parentKind && own && !parentKind->canPlaceTypes.empty() && parentKind->canPlaceTypes.front() == own->placeType;
}

void PlasticineItem::CheckState() {
  const bool placed = IsPlaced();
  core::ZPTransform::SetObjectActive(placeState.Get(), placed);
  core::ZPTransform::SetObjectActive(state1.Get(), !placed && state == State::State1);
  core::ZPTransform::SetObjectActive(state2.Get(), !placed && state == State::State2);
  // This choice has to mirror the three switches above, or the collider would take the shape of a
  // hidden child.
  engine::Node* shown = placed ? placeState.Get() : state == State::State1 ? state1.Get() : state2.Get();
  TakeColliderShape(shown, true);
}

void PlasticineItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Only the tapped shape is saved, since being placed follows from the parent.
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace play
