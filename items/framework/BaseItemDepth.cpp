// The item's own depth work after a sort: its masks, its water line and its drag effect
// take their places around the slices of its children.
#include "core/consts/ZAxisConst.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"

namespace items {

using core::ZAxisConst;

namespace {

void SetLocalZ(engine::Node* node, float z) {
  engine::Vector3 p = node->GetLocalPosition();
  node->SetLocalPosition({p.x, p.y, z});
}

void SetWorldZ(engine::Node* node, float z) {
  engine::Vector3 p = node->GetPosition();
  node->SetPosition({p.x, p.y, z});
}

}  // namespace

void BaseItem::UpdateFrontDepth() {
  const float frontThickness = depthSystem ? depthSystem->frontThickness : 0.0f;

  // In front of every front-side child.
  if (engine::Node* mask = frontMask.Get()) SetLocalZ(mask, -frontThickness - ZAxisConst::ITEM_FRONT_GAP);

  if (engine::Node* line = waterLine.Get()) {
    SetWorldZ(line, GetNode()->GetPosition().z - frontThickness - ZAxisConst::ITEM_WATER_GAP);
  }

  // A copy: a child's update may change the list.
  std::vector<engine::Ref<BaseItem>> children = childItems;
  for (const auto& child : children) {
    if (BaseItem* c = child.Get()) c->UpdateFrontDepth();
  }

  if (dragEfcSortType == 1) {
    if (engine::Node* efc = dragEfc.Get()) {
      SetLocalZ(efc, dragEfcZ - frontThickness - ZAxisConst::ITEM_FRONT_GAP);
    }
  }
}

void BaseItem::UpdateBackDepth() {
  const float backThickness = depthSystem ? depthSystem->backThickness : 0.0f;

  if (engine::Node* mask = backMask.Get()) {
    BaseItem* parent = parentItem.Get();
    if (parent && (attachType == AttachType::PutHead || attachType == AttachType::PutBody)) {
      // Behind the whole of the item it is worn on, yet in front of that item's own back
      // mask, which stays behind every child of its item.
      float parentBack = parent->depthSystem ? parent->depthSystem->backThickness : 0.0f;
      float z = parent->GetNode()->GetPosition().z + parentBack + ZAxisConst::ITEM_BACK_GAP;
      if (parent->backMask) z -= ZAxisConst::ITEM_INSIDE_GAP;
      SetWorldZ(mask, z);
    } else {
      // Behind every back-side child.
      SetWorldZ(mask, GetNode()->GetPosition().z + backThickness + ZAxisConst::ITEM_BACK_GAP);
    }
  }

  std::vector<engine::Ref<BaseItem>> children = childItems;
  for (const auto& child : children) {
    if (BaseItem* c = child.Get()) c->UpdateBackDepth();
  }

  if (dragEfcSortType == 2) {
    if (engine::Node* efc = dragEfc.Get()) {
      SetLocalZ(efc, backThickness + ZAxisConst::ITEM_BACK_GAP + dragEfcZ);
    }
  }
}

}  // namespace items
