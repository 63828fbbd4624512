/*
 * Manages the one bag on the stand's hook and the line end that belongs to the stand. A bag
 * arrives through ChangeInfusionBag, which clears the hook, attaches the newcomer and shows a
 * burst; AttachItem and ReleaseAttachItem keep bagItem and the bag's colliders in step with that.
 * The drain from the line end goes through bagItem, while the stand's layer decides whether the
 * line end may be attached.
 */
#include "items/care/InfusionSupportItem.h"

#include <algorithm>
#include <vector>

#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/InfusionBagItem.h"
#include "items/care/InfusionBraceletItem.h"
#include "items/care/MachineSteps.h"
#include "items/framework/NewItemBurst.h"

namespace items::care {

namespace {
// The burst of a newly hung bag, above the bag and just in front of it.
const engine::Vector3 BURST_OFFSET{0.0f, 0.4f, -0.0004f};
constexpr float BURST_EXPLODE_TIME = 2.0f;

bool IsBag(const BaseItem* item) { return HasScriptType(item, core::ItemScriptTypeConst::INFUSION_BAG); }
}  // namespace

void InfusionSupportItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  InitComponentTrigger(FindModelChild("Pipe"), ItemComponentTrigger::Type::InfusionBagBox);
}

void InfusionSupportItem::InitComponentTrigger(engine::Node* node, ItemComponentTrigger::Type type) {
  InitPartTrigger(this, node, type);
}

BaseItem* InfusionSupportItem::GetInfusionBag() const {
  // Searches the child list itself, so the answer does not depend on bagItem being set.
  for (const engine::Ref<BaseItem>& child : childItems) {
    if (IsBag(child.Get())) return child.Get();
  }
  return nullptr;
}

bool InfusionSupportItem::ChangeInfusionBag(BaseItem* item) {
  if (!item) return false;
  // The old bag is released before the new one is attached, which turns its colliders back on and
  // clears bagItem. It then drops from its own x and z to the stand's y. Offering the bag that
  // already hangs here skips this step.
  if (BaseItem* old = GetInfusionBag(); old && old != item) {
    ReleaseAttachItem(old);
    const engine::Vector3 at = old->GetPosition();
    old->DropDown({at.x, GetPosition().y, at.z}, false);
  }
  if (!AttachItem(item, DepthType::Front, AttachType::PlacePoint, true)) return false;
  // Read after attaching, so the burst starts from where the bag now hangs.
  const engine::Vector3 at = item->GetPosition() + BURST_OFFSET;
  ShowNewItemBurst(at, at, BURST_EXPLODE_TIME);
  return true;
}

bool InfusionSupportItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  if (attached && IsBag(item)) {
    item->SetAllCollidersEnabled(false);
    bagItem = dynamic_cast<InfusionBagItem*>(item);
  }
  return attached;
}

void InfusionSupportItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  if (!IsBag(item)) return;
  item->SetAllCollidersEnabled(true);
  // Releasing some other bag must not forget the one that is being drained.
  if (item == bagItem.Get()) bagItem = nullptr;
}

void InfusionSupportItem::SetChildsColliderEnabled(bool val) {
  for (const engine::Ref<BaseItem>& child : std::vector<engine::Ref<BaseItem>>(childItems)) {
    // Bags are passed over because a general enable would undo the switch-off made in AttachItem.
    if (child && !IsBag(child.Get())) child->SetAllCollidersEnabled(val);
  }
}

void InfusionSupportItem::SetLayer(int32_t layer, int32_t mapId) {
  BaseItem::SetLayer(layer, mapId);
  const scene::ItemData* kind = itemData();
  InfusionBraceletItem* bracelet = kind ? KeepPartnerById(braceletItem, kind->scriptParams) : braceletItem.Get();
  if (!bracelet) return;
  if (layer == core::GameConst::LAYER_STORAGE_BOX) {
    // The setter also pulls the line end off a character; allowing attachment again needs only the
    // flag.
    bracelet->SetCanAttach(false);
  } else {
    bracelet->canAttach = true;
  }
}

void InfusionSupportItem::MinusBagFill(float val) {
  if (InfusionBagItem* bag = bagItem.Get()) bag->MinusFillAmount(val);
}

}  // namespace items::care
