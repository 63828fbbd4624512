/*
 * Keeps one open-or-closed state that decides which lid picture shows, which tap sound plays and
 * whether a dropped item is swallowed; Init restores it from the archive and PackData writes it
 * back.
 */
#include "items/home/TrashcanBItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "items/play/PlayItemSupport.h"

namespace items {

void TrashcanBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  destoryPoint = FindModelChild("DestroyPoint");
  open = FindModelChild("Open");
  close = FindModelChild("Close");
  SetState(static_cast<State>(archiveData->state));
}

void TrashcanBItem::SetState(State val) {
  // An unchanged state returns before the pictures are touched, so a bin loaded as Close keeps the
  // visibility its model came with.
  if (val == state) return;
  state = val;
  core::ZPTransform::SetObjectActive(open.Get(), state == State::Open);
  core::ZPTransform::SetObjectActive(close.Get(), state == State::Close);
}

void TrashcanBItem::PlayQuicklyClickSound() {
  const scene::ItemData* kind = itemData();
  if (!kind || kind->quicklyClickSound.size() != 2) return;
  play::PlaySound(kind->quicklyClickSound[state == State::Close ? 0 : 1]);
}

void TrashcanBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  // The base tap runs before the flip, while `state` is still the one being left;
  // PlayQuicklyClickSound picks its entry by that old state.
  BaseItem::QuicklyTouch(touchEventData);
  SetState(state == State::Open ? State::Close : State::Open);
}

bool TrashcanBItem::CanDestroyItem(BaseItem* item) {
  // With the mouth at y 1.5, an item at 1.5 is taken and one at 1.4 is not.
  return item && state == State::Open && item->GetPosition().y >= GetDestroyPoint()->GetPosition().y;
}

engine::Node* TrashcanBItem::GetDestroyPoint() {
  if (engine::Node* point = destoryPoint.Get()) return point;
  return BaseItem::GetDestroyPoint();
}

void TrashcanBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
