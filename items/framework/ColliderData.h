#pragma once
// One contact gathered while an item is dragged: the collider touched, the item it belongs
// to and, for a part trigger, the trigger (whose owner is then the item).
#include "engine/Collider2D.h"
#include "engine/Object.h"

namespace items {

class BaseItem;
class ItemComponentTrigger;

class ColliderData {
 public:
  ColliderData() = default;
  // A contact with another item's model or a platform check area.
  ColliderData(engine::Collider2D* coll, BaseItem* item);
  // A contact with a part trigger; `item` is the trigger's owner.
  ColliderData(engine::Collider2D* coll, ItemComponentTrigger* trigger);

  engine::Ref<engine::Collider2D> coll;
  engine::Ref<BaseItem> item;
  engine::Ref<ItemComponentTrigger> trigger;
};

}  // namespace items
