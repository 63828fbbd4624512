/*
 * Keeps the grill's sound, smoke and cooking in step with what lies on it. Attaching and releasing
 * both end in CheckState, which recomputes the occupied slots and then starts or stops everything
 * from scratch. LateUpdate only passes time to the children while the state is Burn.
 */
#include "items/home/GrillItem.h"

#include <algorithm>

#include "engine/Time.h"
#include "items/home/CarriedItems.h"
#include "items/home/Cooking.h"

namespace items {

namespace {
constexpr const char* GRILLING_SOUND = "sound_grilling";
}  // namespace

void GrillItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (state == State::Burn) BurnChildren(*this, engine::Time::GetDeltaTime());
}

bool GrillItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  StartBurnIfBurnable(item);
  CheckState();
  return attached;
}

void GrillItem::ReleaseAttachItem(BaseItem* item) {
  // The base lets go first, so CheckState judges the grill without this item.
  BaseItem::ReleaseAttachItem(item);
  CheckState();
}

void GrillItem::UpdateFrontDepth() {
  BaseItem::UpdateFrontDepth();
  // efcTrans is filled by the first ShowSmokeEffect; until then there are no slots to reorder.
  if (slotsReady) KeepSmokeInFront(*this, efcTrans);
}

void GrillItem::CheckState() {
  // Must precede ShowSmokeEffect, which switches the smokes by these marks.
  CalculateSmokeEnabled();
  if (!CarriesItems(*this)) {
    state = State::Normal;
    RemoveAudioPlayer();
    HideSmokeEffect();
    return;
  }
  state = State::Burn;
  PlayAudio(GRILLING_SOUND, true);
  ShowSmokeEffect();
}

void GrillItem::CalculateSmokeEnabled() {
  // The slot positions are read once, and not before the model exists; a later call tries again.
  if (!intervalsReady && model) {
    intervalsReady = true;
    for (engine::Node* child : model->GetChildren()) {
      if (!child->GetName().starts_with("Efc")) continue;
      smokeEnableds.push_back(false);
      efcIntervals.push_back(child->GetLocalPosition().x);
    }
  }
  std::fill(smokeEnableds.begin(), smokeEnableds.end(), false);
  if (efcIntervals.empty()) return;
  for (const engine::Ref<BaseItem>& ref : childItems) {
    const BaseItem* child = ref.Get();
    if (!child) continue;
    const float x = child->GetLocalPosition().x;
    // The first slot at or right of the item wins, and the last slot takes the rest, so slots must
    // run left to right. With slots at -0.5, 0 and 0.5, an item at -0.1 marks the second and one
    // at 0.2 or 0.9 the third.
    size_t slot = efcIntervals.size() - 1;
    for (size_t i = 0; i + 1 < efcIntervals.size(); ++i) {
      if (efcIntervals[i] >= x) {
        slot = i;
        break;
      }
    }
    smokeEnableds[slot] = true;
  }
}

void GrillItem::ShowSmokeEffect() {
  const scene::ItemData* kind = itemData();
  if (!kind || kind->effect.empty()) return;
  if (!slotsReady) {
    slotsReady = true;
    efcTrans = PrepareSmokeSlots(*this);
  }
  SpawnSlotSmokes(kind->effect, efcTrans, smokeEfcs, false);
  UpdateSmokeEfc();
}

void GrillItem::HideSmokeEffect() {
  for (const engine::Ref<engine::Node>& fx : smokeEfcs) SetEffectLoop(fx.Get(), false);
}

void GrillItem::UpdateSmokeEfc() {
  if (smokeEnableds.empty()) return;
  for (size_t i = 0; i < smokeEfcs.size(); ++i) {
    engine::Node* fx = smokeEfcs[i].Get();
    if (!fx) continue;
    if (i < smokeEnableds.size() && smokeEnableds[i]) {
      fx->SetActive(true);
      SetEffectLoop(fx, true);
    } else {
      // Only the looping ends and the node stays active, so smoke already in the air can fade out.
      SetEffectLoop(fx, false);
    }
  }
}

}  // namespace items
