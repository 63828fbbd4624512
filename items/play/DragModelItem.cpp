/*
 * Changes an item's look at touch down and undoes it at touch up, in both cases before the base
 * handling runs. HeldLook decides whether the change applies. The first class swaps sprite and
 * position on the model itself and so needs the originals that Init stored; the second just
 * toggles a child node.
 */
#include "items/play/DragModelItem.h"

#include "engine/SpriteRenderer.h"

namespace play {

namespace {

// The held look applies to a draggable kind that carries nothing; its node is the model's
// child "DragModel".
engine::Node* HeldLook(const items::BaseItem& item) {
  const scene::ItemData* data = item.itemData();
  // An item with children keeps its normal look, as does one without data or a model.
  if (!data || !data->canDrag || !item.childItems.empty() || !item.model) return nullptr;
  return item.model->FindChild("DragModel");
}

bool CanDrag(const items::BaseItem& item) { return item.itemData() && item.itemData()->canDrag; }

}  // namespace

// ---- DragModelItem ----

void DragModelItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // A later Init leaves the stored look alone, so it can't take a sprite or position changed by a
  // touch for the original.
  if (hasOriginal || !model) return;
  hasOriginal = true;
  if (auto* renderer = model->GetComponent<engine::SpriteRenderer>()) originalSprite = renderer->GetSprite();
  originalPosition = model->GetLocalPosition();
}

void DragModelItem::TouchDown(scene::TouchEventData& touchEventData) {
  if (engine::Node* look = HeldLook(*this)) {
    auto* renderer = model->GetComponent<engine::SpriteRenderer>();
    auto* lookRenderer = look->GetComponent<engine::SpriteRenderer>();
    if (renderer && lookRenderer) renderer->SetSprite(lookRenderer->GetSprite());
    model->SetLocalPosition(model->GetLocalPosition() + look->GetLocalPosition());
  }
  BaseItem::TouchDown(touchEventData);
}

void DragModelItem::TouchUp(scene::TouchEventData& touchEventData) {
  // Tests canDrag alone, not HeldLook: an item that gained a child while held would otherwise keep
  // the held look. If nothing was swapped, this just writes the original look back.
  if (CanDrag(*this) && model) {
    if (auto* renderer = model->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(originalSprite);
    model->SetLocalPosition(originalPosition);
  }
  BaseItem::TouchUp(touchEventData);
}

// ---- DragModelBItem ----

void DragModelBItem::TouchDown(scene::TouchEventData& touchEventData) {
  if (engine::Node* look = HeldLook(*this)) look->SetActive(true);
  BaseItem::TouchDown(touchEventData);
}

void DragModelBItem::TouchUp(scene::TouchEventData& touchEventData) {
  if (CanDrag(*this) && model) {
    // Found again without the test for children, so the node goes off even if the item began to
    // carry something while held.
    if (engine::Node* look = model->FindChild("DragModel")) look->SetActive(false);
  }
  BaseItem::TouchUp(touchEventData);
}

}  // namespace play
