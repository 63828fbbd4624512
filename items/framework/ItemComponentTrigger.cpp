/*
 * Makes a node of an item a typed trigger part and passes the contacts of leg parts to the owner's
 * callbacks. InitPartTrigger prepares the node and hands the callbacks to Init. Each accepted
 * enter stores the collider together with its item, and the exit finds the item in that list
 * instead of searching the nodes again.
 */
#include "items/framework/ItemComponentTrigger.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "core/Trace.h"
#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "items/framework/BaseItem.h"

namespace items {

namespace {

bool IsLeg(ItemComponentTrigger::Type type) {
  return type == ItemComponentTrigger::Type::LeftLeg || type == ItemComponentTrigger::Type::RightLeg;
}

// The owner's callbacks run inside the engine's contact dispatch: nothing may escape.
template <class F>
void CallSafely(const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::Error("ItemComponentTrigger %s: %s", what, e.what());
  } catch (...) {
    engine::Log::Error("ItemComponentTrigger %s: unknown exception", what);
  }
}

}  // namespace

// A second call replaces the type, owner and callbacks but leaves the recorded contacts in place.
void ItemComponentTrigger::Init(BaseItem* ownerItem, Type componentType, CollisionCallback onEnterColl,
                                CollisionCallback onExitColl, AttachCallback onAttachItem) {
  type = componentType;
  owner = ownerItem;
  OnEnterCollision = std::move(onEnterColl);
  OnExitCollision = std::move(onExitColl);
  OnAttachItem = std::move(onAttachItem);
}

void ItemComponentTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!IsLeg(type) || !other || !owner) return;
  engine::Node* otherNode = other->GetNode();
  if (!otherNode || otherNode->GetLayer() != core::LayerConst::ITEM) return;
  // The item component is looked for on the direct parent of the collider's node; a collider
  // nested deeper finds none and is ignored.
  engine::Node* itemNode = otherNode->GetParent();
  BaseItem* item = itemNode ? itemNode->GetComponent<BaseItem>() : nullptr;
  if (!item) return;
  // Recorded before the callback runs, so an exception there does not lose the contact and its
  // exit is still reported.
  contacts.push_back({other, item});
  if (OnEnterCollision) CallSafely("enter", [&] { OnEnterCollision(item, this); });
}

void ItemComponentTrigger::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other) return;
  // The collider is the key, not the item: an item touching with two colliders has two entries and
  // gives two enters and two exits.
  auto it = std::find_if(contacts.begin(), contacts.end(), [other](const Contact& c) { return c.collider == other; });
  if (it == contacts.end()) return;
  // Copied out first, because the erase below invalidates the iterator.
  engine::Ref<BaseItem> item = it->item;
  contacts.erase(it);
  // Dead handles of contacts whose collider went without an exit.
  contacts.erase(std::remove_if(contacts.begin(), contacts.end(), [](const Contact& c) { return !c.collider; }),
                 contacts.end());
  // The contact is already forgotten here, even when a lost owner or item means that no callback
  // follows.
  if (!owner || !item) return;
  // Called last, when the list is no longer being changed, so a callback that leads to further
  // contacts cannot disturb an iterator in use.
  if (OnExitCollision) CallSafely("exit", [&] { OnExitCollision(item.Get(), this); });
}

ItemComponentTrigger* InitPartTrigger(BaseItem* owner, engine::Node* node, ItemComponentTrigger::Type type,
                                      ItemComponentTrigger::CollisionCallback onEnter,
                                      ItemComponentTrigger::CollisionCallback onExit,
                                      ItemComponentTrigger::AttachCallback onAttach) {
  if (!node) return nullptr;
  node->SetLayer(core::LayerConst::ITEM_COMPONENT);
  if (engine::Collider2D* area = node->GetComponent<engine::Collider2D>()) area->SetIsTrigger(true);
  // An existing trigger is used again, so preparing a node twice leaves one component with the
  // latest callbacks.
  auto* trigger = node->GetComponent<ItemComponentTrigger>();
  if (!trigger) trigger = node->AddComponent<ItemComponentTrigger>();
  trigger->Init(owner, type, std::move(onEnter), std::move(onExit), std::move(onAttach));
  return trigger;
}

}  // namespace items
