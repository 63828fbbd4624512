/*
 * Turns an empty cup into a full one when it touches popcorn. The trigger handler requests the
 * piece's removal and sets the state, which in turn decides whether the cup can be eaten, whether
 * it accepts items and what is saved.
 */
#include "items/home/PopcornCupItem.h"

#include <nlohmann/json.hpp>

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/consts/AttributeName.h"
#include "core/consts/ItemTypeConst.h"
#include "items/home/CarriedItems.h"

namespace items {

void PopcornCupItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // Any saved number other than Full's 1, for instance 5, counts as empty.
  SetState(archiveData && archiveData->state == static_cast<int32_t>(State::Full) ? State::Full : State::Empty);
}

void PopcornCupItem::SetState(State val) {
  if (val == state) return;
  state = val;
  if (model) {
    if (engine::Node* popcorn = FindModelChild("Popcorn")) popcorn->SetActive(val == State::Full);
  }
}

void PopcornCupItem::OnItemTriggerEnter(ColliderData collData) {
  BaseItem::OnItemTriggerEnter(collData);
  BaseItem* touched = collData.item.Get();
  // The archive record is required because the piece is removed by its index.
  if (state != State::Empty || CarriesItems(*this) || !touched || !touched->archiveData) return;
  if (!touched->itemData() || touched->itemData()->type != core::ItemTypeConst::POPCORN) return;
  core::GlobalEventSystem::Fire(
      core::BaseEvent(core::GameEvent::REMOVE_ITEM, core::EventValue(touched->archiveData->index)));
  // Being full now makes the test above reject further pieces, so one cup takes one piece.
  SetState(State::Full);
}

bool PopcornCupItem::CanEat() { return state == State::Full; }

bool PopcornCupItem::CanPlaceItem(BaseItem* item) {
  if (state == State::Full) return false;
  return BaseItem::CanPlaceItem(item);
}

void PopcornCupItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // An empty cup adds no state of its own; Init reads anything but Full as empty.
  if (state == State::Full) obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
