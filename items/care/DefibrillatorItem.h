#pragma once
// The defibrillator paddle on its cable: carried it is silent; pressed against a character's
// body it makes the character shake, plays its drag sound and effect and feeds its monitor.
// Let go, it springs back to its machine.
#include <memory>

#include "characters/CharacterItem.h"
#include "items/care/DefibrillatorDisplayerItem.h"
#include "items/framework/HadRopeItem.h"

namespace items::care {

class DefibrillatorItem : public HadRopeItem {
  ENGINE_COMPONENT_NO_FIELDS(DefibrillatorItem, HadRopeItem)

 public:
  // ---- fields ----
  engine::Ref<characters::CharacterItem> targetItem;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  // Carrying the paddle is silent: its sound and effect start only on a body.
  void PlayDragEffect(float z, int32_t sortType) override;
  void PlayDragSound() override;
  void ResetState() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // The held target stops shaking; with stopDisplayer the sound and effect stop too and the
  // monitor forgets this paddle.
  void StopTargetItemShake(bool stopDisplayer);

 private:
  engine::Ref<DefibrillatorDisplayerItem> displayer;
};

}  // namespace items::care
