/*
 * Tracks the character attached to the platform and shakes the platform node while that character
 * is static. Attaching and releasing switch the scanner's screen and the hum, with the screen
 * looked up anew each time.
 */
#include "items/care/VibratorItem.h"

#include "characters/CharacterItem.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Random.h"
#include "items/care/PetSteps.h"
#include "items/care/ScannerDisplayerItem.h"

namespace items::care {

namespace {
ScannerDisplayerItem* Screen() {
  return FindPartner<ScannerDisplayerItem>(core::ItemScriptTypeConst::SCANNER_DISPLAYER);
}
}  // namespace

void VibratorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (!platforms.empty()) targetPlatform = platforms.front();
  if (engine::Node* platform = targetPlatform.Get()) originalPosition = platform->GetLocalPosition();
}

void VibratorItem::LateUpdate() {
  engine::Node* platform = targetPlatform.Get();
  if (!platform) return;
  const characters::CharacterItem* rider = character.Get();
  if (rider && rider->IsStatic()) {
    // Offsets start from the stored rest position, not the current one, so random steps cannot add
    // up to a drift. A rest x of 1.0 stays within 0.95 to 1.05.
    platform->SetLocalPosition({originalPosition.x + engine::Random::Range(-SHAKE_X, SHAKE_X),
                                originalPosition.y + engine::Random::Range(-SHAKE_Y, SHAKE_Y), originalPosition.z});
    isChangeToOriginal = false;
  } else if (!isChangeToOriginal) {
    platform->SetLocalPosition(originalPosition);
    isChangeToOriginal = true;
  }
}

bool VibratorItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  // Taken on only once the attach holds: a refused child must leave nothing trembling.
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  if (!IsCharacter(item)) return true;
  character = dynamic_cast<characters::CharacterItem*>(item);
  // The hum depends on the screen: if none is found, neither starts.
  if (ScannerDisplayerItem* screen = Screen()) {
    screen->IsShowDisplayer(true);
    PlayAudio(core::AudioConst::VIBRATOR, true);
  }
  return true;
}

void VibratorItem::ReleaseAttachItem(BaseItem* item) {
  // Releasing some other attached item leaves the trembling, the hum and the screen as they are.
  if (item && item == character.Get()) {
    character = nullptr;
    if (ScannerDisplayerItem* screen = Screen()) {
      screen->IsShowDisplayer(false);
      RemoveAudioPlayer();
    }
  }
  BaseItem::ReleaseAttachItem(item);
}

}  // namespace items::care
