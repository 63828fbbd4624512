/*
 * The box passes on what happens to its children: after the base class attaches or releases an
 * item, the parent machine is told, as its target character or as a test tool. ReleaseEyeTestTool
 * empties the box through the same release path, so the machine hears of each item that goes.
 */
#include "items/care/EyeMachineBoxItem.h"

#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/EyeMachineItem.h"

namespace items::care {

// The parent is looked up on each call, so a box that sits elsewhere simply acts as a plain item.
EyeMachineItem* EyeMachineBoxItem::Machine() const {
  BaseItem* parent = parentItem.Get();
  const scene::ItemData* kind = parent ? parent->itemData() : nullptr;
  if (!kind || kind->scriptType != core::ItemScriptTypeConst::EYE_MACHINE) return nullptr;
  return dynamic_cast<EyeMachineItem*>(parent);
}

bool EyeMachineBoxItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  // Held as a reference because the base call may destroy the item; a refused or vanished item is
  // not reported.
  engine::Ref<BaseItem> child(item);
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  if (!attached || !child) return attached;
  if (EyeMachineItem* machine = Machine()) {
    if (IsCharacter(child.Get())) {
      machine->SetTargetCharacter(child.Get());
    } else {
      machine->AddEyeTestTool(child.Get());
    }
  }
  return attached;
}

void EyeMachineBoxItem::ReleaseAttachItem(BaseItem* item) {
  engine::Ref<BaseItem> child(item);
  BaseItem::ReleaseAttachItem(item);
  EyeMachineItem* machine = Machine();
  if (!machine) return;
  if (IsCharacter(child.Get())) {
    machine->SetTargetCharacter(nullptr);
  } else {
    machine->RemoveEyeTestTool(child.Get());
  }
}

void EyeMachineBoxItem::ReleaseEyeTestTool() {
  const float boxY = GetPosition().y;
  // The walk runs over a copy, since releasing a child may change childItems and upset a loop over
  // it.
  const std::vector<engine::Ref<BaseItem>> children = childItems;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    BaseItem* child = it->Get();
    if (!child) continue;
    engine::Ref<BaseItem> kept(child);
    ReleaseAttachItem(child);
    if (!kept) continue;
    const engine::Vector3 p = kept->GetPosition();
    kept->DropDown({p.x, boxY, p.z}, false);
  }
}

}  // namespace items::care
