#pragma once
// A typed trigger on a part of an item (a hand, a mouth, a tyre, an outlet): a trigger area
// on the physics layer ITEM_COMPONENT with its owner item and up to three of the owner's
// callbacks. Dragged items report their contacts with the part themselves; the part's own
// contacts reach the owner only for legs, which learn what lies under them.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {
class Collider2D;
}

namespace items {

class BaseItem;

class ItemComponentTrigger : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(ItemComponentTrigger, engine::Behaviour)

 public:
  enum class Type : int32_t {
    Default = 0,
    LeftHand = 1,
    RightHand = 2,
    LeftLeg = 3,
    RightLeg = 4,
    Mouth = 5,
    Head = 6,
    Face = 7,
    Body = 8,
    LeftTyre = 9,
    RightTyre = 10,
    CarColor = 11,
    WaterOutlet = 12,
    ElectricMachineBox = 13,
    InfusionBagBox = 14,
  };

  // An item started or stopped touching the part.
  using CollisionCallback = std::function<void(BaseItem* item, ItemComponentTrigger* trigger)>;
  // A dropped item is handed to the part: the node it now hangs under, or null to refuse.
  using AttachCallback = std::function<engine::Node*(BaseItem* item, ItemComponentTrigger* trigger)>;

  // Stores the type, the owner and the callbacks (any may be empty).
  void Init(BaseItem* owner, Type componentType, CollisionCallback onEnterColl, CollisionCallback onExitColl,
            AttachCallback onAttachItem);

  // The part's own contacts: only leg parts pass them on, for item models (layer ITEM).
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  Type type = Type::Default;
  engine::Ref<BaseItem> owner;
  CollisionCallback OnEnterCollision;
  CollisionCallback OnExitCollision;
  AttachCallback OnAttachItem;

 private:
  // The item each reported contact was made with, so that its exit names the same item
  // even when the item's node is being destroyed or moved.
  struct Contact {
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<BaseItem> item;
  };
  std::vector<Contact> contacts;
};

// `node` becomes a trigger part of `type` owned by `owner`, on the part layer, its collider a
// trigger, with the callbacks given; nothing without a node.
ItemComponentTrigger* InitPartTrigger(BaseItem* owner, engine::Node* node, ItemComponentTrigger::Type type,
                                      ItemComponentTrigger::CollisionCallback onEnter = {},
                                      ItemComponentTrigger::CollisionCallback onExit = {},
                                      ItemComponentTrigger::AttachCallback onAttach = {});

}  // namespace items
