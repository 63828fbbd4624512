// The drop decision: the contacts a dragged item gathers, their priority, and what the item
// does with them when the finger lifts.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "core/AudioManager.h"
#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trace.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "core/consts/ZAxisConst.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ItemComponentTrigger.h"
#include "items/framework/NewItemBurst.h"
#include "scene/ComposeData.h"
#include "scene/Scene.h"

namespace items {

namespace {

using TriggerType = ItemComponentTrigger::Type;

// The swallow: the item shrinks and jumps into the destroyer's mouth.
constexpr float SWALLOW_TIME = 0.35f;
// Used for both axes. Swallow puts the item's own x sign back on it, so a mirrored item shrinks
// without flipping over.
constexpr float SWALLOW_SCALE = 0.2f;
constexpr float SWALLOW_JUMP_HEIGHT = 0.6f;
// Where the success effects show, above the new item.
const engine::Vector3 EFFECT_OFFSET{0.0f, 0.4f, -core::ZAxisConst::ITEM_INSIDE_EFC};

// A null node is accepted and gives null, so callers can pass a parent that may not exist.
BaseItem* ItemOn(engine::Node* node) { return node ? node->GetComponent<BaseItem>() : nullptr; }

// Builds text for log lines. The casts to double match what "%.2f" reads from a variable argument
// list, and snprintf cuts a text that would not fit the buffer.
std::string VectorText(const engine::Vector3& v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

// The event carries the archive index and no pointer, so it can also be fired from a tween's end,
// when the item itself may no longer be there.
void FireRemoveItem(uint32_t index) {
  core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::REMOVE_ITEM, core::EventValue(index)));
}

// True as soon as the item or its node is destroyed or only marked for it. The methods below ask
// this after each call that can run foreign code, and then return without touching a member again.
bool Gone(const engine::Ref<BaseItem>& self) {
  return !self || self->IsDestroyPending() || !self->GetNode() || self->GetNode()->IsDestroyPending();
}

// The item glides to `point` in its new parent's space.
void StartMoveToLocalPoint(BaseItem* item, engine::Vector2 point) {
  // The glide measures its progress by moveTime, so a value left from an earlier motion would make
  // the item skip part of the way or jump to the end at once.
  item->moveTime = 0.0f;
  item->moveAnimType = BaseItem::MoveAnimType::MoveToLocalPoint;
  item->moveEndPoint = point;
}

// Hands the item to the first part of one of `types` whose owner accepts it and whose
// attach callback takes it; true when one took it (or the item went meanwhile).
bool OfferToParts(BaseItem* item, const std::vector<TriggerType>& types, const std::function<bool(BaseItem*)>& accepts,
                  const std::function<engine::Vector2(BaseItem*)>& point) {
  engine::Ref<BaseItem> self(item);
  // A callback may change the list.
  const std::vector<ColliderData> contacts = item->itemCompColls;
  // The contact list sets the order in which parts are asked, not the order in `types`: with both
  // hands allowed, the hand that stands first in the list gets the first offer.
  for (const ColliderData& contact : contacts) {
    ItemComponentTrigger* trigger = contact.trigger.Get();
    if (!trigger || !trigger->OnAttachItem) continue;
    if (std::find(types.begin(), types.end(), trigger->type) == types.end()) continue;
    BaseItem* owner = trigger->owner.Get();
    if (!accepts(owner)) continue;
    // The callback below may destroy the owner. Through this handle `point` then gets null instead
    // of a dangling pointer, so a `point` function that uses its argument has to test it.
    engine::Ref<BaseItem> ownerRef(owner);
    // The returned node is where the item now hangs. Null means the part refused, and the next
    // contact is asked.
    engine::Node* under = trigger->OnAttachItem(item, trigger);
    // A vanished item counts as taken, so that CheckColls stops and does not go on with a dead
    // item.
    if (Gone(self)) return true;
    item->moveToTrans = under;
    if (under) {
      StartMoveToLocalPoint(item, point(ownerRef.Get()));
      return true;
    }
  }
  return false;
}

// The destroyer takes the item, which shrinks and jumps into it and is then removed; false
// when the destroyer cannot take it.
bool Swallow(BaseItem* item, BaseItem* destroyer) {
  // The mark is set before the attach, so code that runs during AttachItem already sees an item on
  // its way out. It is taken back when the attach fails, because the item then goes on through the
  // rest of the drop.
  item->isDestroy = true;
  item->SetColliderEnabled(true);
  if (!destroyer->AttachItem(item, DepthType::Front, BaseItem::AttachType::Place, false)) {
    // The destroyer hangs below this item: it cannot take it.
    item->isDestroy = false;
    return false;
  }
  engine::Node* node = item->GetNode();
  const engine::Vector3 scale = item->GetLocalScale();
  // Keeps a mirrored item mirrored while it shrinks: a scale.x of -1 ends at -0.2, where a plain
  // 0.2 would turn the item round in mid-jump.
  const float signX = scale.x < 0.0f ? -1.0f : 1.0f;
  engine::Tween::Scale(node, engine::Vector3(SWALLOW_SCALE * signX, SWALLOW_SCALE, 1.0f), SWALLOW_TIME);
  // A smaller z is nearer to the viewer, so the item flies just in front of the destroyer's mouth
  // point.
  const engine::Vector3 mouth =
      destroyer->GetDestroyPoint()->GetPosition() + engine::Vector3(0.0f, 0.0f, -core::ZAxisConst::ITEM_GAP);
  engine::Ref<BaseItem> eater(destroyer);
  // The index and both ids are copied now because the callback runs after SWALLOW_TIME and must
  // not depend on the item still being alive then.
  const uint32_t index = item->archiveData ? item->archiveData->index : 0;
  const std::string what = (item->itemData() ? item->itemData()->id : std::string()) + " " + std::to_string(index);
  const std::string by = destroyer->itemData() ? destroyer->itemData()->id : std::string();
  // The callback holds the destroyer only through a handle, as it may go during the jump; the
  // removal event is fired even then. An exception is caught and logged here so that it does not
  // leave through the tween code.
  engine::Tween::Jump(node, mouth, SWALLOW_JUMP_HEIGHT, 1, SWALLOW_TIME)->OnComplete([eater, index, what, by]() {
    try {
      core::Trace::Log("物件" + what + "被" + by + "销毁");
      if (BaseItem* live = eater.Get()) live->PlayDestroyShakeAnim();
      core::AudioManager::Instance().PlaySound(core::AudioConst::DESTROY_1, 0);
      FireRemoveItem(index);
    } catch (const std::exception& e) {
      engine::Log::Error("swallow end failed: %s", e.what());
    }
  });
  return true;
}

}  // namespace

// ---- contacts ----

void BaseItem::OnTriggerEnter2D(engine::Collider2D* other) {
  // Contacts are gathered only while the item is dragged, so an item at rest that gets touched
  // keeps its lists as they are.
  if (!isDrag || !other || !other->GetNode()) return;
  engine::Node* node = other->GetNode();
  switch (node->GetLayer()) {
    case core::LayerConst::ITEM: {
      // The item root above the touched "Model".
      BaseItem* item = ItemOn(node->GetParent());
      // An item is listed once, whichever of its colliders touches first. A second collider of the
      // same item adds no entry and calls no hook.
      if (!item || item == this || ContainerItemColl(item, nullptr, nullptr, itemColls)) return;
      ColliderData contact(other, item);
      itemColls.push_back(contact);
      // The item's own hook may destroy the touched item, so the handle is tested before the other
      // side is told.
      engine::Ref<BaseItem> touched(item);
      OnItemTriggerEnter(contact);
      if (touched) touched->OnOtherItemTriggerEnter(this);
      return;
    }
    case core::LayerConst::PLATFORM_CHECK_AREA: {
      // Platform area, "Model", item root.
      engine::Node* modelNode = node->GetParent();
      BaseItem* item = ItemOn(modelNode ? modelNode->GetParent() : nullptr);
      // Here the collider is the key, not the item: a carrier with two platform areas gets two
      // entries, one for each area the dropped item could land on.
      if (!item || ContainerItemColl(nullptr, nullptr, other, platformColls)) return;
      ColliderData contact(other, item);
      platformColls.push_back(contact);
      OnPlatformCheckAreaTriggerEnter(contact);
      return;
    }
    case core::LayerConst::ITEM_COMPONENT: {
      ItemComponentTrigger* trigger = node->GetComponent<ItemComponentTrigger>();
      if (!trigger || ContainerItemColl(nullptr, trigger, nullptr, itemCompColls)) return;
      ColliderData contact(other, trigger);
      itemCompColls.push_back(contact);
      engine::Ref<ItemComponentTrigger> part(trigger);
      // The contact is already in the list when the part and the item are told, so both callbacks
      // see the list with it included.
      if (trigger->OnEnterCollision) trigger->OnEnterCollision(this, trigger);
      OnItemCompTriggerEnter(contact);
      return;
    }
    default: {
      const scene::ItemData* data = itemData();
      // Storage boxes matter to characters only. For other items, and for any other layer, the
      // touch leaves no trace.
      if (data && data->scriptType == core::ItemScriptTypeConst::CHARACTER &&
          node->GetLayer() == core::LayerConst::STORAGE_BOX &&
          std::none_of(storageBoxColls.begin(), storageBoxColls.end(),
                       [other](const engine::Ref<engine::Collider2D>& c) { return c.Get() == other; })) {
        storageBoxColls.emplace_back(other);
      }
      return;
    }
  }
}

void BaseItem::OnTriggerExit2D(engine::Collider2D* other) {
  if (!isDrag || !other || !other->GetNode()) return;
  switch (other->GetNode()->GetLayer()) {
    case core::LayerConst::ITEM: {
      ColliderData contact = RemoveColl(itemColls, other);
      // An exit without a recorded entry is ignored, so the exit hooks run only for contacts that
      // were recorded on entry.
      if (!contact.coll) return;
      engine::Ref<BaseItem> touched = contact.item;
      OnItemTriggerExit(contact);
      if (touched) touched->OnOtherItemTriggerExit(this);
      return;
    }
    case core::LayerConst::PLATFORM_CHECK_AREA: {
      ColliderData contact = RemoveColl(platformColls, other);
      if (contact.coll) OnPlatformCheckAreaTriggerExit(contact);
      return;
    }
    case core::LayerConst::ITEM_COMPONENT: {
      ColliderData contact = RemoveColl(itemCompColls, other);
      if (!contact.coll) return;
      // The part may have been destroyed while it was in the list. Its own callback is skipped
      // then, but the item's hook still runs.
      if (ItemComponentTrigger* trigger = contact.trigger.Get()) {
        if (trigger->OnExitCollision) trigger->OnExitCollision(this, trigger);
      }
      OnItemCompTriggerExit(contact);
      return;
    }
    case core::LayerConst::STORAGE_BOX:
      // Entries whose collider has been destroyed are swept out along with the one that is
      // leaving.
      storageBoxColls.erase(std::remove_if(storageBoxColls.begin(), storageBoxColls.end(),
                                           [other](const engine::Ref<engine::Collider2D>& c) {
                                             return !c || c.Get() == other;
                                           }),
                            storageBoxColls.end());
      return;
    default:
      return;
  }
}

// The base does nothing at these eight hooks; the contact lists are kept by the two trigger
// methods above, whatever the hooks do.
void BaseItem::OnItemTriggerEnter(ColliderData /*collData*/) {}
void BaseItem::OnOtherItemTriggerEnter(BaseItem* /*item*/) {}
void BaseItem::OnPlatformCheckAreaTriggerEnter(ColliderData /*collData*/) {}
void BaseItem::OnItemCompTriggerEnter(ColliderData /*collData*/) {}
void BaseItem::OnItemTriggerExit(ColliderData /*collData*/) {}
void BaseItem::OnOtherItemTriggerExit(BaseItem* /*item*/) {}
void BaseItem::OnPlatformCheckAreaTriggerExit(ColliderData /*collData*/) {}
void BaseItem::OnItemCompTriggerExit(ColliderData /*collData*/) {}

// The first argument that is not null picks the key, in the order item, trigger, collider, and
// later ones are ignored. With all three null the answer is false.
bool BaseItem::ContainerItemColl(BaseItem* item, ItemComponentTrigger* trigger, engine::Collider2D* coll,
                                 const std::vector<ColliderData>& list) {
  if (item) {
    return std::any_of(list.begin(), list.end(), [item](const ColliderData& d) { return d.item.Get() == item; });
  }
  if (trigger) {
    return std::any_of(list.begin(), list.end(),
                       [trigger](const ColliderData& d) { return d.trigger.Get() == trigger; });
  }
  if (coll) {
    return std::any_of(list.begin(), list.end(), [coll](const ColliderData& d) { return d.coll.Get() == coll; });
  }
  return false;
}

// Returns a copy of the removed entry, so the caller can still use it after the erase. When the
// collider is not listed the result is an empty entry, which callers recognise by its null coll.
ColliderData BaseItem::RemoveColl(std::vector<ColliderData>& list, engine::Collider2D* coll) {
  auto it = std::find_if(list.begin(), list.end(), [coll](const ColliderData& d) { return d.coll.Get() == coll; });
  if (it == list.end()) return ColliderData();
  ColliderData found = *it;
  list.erase(it);
  return found;
}

void BaseItem::ClearColls() {
  itemColls.clear();
  platformColls.clear();
  storageBoxColls.clear();
  // The parts still under the item learn that it left; a callback may change the list.
  std::vector<ColliderData> parts;
  // The member list is emptied before the callbacks run, so a part that looks at it finds no
  // contacts, and changes made there cannot disturb this loop.
  parts.swap(itemCompColls);
  for (const ColliderData& contact : parts) {
    ItemComponentTrigger* trigger = contact.trigger.Get();
    if (trigger && trigger->OnExitCollision) trigger->OnExitCollision(this, trigger);
  }
}

// Sorts contacts so that those which need the front come first and, among equals, those with the
// smaller z. Neighbours are compared from the back, so the best entry moves to the front in one
// pass: z values 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. The strict comparison leaves entries of
// equal z in their order. Loops that take the first fitting contact depend on this order.
void BaseItem::SortCollList(std::vector<ColliderData>& list) {
  const size_t n = list.size();
  if (n < 2) return;
  for (size_t i = 0; i + 1 < n; ++i) {
    for (size_t p = n - 1; p > i; --p) {
      const ColliderData& a = list[p - 1];
      const ColliderData& b = list[p];
      // An entry whose item or collider is gone stays where it is.
      if (!a.item || !b.item || !a.coll || !b.coll) continue;
      const bool frontA = a.item->CollNeedFront();
      const bool frontB = b.item->CollNeedFront();
      bool swap = false;
      if (frontB && !frontA) {
        swap = true;
      } else if (frontA == frontB) {
        swap = a.coll->GetNode()->GetPosition().z > b.coll->GetNode()->GetPosition().z;
      }
      if (swap) std::swap(list[p - 1], list[p]);
    }
  }
}

// The flag is inherited: an item counts as forced to the front when it or anything it hangs on, at
// any height, has collForceFront.
bool BaseItem::CollNeedFront() const {
  for (const BaseItem* item = this; item; item = item->parentItem.Get()) {
    if (item->itemData() && item->itemData()->collForceFront) return true;
  }
  return false;
}

// One child that must not be destroyed protects the whole item, since the children would go with
// it.
bool BaseItem::CanDestory() const {
  const scene::ItemData* data = itemData();
  return data && data->canDestroy && !ChildsContainDontDestory();
}

// ---- the drop ----

void BaseItem::CheckColls() {
  engine::Ref<BaseItem> self(this);
  // Each step of the drop may settle it and return; the later ones run only when the earlier ones
  // did not. A script gets the first word and can end the drop by returning true.
  if (ScriptCheckCollsStart() || Gone(self)) return;
  const scene::ItemData* data = itemData();
  if (!data) return;

  // Eaten by the first mouth that eats.
  if (CanEat()) {
    const std::vector<ColliderData> contacts = itemCompColls;
    for (const ColliderData& contact : contacts) {
      ItemComponentTrigger* trigger = contact.trigger.Get();
      if (!trigger || trigger->type != TriggerType::Mouth) continue;
      BaseItem* owner = trigger->owner.Get();
      if (!owner || !owner->CanEatThings()) continue;
      engine::Ref<BaseItem> eater(owner);
      // Eating may destroy this item at once, hence the test after it. BeEaten is called only on
      // an item that lived through it, and gets null when the eater itself has gone.
      owner->EatThings(this);
      if (Gone(self)) return;
      BeEaten(eater.Get());
      return;
    }
  }
  if (Gone(self)) return;

  // The wearing places are tried in a fixed order: face, head, body, then hands. An item that fits
  // several goes to the first one that accepts it, even if it touches the others too.
  if (CanPlaceInFace() &&
      OfferToParts(
          this, {TriggerType::Face}, [](BaseItem* owner) { return owner && owner->CanPutFace(); },
          [data](BaseItem*) { return engine::Vector2(data->putFaceX, data->putFaceY); })) {
    return;
  }
  if (Gone(self)) return;
  if (CanPlaceInHead() &&
      OfferToParts(
          this, {TriggerType::Head}, [this](BaseItem* owner) { return owner && owner->CanPutHead(this); },
          [data](BaseItem* owner) {
            // An animal's head takes the item on its own line.
            const bool animal = owner && owner->itemData() &&
                                owner->itemData()->scriptType == core::ItemScriptTypeConst::ANIMAL_B;
            return engine::Vector2(data->putHeadX, animal ? 0.0f : data->putHeadY);
          })) {
    return;
  }
  if (Gone(self)) return;
  if (CanPlaceInBody() &&
      OfferToParts(
          this, {TriggerType::Body}, [](BaseItem* owner) { return owner && owner->CanPutBody(); },
          [data](BaseItem*) { return engine::Vector2(data->putBodyX, data->putBodyY); })) {
    return;
  }
  if (Gone(self)) return;
  if (CanPlaceInHand() &&
      OfferToParts(
          this, {TriggerType::LeftHand, TriggerType::RightHand},
          [](BaseItem* owner) { return owner && owner->CanPutHand(); },
          [data](BaseItem*) { return engine::Vector2(data->putHandX, data->putHandY); })) {
    return;
  }
  if (Gone(self)) return;
  // Held: a chair is never taken by the hand of someone seated on it.
  if (CanHoldInHand() &&
      OfferToParts(
          this, {TriggerType::LeftHand, TriggerType::RightHand},
          [this](BaseItem* owner) { return !owner || !ContainsChild(owner); },
          [data](BaseItem*) { return engine::Vector2(data->holdX, data->holdY); })) {
    return;
  }
  if (Gone(self)) return;

  if (CanDestory()) {
    const std::vector<ColliderData> contacts = itemColls;
    for (const ColliderData& contact : contacts) {
      BaseItem* destroyer = contact.item.Get();
      if (!destroyer || !destroyer->CanDestroyItem(this)) continue;
      if (Gone(self)) return;
      // A destroyer that cannot take the item is passed over, and the next contact gets its
      // chance.
      if (Swallow(this, destroyer)) return;
    }
  }
  if (Gone(self)) return;

  // Both checks read the same contacts, and water is asked only when no ordinary platform took the
  // item. Either one may also destroy the item, so it is tested after each.
  if (CheckPlatforms(platformColls) || Gone(self)) return;
  if (CheckWater(platformColls) || Gone(self)) return;

  // Two items combine only when neither carries children and the other one hangs on nothing, so no
  // carried item is lost in the change.
  if (!data->composeData.empty() && GetAllChilds().empty()) {
    const std::vector<ColliderData> contacts = itemColls;
    for (const ColliderData& contact : contacts) {
      BaseItem* other = contact.item.Get();
      if (!other || other->parentItem || !other->GetAllChilds().empty() || !other->itemData()) continue;
      const std::string otherId = other->itemData()->id;
      for (const std::shared_ptr<scene::ComposeData>& row : data->composeData) {
        if (!row) continue;
        // A recipe works both ways: a row of A and B matches when A is dropped on B and when B is
        // dropped on A.
        if (!((row->id1 == data->id && row->id2 == otherId) || (row->id2 == data->id && row->id1 == otherId))) continue;
        // Read before the change, because `other` must not be used once ChangeItem has replaced
        // it.
        const engine::Vector3 from = other->GetPosition();
        BaseItem* made = scene::Scene::Instance().ChangeItem(other, row->id3);
        if (!made || Gone(self)) return;
        engine::Ref<BaseItem> madeRef(made);
        made->DropDown(from, true);
        // The touched item has become the new one; the dragged item is the second ingredient and
        // leaves through the removal event.
        if (archiveData) FireRemoveItem(archiveData->index);
        // The new item's own drop may have used it up already. There is then no position to show
        // the burst at, and only the sound is played.
        if (madeRef) {
          ShowNewItemBurst(madeRef->GetPosition() + EFFECT_OFFSET);
        } else {
          core::AudioManager::Instance().PlaySound(core::AudioConst::EXPLODE, 0);
        }
        return;
      }
    }
  }

  // The script's last word, before the item falls to the ground.
  if (ScriptCheckCollsEnd() || Gone(self)) return;

  const engine::Vector3 pos = GetPosition();
  PlacePointData ground =
      CheckPlatform(pos, core::LayerConst::GROUND, nullptr, false, true, static_cast<float>(data->normalAngle), true);
  if (Gone(self)) return;
  if (ground.result) {
    // FreeFall stores the landing point as the archived position at once, so the item is recorded
    // on the ground while it is still falling.
    FreeFall(engine::Vector2(pos.x, pos.y), ground.position, true);
    scene::Scene::Instance().AttachItemToLayer(this, 0);
    return;
  }
  core::Trace::LogError("物品未找到可以放置的地表" + data->id + " 地图ID：" +
                        std::to_string(scene::Scene::Instance().GetMapId()) + " 位置：" + VectorText(pos));
  // With no ground below, the item stays where it was released and that place is stored, so its
  // record agrees with what is on screen.
  SetArchiveDataPosition(engine::Vector2(pos.x, pos.y));
  scene::Scene::Instance().AttachItemToLayer(this, 0);
}

}  // namespace items
