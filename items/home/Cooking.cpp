/*
 * Stateless helpers for cooking items: some pass burning on to burnable items, the others place
 * and fill smoke slots. PrepareSmokeSlots builds the slot list, which the caller keeps and hands
 * to SpawnSlotSmokes to fill and to KeepSmokeInFront to move. The smoke nodes also live in the
 * caller's list or reference, and what these already hold decides whether anything is spawned
 * again.
 */
#include "items/home/Cooking.h"

#include "items/framework/DepthSystem.h"
#include "items/play/PlayItemSupport.h"

namespace items {

namespace {
// In front of the appliance's front mask and its contents.
constexpr float FRONT_SMOKE_GAP = 0.00019f;
// Just before the model's own sprite.
constexpr float PLAIN_SMOKE_Z = -0.00001f;
}  // namespace

bool CanBurn(const BaseItem* item) { return item && item->itemData() && item->itemData()->canBurn; }

void StartBurnIfBurnable(BaseItem* item) {
  if (CanBurn(item)) item->StartBurn();
}

void BurnChildren(BaseItem& cooker, float time) {
  // The loop runs over a copy, so a Burn that changes childItems cannot invalidate the iteration.
  for (const engine::Ref<BaseItem>& ref : std::vector<engine::Ref<BaseItem>>(cooker.childItems)) {
    BaseItem* child = ref.Get();
    if (CanBurn(child)) child->Burn(time);
  }
}

bool SmokeInFront(const BaseItem& cooker) {
  const scene::ItemData* kind = cooker.itemData();
  return kind && kind->scriptParams == "1";
}

float FrontSmokeZ(const BaseItem& cooker) {
  const float front = cooker.depthSystem ? cooker.depthSystem->frontThickness : 0.0f;
  // The further below zero, the nearer the front: a thickness of 0.002 gives -0.00219. Without a
  // depth system only the gap remains.
  return -front - FRONT_SMOKE_GAP;
}

std::vector<engine::Ref<engine::Node>> PrepareSmokeSlots(BaseItem& cooker) {
  std::vector<engine::Ref<engine::Node>> slots;
  engine::Node* model = cooker.model.Get();
  if (!model) return slots;
  const float z = SmokeInFront(cooker) ? FrontSmokeZ(cooker) : PLAIN_SMOKE_Z;
  for (engine::Node* child : model->GetChildren()) {
    engine::Vector3 local = child->GetLocalPosition();
    // The depth goes to each direct child, also to those that are no slot.
    local.z = z;
    child->SetLocalPosition(local);
    if (child->GetName().starts_with("Efc")) slots.emplace_back(child);
  }
  return slots;
}

void SpawnSlotSmokes(const std::string& effect, const std::vector<engine::Ref<engine::Node>>& slots,
                     std::vector<engine::Ref<engine::Node>>& smokeEfcs, bool active) {
  // Equal counts mean the slots are already served, so a repeated call spawns nothing.
  if (slots.empty() || slots.size() == smokeEfcs.size()) return;
  for (const engine::Ref<engine::Node>& slot : slots) {
    engine::Node* fx = play::SpawnEffectUnder(effect, slot.Get());
    if (fx && !active) fx->SetActive(false);
    // A failed spawn is stored as an empty entry too, which keeps the counts equal and the indices
    // matching the slots.
    smokeEfcs.emplace_back(fx);
  }
}

void KeepSmokeInFront(const BaseItem& cooker, const std::vector<engine::Ref<engine::Node>>& slots) {
  if (slots.empty() || !SmokeInFront(cooker)) return;
  const float z = FrontSmokeZ(cooker);
  for (const engine::Ref<engine::Node>& ref : slots) {
    engine::Node* slot = ref.Get();
    if (!slot) continue;
    engine::Vector3 local = slot->GetLocalPosition();
    local.z = z;
    slot->SetLocalPosition(local);
  }
}

void ShowApplianceSmoke(BaseItem& cooker, engine::Ref<engine::Node>& smokeEfc) {
  const scene::ItemData* kind = cooker.itemData();
  if (!kind || kind->effect.empty()) return;
  // The smoke is spawned only while the caller's reference is empty; later calls just switch the
  // looping on again.
  if (!smokeEfc && cooker.model) {
    if (engine::Node* holder = cooker.model->FindChild("Efc")) smokeEfc = play::SpawnEffectUnder(kind->effect, holder);
  }
  BaseItem::SetEffectLoop(smokeEfc.Get(), true);
}

}  // namespace items
