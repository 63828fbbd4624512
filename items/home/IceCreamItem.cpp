/*
 * Moves a cone from Empty to Full, on touching the machine or from the archive. Both paths go
 * through SetState, which swaps the visible sprite and the collider, and the state then decides
 * what may be placed and what is saved.
 */
#include "items/home/IceCreamItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/ItemTypeConst.h"
#include "items/home/CarriedItems.h"

namespace items {

void IceCreamItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  iceCream = FindModelChild("IceCream");
  SetState(archiveData && archiveData->state == static_cast<int32_t>(State::Full) ? State::Full : State::Empty);
}

void IceCreamItem::SetState(State val) {
  // A cone loaded empty already has this state, so its model stays as authored.
  if (val == state) return;
  state = val;
  if (engine::SpriteRenderer* own = model ? model->GetComponent<engine::SpriteRenderer>() : nullptr) {
    own->SetEnabled(val == State::Empty);
  }
  engine::Node* scoop = iceCream.Get();
  if (!scoop) return;
  scoop->SetActive(val == State::Full);
  // The scoop is activated before its collider shape is taken.
  if (val == State::Full) TakeColliderShape(scoop, true);
}

void IceCreamItem::OnItemTriggerEnter(ColliderData collData) {
  BaseItem::OnItemTriggerEnter(collData);
  const BaseItem* touched = collData.item.Get();
  // A cone that carries something takes no scoop.
  if (state != State::Empty || CarriesItems(*this) || !touched || !touched->itemData()) return;
  if (touched->itemData()->type == core::ItemTypeConst::ICE_CREAM_MAKER) SetState(State::Full);
}

bool IceCreamItem::CanPlaceItem(BaseItem* item) {
  if (state == State::Full) return false;
  return BaseItem::CanPlaceItem(item);
}

void IceCreamItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Written only when full; Init reads any value other than 1 as Empty.
  if (state == State::Full) obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
