#pragma once
// An item that pours a liquid of its kind's body colour from an outlet (a drinks dispenser, a
// tap): a cup held to the "WaterOutlet" fills and registers here, and the "Water" stream
// shows while a registered cup still exists.
#include <memory>
#include <vector>

#include "items/framework/BaseItem.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items {

class WaterDispenserItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(WaterDispenserItem, BaseItem)

 public:
  // ---- fields ----
  engine::Ref<engine::Node> waterOutlet;
  engine::Ref<engine::Node> water;
  engine::Ref<engine::SpriteRenderer> waterSprite;
  // The vessels being filled now.
  std::vector<engine::Ref<BaseItem>> targetItems;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;

  // Makes `node` a part trigger of `type` owned by this item, with no callbacks: the vessel
  // reacts from its own side.
  void InitComponentTrigger(engine::Node* node, ItemComponentTrigger::Type type);
  void AddTargetItem(BaseItem* item);
  void RemoveTargetItem(BaseItem* item);
  // The stream shows exactly while a listed vessel still exists.
  void UpdateWaterState();
};

}  // namespace items
