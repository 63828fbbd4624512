/*
 * Cooks whatever lies on the plate. Attaching an item switches the state to Burn, which starts
 * sound and smoke, and LateUpdate cooks the children while that state lasts. Releasing the last
 * item switches back to Normal.
 */
#include "items/home/BurnItem.h"

#include "engine/Time.h"
#include "items/home/CarriedItems.h"
#include "items/home/Cooking.h"

namespace items {

namespace {
constexpr const char* GRILLING_SOUND = "sound_grilling";
}  // namespace

void BurnItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (state == State::Burn) BurnChildren(*this, engine::Time::GetDeltaTime());
}

bool BurnItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  StartBurnIfBurnable(item);
  // Called for each item added; ChangeState ignores the repeats, so the sound and smoke are not
  // started again.
  ChangeState(State::Burn);
  return true;
}

void BurnItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  // Checked after the base release, so that the answer reflects the children left behind.
  if (state == State::Burn && !CarriesItems(*this)) ChangeState(State::Normal);
}

void BurnItem::UpdateFrontDepth() {
  BaseItem::UpdateFrontDepth();
  // efcTrans is filled only when smoke is first shown, so there is nothing to reorder before that.
  if (slotsReady) KeepSmokeInFront(*this, efcTrans);
}

void BurnItem::ChangeState(State val) {
  if (val == state) return;
  state = val;
  if (val == State::Burn) {
    PlayAudio(GRILLING_SOUND, true);
    ShowSmokeEffect();
  } else {
    RemoveAudioPlayer();
    HideSmokeEffect();
  }
}

void BurnItem::ShowSmokeEffect() {
  const scene::ItemData* kind = itemData();
  if (!kind || kind->effect.empty()) return;
  if (!slotsReady) {
    slotsReady = true;
    efcTrans = PrepareSmokeSlots(*this);
  }
  SpawnSlotSmokes(kind->effect, efcTrans, smokeEfcs, true);
  // Hiding only switches looping off and keeps the nodes, so it has to be switched on again here.
  for (const engine::Ref<engine::Node>& fx : smokeEfcs) SetEffectLoop(fx.Get(), true);
}

void BurnItem::HideSmokeEffect() {
  for (const engine::Ref<engine::Node>& fx : smokeEfcs) SetEffectLoop(fx.Get(), false);
}

}  // namespace items
