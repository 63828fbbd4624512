#pragma once
// Copying machines: an item put onto the copier whose kind the copier may copy comes out
// again as a fresh item of that kind, at most `createAmount` copies at a time; an indicator
// shows whether it can still copy. The first copier starts on its button "BtnConfirm" and
// copies the item put on last; the second starts on any tap and copies the first.
#include <memory>

#include "engine/Node.h"
#include "engine/Object.h"
#include "items/framework/BaseItem.h"

namespace items {

// What both copiers share: the limit indicator, kept up to date as copies come and go.
class CopierItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CopierItem, BaseItem)

 public:
  void ResetState() override;
  void AddCreateItem(BaseItem* item) override;
  void RemoveCreateItem(BaseItem* item) override;

  // The model child shown below the limit, and the one shown at it.
  virtual const char* BelowLimitName() const = 0;
  virtual const char* AtLimitName() const = 0;
  void CheckState();
};

class CopyingMachineItem : public CopierItem {
  ENGINE_COMPONENT_NO_FIELDS(CopyingMachineItem, CopierItem)

 public:
  engine::Ref<engine::Node> btnConfrim;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

  const char* BelowLimitName() const override { return "Normal"; }
  const char* AtLimitName() const override { return "Error"; }
};

class CopyingMachineBItem : public CopierItem {
  ENGINE_COMPONENT_NO_FIELDS(CopyingMachineBItem, CopierItem)

 public:
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

  const char* BelowLimitName() const override { return "On"; }
  const char* AtLimitName() const override { return "Off"; }
};

}  // namespace items
