#pragma once
// The infusion stand: a bag dropped on its hook ("Pipe") hangs there out of reach of the
// finger, and the stand's line end, put on a character, drains it.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

class InfusionBagItem;
class InfusionBraceletItem;

class InfusionSupportItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(InfusionSupportItem, BaseItem)

 public:
  // The hanging bag's share of the drain it is given.
  static constexpr float DRAIN_SHARE = 0.5f;

  // ---- fields ----
  engine::Ref<InfusionBraceletItem> braceletItem;
  engine::Ref<InfusionBagItem> bagItem;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // A hanging bag keeps its colliders off.
  void SetChildsColliderEnabled(bool val) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
  // In the storage box the line end cannot be put on anyone.
  void SetLayer(int32_t layer, int32_t mapId) override;

  // `node` becomes a part trigger of `type` owned by the stand, without callbacks.
  void InitComponentTrigger(engine::Node* node, ItemComponentTrigger::Type type);
  // Hangs `item`, dropping the bag hanging before; false when the stand refuses it.
  bool ChangeInfusionBag(BaseItem* item);
  // The first child bag, or null.
  BaseItem* GetInfusionBag() const;
  // The hanging bag loses half of `val`, not below empty.
  void MinusBagFill(float val);
};

}  // namespace items::care
