#pragma once
// A stand that wears jewellery and hats: items dropped on its head, face or body place hang
// there as they would on a character.
#include <memory>

#include "engine/Node.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

class JewelryHolderItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(JewelryHolderItem, BaseItem)

 public:
  // ---- fields, in order ----
  engine::Ref<engine::Node> head;
  engine::Ref<engine::Node> face;
  engine::Ref<engine::Node> body;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  bool CanPutHead(BaseItem* item) override;
  bool CanPutFace() override;
  bool CanPutBody() override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;

  // The node on layer ITEM_COMPONENT with a part trigger of `type` owned by the holder; an
  // empty callback is left empty.
  void InitComponentTrigger(engine::Node* node, ItemComponentTrigger::Type type,
                            ItemComponentTrigger::CollisionCallback onEnter,
                            ItemComponentTrigger::CollisionCallback onExit, ItemComponentTrigger::AttachCallback onAttach);
  // A dropped item offered to a place: the node it now hangs under, or null.
  engine::Node* OnComponentAttachItemTrigger(BaseItem* item, ItemComponentTrigger* trigger);
  void AttachItemToHead(BaseItem* item, bool updatePosition);
  void AttachItemToFace(BaseItem* item, bool updatePosition);
  void AttachItemToBody(BaseItem* item, bool updatePosition);

 private:
  // item under `place`, at (x, y) when updatePosition.
  void HangOn(engine::Node* place, BaseItem* item, bool updatePosition, float x, float y);
};

}  // namespace items::care
