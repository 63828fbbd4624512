/*
 * Switches a towel between three looks depending on what it is attached to. Touching it down
 * brings back the first look, and on release or reset CheckState picks the look from the parent
 * holder. SetState then swaps the visible node, the collision shape and the platform. Only the
 * first look accepts an item on top, and a towel carrying one is refused by holders.
 */
#include "items/home/TowelItem.h"

#include <algorithm>

#include "core/ZPTransform.h"
#include "core/consts/ItemTypeConst.h"
#include "items/framework/DepthSystem.h"

namespace items {

namespace {

// SetState indexes this array with the state's number, so the order must follow the State values.
constexpr const char* LOOKS[] = {"State1", "State2", "State3"};
// The local z of the look's back picture behind the towel.
constexpr float BACK_Z = 0.00001f;

bool IsTowelHolder(const BaseItem* item) {
  const scene::ItemData* kind = item ? item->itemData() : nullptr;
  return kind && kind->type == core::ItemTypeConst::TOWEL_BOX;
}

}  // namespace

bool TowelItem::HoldsItems() const {
  // The list can hold empty references, so its size alone does not tell whether something lies on
  // the towel.
  return std::any_of(childItems.begin(), childItems.end(),
                     [](const engine::Ref<BaseItem>& child) { return child.Get() != nullptr; });
}

void TowelItem::CheckState() {
  BaseItem* holder = parentItem.Get();
  if (!IsTowelHolder(holder)) {
    SetState(State::State1);
    return;
  }
  // A holder with the parameter "2" gives State2; any other text gives State3.
  SetState(holder->itemData()->scriptParams == "2" ? State::State2 : State::State3);
}

void TowelItem::SetState(State val) {
  const int32_t look = static_cast<int32_t>(val);
  // The range test keeps a number outside 0 to 2 from indexing past LOOKS.
  if (val == state || look < 0 || look > 2) return;
  state = val;
  engine::Node* shown = nullptr;
  for (int32_t i = 0; i < 3; ++i) {
    engine::Node* node = model ? model->FindChild(LOOKS[i]) : nullptr;
    if (i == look) shown = node;
    core::ZPTransform::SetObjectActive(node, i == look);
  }
  // Each look has its own "Back" child, so the reference is taken anew at every change.
  back = shown ? shown->FindChild("Back") : nullptr;
  core::ZPTransform::SetLocalZ(back.Get(), BACK_Z);
  TakeColliderShape(shown, true);
  SetPlatformEnabled(state == State::State1);
  // Comes after the local z above, which it replaces when a holder sets the depth.
  if (state != State::State1) UpdateBackDepth();
}

void TowelItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  SetState(State::State1);
}

void TowelItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  CheckState();
}

void TowelItem::ResetState() {
  BaseItem::ResetState();
  CheckState();
}

bool TowelItem::CanPlaceItem(BaseItem* item) {
  // A towel takes one item at a time, and none in its other two looks.
  if (state != State::State1 || HoldsItems()) return false;
  return BaseItem::CanPlaceItem(item);
}

bool TowelItem::CanPlaceOnItem(BaseItem* item) {
  if (HoldsItems() && IsTowelHolder(item)) return false;
  return BaseItem::CanPlaceOnItem(item);
}

void TowelItem::UpdateBackDepth() {
  BaseItem::UpdateBackDepth();
  BaseItem* holder = parentItem.Get();
  engine::Node* backNode = back.Get();
  if (!backNode || !IsTowelHolder(holder) || !holder->depthSystem) return;
  // The back picture is placed from the holder's depth, not the towel's: a holder at z 1 with a
  // backThickness of 0.002 puts it at 1.002 plus BACK_GAP.
  core::ZPTransform::SetZ(backNode, holder->GetPosition().z + holder->depthSystem->backThickness + BACK_GAP);
}

}  // namespace items
