/*
 * Couples baking to the door: each state change recomputes whether the oven burns, and IsBurn
 * starts or stops smoke and sound on that result. While it burns, LateUpdate passes the frame time
 * on to the contents.
 */
#include "items/home/OvenItem.h"

#include "engine/Time.h"
#include "items/home/CarriedItems.h"
#include "items/home/Cooking.h"

namespace items {

namespace {
constexpr const char* GRILLING_SOUND = "sound_grilling";
}  // namespace

void OvenItem::LateUpdate() {
  ContainerItem::LateUpdate();
  if (isBurn) BurnChildren(*this, engine::Time::GetDeltaTime());
}

bool OvenItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!ContainerItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // Baking is already under way here, so the newcomer is started by hand; SetState will not run
  // for it.
  if (isBurn) item->StartBurn();
  return true;
}

void OvenItem::SetState(State val) {
  ContainerItem::SetState(val);
  IsBurn(state == State::Close && CarriesItems(*this));
}

void OvenItem::IsBurn(bool val) {
  // Repeating the same value must not restart the looping sound or the smoke.
  if (val == isBurn) return;
  isBurn = val;
  if (val) {
    ShowSmokeEffect();
    PlayAudio(GRILLING_SOUND, true);
  } else {
    SetEffectLoop(smokeEfc.Get(), false);
    RemoveAudioPlayer();
  }
}

void OvenItem::ShowSmokeEffect() { ShowApplianceSmoke(*this, smokeEfc); }

}  // namespace items
