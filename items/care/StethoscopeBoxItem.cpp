/*
 * Shows one of two shapes and matches the collider and the children's visibility to it. A touch
 * unfolds the box; release and reset go through CheckState, which settles the shape by who holds
 * it. SetState does the work and needs the stethoscope that AttachItem remembered, since folding
 * must fetch it even when it is elsewhere.
 */
#include "items/care/StethoscopeBoxItem.h"

#include "characters/CharacterItem.h"
#include "core/ZPTransform.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/MachineSteps.h"
#include "items/care/StethoscopeItem.h"
#include "items/framework/RopeJoint.h"

namespace items::care {

void StethoscopeBoxItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

void StethoscopeBoxItem::TouchDown(scene::TouchEventData& touchEventData) {
  engine::Ref<StethoscopeBoxItem> self(this);
  BaseItem::TouchDown(touchEventData);
  // The base touch may end this item, so self is tested before anything of it is used.
  if (self) SetState(State::Unfold);
}

void StethoscopeBoxItem::ResetState() {
  BaseItem::ResetState();
  CheckState();
}

void StethoscopeBoxItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<StethoscopeBoxItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (self) CheckState();
}

bool StethoscopeBoxItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // Folding hides only the children present at that moment; one added to a folded box is hidden
  // here.
  if (state == State::Fold) item->SetVisible(false);
  // Kept after the stethoscope is taken out, so that folding can still reach it.
  if (HasScriptType(item, core::ItemScriptTypeConst::STETHOSCOPE)) stethoscope = dynamic_cast<StethoscopeItem*>(item);
  return true;
}

void StethoscopeBoxItem::CheckState() {
  SetState(dynamic_cast<characters::CharacterItem*>(parentItem.Get()) ? State::Unfold : State::Fold);
}

bool StethoscopeBoxItem::HoldsStethoscope() const {
  // Climbs through all parents, so a stethoscope held by something inside the box counts as inside
  // too.
  for (const BaseItem* up = stethoscope ? stethoscope->parentItem.Get() : nullptr; up; up = up->parentItem.Get()) {
    if (up == this) return true;
  }
  return false;
}

void StethoscopeBoxItem::SetState(State val) {
  // None matches neither shape, so the first call after creation is not skipped.
  if (val == state) return;
  state = val;
  engine::Node* fold = model ? model->FindChild("Fold") : nullptr;
  engine::Node* unfold = model ? model->FindChild("Unfold") : nullptr;
  // A model lacking either shape records the state but shows, hides and moves nothing.
  if (!fold || !unfold) return;
  core::ZPTransform::SetObjectActive(fold, val == State::Fold);
  core::ZPTransform::SetObjectActive(unfold, val == State::Unfold);
  if (val == State::Unfold) {
    SetChildsVisible(true);
    TakeShape(unfold);
    for (const engine::Ref<BaseItem>& child : childItems) {
      if (!HasScriptType(child.Get(), core::ItemScriptTypeConst::ROPE)) continue;
      // Only the first child of the rope type is reset.
      if (auto* rope = dynamic_cast<RopeJoint*>(child.Get())) rope->ResetJoint();
      break;
    }
    return;
  }
  SetChildsVisible(false);
  if (StethoscopeItem* tool = stethoscope.Get(); tool && !HoldsStethoscope()) {
    tool->PutBackPlaceItemImmediately();
    // It was outside when the children were hidden above, so it is hidden on its own after coming
    // back.
    tool->SetVisible(false);
  }
  TakeShape(fold);
}

void StethoscopeBoxItem::TakeShape(engine::Node* shape) {
  auto* box = shape->GetComponent<engine::BoxCollider2D>();
  engine::BoxCollider2D* own = coll.Get();
  if (!own || !box) return;
  const engine::Vector3 p = shape->GetLocalPosition();
  // The offset is the shape's own local position, so the touch area follows the shape shown.
  own->SetOffset({p.x, p.y});
  own->SetSize(box->GetSize());
}

}  // namespace items::care
