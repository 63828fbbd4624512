#pragma once
// What the cooking appliances share: burn time for the burnable items on or in them, and the
// smoke slots of a cooking surface (the model's "Efc..." children, one pooled smoke each).
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"
#include "items/framework/BaseItem.h"

namespace items {

// True when the item's kind may be cooked.
bool CanBurn(const BaseItem* item);
// The item starts cooking when its kind may be cooked.
void StartBurnIfBurnable(BaseItem* item);
// Every burnable item attached to `cooker` gets `time` of burn time.
void BurnChildren(BaseItem& cooker, float time);

// The appliance's smoke shows in front of it (script parameters "1").
bool SmokeInFront(const BaseItem& cooker);
// The local z of a smoke slot in front of the appliance.
float FrontSmokeZ(const BaseItem& cooker);
// Gives every direct child of the model its smoke depth (in front, else just before the
// model) and returns the slots, the children whose names start with "Efc", in child order.
std::vector<engine::Ref<engine::Node>> PrepareSmokeSlots(BaseItem& cooker);
// One pooled smoke `effect` per slot, parented to it, added to `smokeEfcs` when their numbers
// differ; `active` false spawns them switched off.
void SpawnSlotSmokes(const std::string& effect, const std::vector<engine::Ref<engine::Node>>& slots,
                     std::vector<engine::Ref<engine::Node>>& smokeEfcs, bool active);
// Puts the slots in front of the appliance again after a depth sort changed its thickness.
void KeepSmokeInFront(const BaseItem& cooker, const std::vector<engine::Ref<engine::Node>>& slots);

// The one smoke of an oven-like appliance, spawned at the model's "Efc" on first use into
// `smokeEfc`, set looping; nothing when the kind names no effect.
void ShowApplianceSmoke(BaseItem& cooker, engine::Ref<engine::Node>& smokeEfc);

}  // namespace items
