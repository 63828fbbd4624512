/*
 * Steps the readings each frame and keeps the looping sound in line with their running state.
 */
#include "items/care/OperationECGItem.h"

#include "core/consts/AudioConst.h"
#include "engine/Time.h"

namespace items::care {

void OperationECGItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  readings.Init(*this);
}

void OperationECGItem::LateUpdate() {
  BaseItem::LateUpdate();
  readings.Step(engine::Time::GetDeltaTime());
}

void OperationECGItem::IsRunning(bool val) {
  // When the readings report false, the sound is left as it is.
  if (!readings.IsRunning(val)) return;
  if (val) {
    PlayAudio(core::AudioConst::ECG, true);
  } else {
    RemoveAudioPlayer();
  }
}

}  // namespace items::care
