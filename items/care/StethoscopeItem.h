#pragma once
// The stethoscope on its tube: silent while carried, it plays its listening sound while it
// rests on a character's chest or a pet, and let go it travels back to its place.
#include <memory>

#include "items/framework/HadRopeItem.h"

namespace items::care {

class StethoscopeItem : public HadRopeItem {
  ENGINE_COMPONENT_NO_FIELDS(StethoscopeItem, HadRopeItem)

 public:
  // ---- fields ----
  engine::Ref<BaseItem> targetItem;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void OnItemTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemTriggerExit(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  // Picking it up is silent: the sound starts on a patient.
  void PlayDragSound() override;
  void ResetState() override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // Drops the patient and its sound.
  void ResetTargetItem();
  // Hangs it back on its place at once.
  void PutBackPlaceItemImmediately();

 private:
  void ListenTo(BaseItem* patient);
};

}  // namespace items::care
