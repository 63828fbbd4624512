/*
 * Decides when a board may be put down, when it may carry items and, for SurfboardBItem, which of
 * two looks it shows. The plain board puts its own conditions in front of the base check or
 * replaces it. SurfboardBItem looks at its parent and children again after the base has handled an
 * attach or a release, and SetState then acts only on a real change.
 */
#include "items/play/SurfboardItem.h"

#include <optional>

#include "core/consts/PlaceTypeConst.h"
#include "engine/Collider2D.h"
#include "scene/ItemData.h"

namespace play {

namespace {
// The first place type the item accepts; none without a kind or a list.
std::optional<int32_t> FirstPlaceType(items::BaseItem* item) {
  const scene::ItemData* data = item ? item->itemData() : nullptr;
  if (!data || data->canPlaceTypes.empty()) return std::nullopt;
  return data->canPlaceTypes.front();
}
}  // namespace

// ---- SurfboardItem ----

bool SurfboardItem::CanPlaceOnItem(BaseItem* item) {
  // An empty optional differs from ALL, so a loaded board is also refused by a parent that lists
  // no place types.
  if (!childItems.empty() && FirstPlaceType(item) != core::PlaceTypeConst::ALL) return false;
  return BaseItem::CanPlaceOnItem(item);
}

// Only a board lying flat takes items.
bool SurfboardItem::CanAttatchItem() { return GetRotation().z == 0.0f; }

// ---- SurfboardBItem ----

void SurfboardBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  SurfboardItem::Init(std::move(data));
  normalState = FindModelChild("NormalState");
  placeState = FindModelChild("PlaceState");
}

// In the stand the platforms are off, so nothing is taken there even when the board lies flat.
bool SurfboardBItem::CanAttatchItem() { return state != State::Place && SurfboardItem::CanAttatchItem(); }

void SurfboardBItem::OnAttachItemComplete(bool updatePosition) {
  SurfboardItem::OnAttachItemComplete(updatePosition);
  CheckStand();
}

void SurfboardBItem::OnReleaseAttachItem(BaseItem* oldParent) {
  SurfboardItem::OnReleaseAttachItem(oldParent);
  CheckStand();
}

void SurfboardBItem::CheckStand() {
  const scene::ItemData* data = itemData();
  // Only the front of the parent's list counts: with a list of 4 and 7, a board of place type 7
  // stays Normal. A parent without a list never matches either.
  const bool inStand = childItems.empty() && parentItem && data &&
                       FirstPlaceType(parentItem.Get()) == data->placeType;
  SetState(static_cast<int32_t>(inStand ? State::Place : State::Normal));
}

void SurfboardBItem::SetState(int32_t value) {
  const auto to = static_cast<State>(value);
  // A first call with Normal changes nothing, so the model's looks stay as they were built until
  // the board first enters a stand.
  if (to == state) return;
  state = to;
  if (state == State::Place) {
    if (normalState) normalState->SetActive(false);
    if (placeState) placeState->SetActive(true);
    TakeColliderShape(placeState.Get(), true);
    SetPlatformEnabled(false);
  } else {
    if (normalState) normalState->SetActive(true);
    if (placeState) placeState->SetActive(false);
    // The outline keeps the offset it had.
    auto* shape = normalState ? normalState->GetComponent<engine::BoxCollider2D>() : nullptr;
    // Without a box collider on the normal look, the outline stays as the stand left it, though
    // the platforms still come back.
    if (shape && coll) coll->SetSize(shape->GetSize());
    SetPlatformEnabled(true);
  }
}

}  // namespace play
