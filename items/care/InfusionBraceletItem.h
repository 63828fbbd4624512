#pragma once
// The infusion line end on its tube: put on a character while its bag hangs on a stand it
// cures the character and drains the bag; dropped anywhere else it springs back.
#include <memory>

#include "items/framework/HadRopeItem.h"

namespace items::care {

class InfusionSupportItem;

class InfusionBraceletItem : public HadRopeItem {
  ENGINE_COMPONENT_NO_FIELDS(InfusionBraceletItem, HadRopeItem)

 public:
  // The drain handed to the stand per second of treatment.
  static constexpr float DRAIN_PER_SECOND = 0.1f;

  // ---- fields ----
  // False while its stand is in the storage box.
  bool canAttach = true;
  bool attachToCharacter = false;
  engine::Ref<InfusionSupportItem> support;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void ResetState() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void CheckColls() override;
  void OnAttachItemComplete(bool updatePosition) override;
  void OnReleaseAttachItem(BaseItem* oldParent) override;

  // Not attachable, it leaves the character it is on.
  void SetCanAttach(bool val);
};

}  // namespace items::care
