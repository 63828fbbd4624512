/*
 * Derives the chair's folded state from its current parent whenever it is attached or released.
 * CheckState makes the choice, SetState swaps the two model nodes and the collider shape, and
 * CanSit reads the result.
 */
#include "items/home/FlodingChairItem.h"

#include <algorithm>

namespace items {

bool FlodingChairItem::CanSit(BaseItem* item) { return state != State::Close && BaseItem::CanSit(item); }

void FlodingChairItem::OnAttachItemComplete(bool updatePosition) {
  BaseItem::OnAttachItemComplete(updatePosition);
  CheckState();
}

void FlodingChairItem::OnReleaseAttachItem(BaseItem* oldParent) {
  BaseItem::OnReleaseAttachItem(oldParent);
  CheckState();
}

void FlodingChairItem::CheckState() {
  const BaseItem* parent = parentItem.Get();
  const scene::ItemData* holder = parent ? parent->itemData() : nullptr;
  const scene::ItemData* own = itemData();
  // Holders that take anything (6666) or any placed item (0) leave it unfolded.
  const bool madeForIt = holder && own &&
                         std::find(holder->canPlaceTypes.begin(), holder->canPlaceTypes.end(), own->placeType) !=
                             holder->canPlaceTypes.end();
  // A chair of place type 12 folds in a holder listing 3 and 12; with no parent, or without data
  // on either side, it unfolds.
  SetState(madeForIt ? State::Close : State::Open);
}

void FlodingChairItem::SetState(State val) {
  // A chair starts Open, so a first check that finds no matching holder leaves the model
  // untouched.
  if (val == state) return;
  state = val;
  engine::Node* open = model ? model->FindChild("Open") : nullptr;
  engine::Node* close = model ? model->FindChild("Close") : nullptr;
  if (!open || !close) return;
  const bool folded = val == State::Close;
  open->SetActive(!folded);
  close->SetActive(folded);
  TakeColliderShape(folded ? close : open, true);
}

}  // namespace items
