/*
 * Lets a model's head, face and body nodes take items as a character would. Init finds the nodes
 * and gives each a trigger whose callback leads to OnComponentAttachItemTrigger. That turns the
 * trigger's type into an attach type and calls AttachItem, which moves the item under the matching
 * node and then lets the base finish the attachment. The node goes back to the trigger as the
 * answer, or null when the item was refused.
 */
#include "items/care/JewelryHolderItem.h"

#include "core/consts/LayerConst.h"

namespace items::care {

using TriggerType = ItemComponentTrigger::Type;

void JewelryHolderItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // Without a model the three places stay null, and the CanPut methods then answer false.
  if (!model) return;
  head = model->FindChild("Head");
  face = model->FindChild("Face");
  body = model->FindChild("Body");
  // The callback holds the holder by Ref: a holder gone first makes it answer no node.
  engine::Ref<JewelryHolderItem> self(this);
  ItemComponentTrigger::AttachCallback attach = [self](BaseItem* item, ItemComponentTrigger* trigger) {
    JewelryHolderItem* holder = self.Get();
    return holder ? holder->OnComponentAttachItemTrigger(item, trigger) : nullptr;
  };
  // The two empty arguments are the enter and exit callbacks; the holder reacts only to an attach.
  // A place missing from the model is passed as null and skipped.
  InitComponentTrigger(head.Get(), TriggerType::Head, {}, {}, attach);
  InitComponentTrigger(face.Get(), TriggerType::Face, {}, {}, attach);
  InitComponentTrigger(body.Get(), TriggerType::Body, {}, {}, attach);
}

void JewelryHolderItem::InitComponentTrigger(engine::Node* node, ItemComponentTrigger::Type type,
                                             ItemComponentTrigger::CollisionCallback onEnter,
                                             ItemComponentTrigger::CollisionCallback onExit,
                                             ItemComponentTrigger::AttachCallback onAttach) {
  if (!node) return;
  node->SetLayer(core::LayerConst::ITEM_COMPONENT);
  auto* trigger = node->GetComponent<ItemComponentTrigger>();
  // A trigger already on the node is reused and set up again, so a node does not gather a second
  // one.
  if (!trigger) trigger = node->AddComponent<ItemComponentTrigger>();
  trigger->Init(this, type, std::move(onEnter), std::move(onExit), std::move(onAttach));
}

engine::Node* JewelryHolderItem::OnComponentAttachItemTrigger(BaseItem* item, ItemComponentTrigger* trigger) {
  if (!item || !trigger) return nullptr;
  switch (trigger->type) {
    case TriggerType::Body:
      // updatePosition is false, so HangOn changes the parent without applying the kind's offsets.
      return AttachItem(item, DepthType::Front, AttachType::PutBody, false) ? body.Get() : nullptr;
    case TriggerType::Face:
      return AttachItem(item, DepthType::Front, AttachType::PutFace, false) ? face.Get() : nullptr;
    case TriggerType::Head:
      return AttachItem(item, DepthType::Front, AttachType::PutHead, false) ? head.Get() : nullptr;
    default:
      return nullptr;
  }
}

bool JewelryHolderItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  // Something already hanging on another item stays there.
  if (!item || item->parentItem) return false;
  switch (attachType) {
    case AttachType::PutBody:
      AttachItemToBody(item, updatePosition);
      break;
    case AttachType::PutFace:
      AttachItemToFace(item, updatePosition);
      break;
    case AttachType::PutHead:
      AttachItemToHead(item, updatePosition);
      break;
    default:
      // Other attach types get no place node here and go straight to the base.
      break;
  }
  return BaseItem::AttachItem(item, depthType, attachType, updatePosition);
}

void JewelryHolderItem::HangOn(engine::Node* place, BaseItem* item, bool updatePosition, float x, float y) {
  if (!place) return;
  // The parent comes first because the local position is measured from it; set earlier, x and y
  // would apply to the former parent.
  item->SetParent(place);
  if (updatePosition) item->SetLocalPosition(x, y);
}

void JewelryHolderItem::AttachItemToHead(BaseItem* item, bool updatePosition) {
  const scene::ItemData* data = item->itemData();
  // An item without a kind gets (0, 0), the origin of the place node. The face and body versions
  // differ only in the node and the pair of offsets they read.
  HangOn(head.Get(), item, updatePosition, data ? data->putHeadX : 0.0f, data ? data->putHeadY : 0.0f);
}

void JewelryHolderItem::AttachItemToFace(BaseItem* item, bool updatePosition) {
  const scene::ItemData* data = item->itemData();
  HangOn(face.Get(), item, updatePosition, data ? data->putFaceX : 0.0f, data ? data->putFaceY : 0.0f);
}

void JewelryHolderItem::AttachItemToBody(BaseItem* item, bool updatePosition) {
  const scene::ItemData* data = item->itemData();
  HangOn(body.Get(), item, updatePosition, data ? data->putBodyX : 0.0f, data ? data->putBodyY : 0.0f);
}

// The item is not consulted: having the node is enough, and AttachItem makes the check for an item
// that already has a parent.
bool JewelryHolderItem::CanPutHead(BaseItem* /*item*/) { return static_cast<bool>(head); }
bool JewelryHolderItem::CanPutFace() { return static_cast<bool>(face); }
bool JewelryHolderItem::CanPutBody() { return static_cast<bool>(body); }

}  // namespace items::care
