/*
 * Copies collider geometry from shape children onto a cabinet's two live door boxes. Find must run
 * first to fill the references; Take then picks the open or closed pair and can be repeated, as it
 * only reads the shapes.
 */
#include "items/home/DoorBoxes.h"

#include <vector>

#include "core/Trace.h"
#include "items/framework/BaseItem.h"

namespace items {

namespace {

void CopyShape(const engine::Node* shape, engine::BoxCollider2D* box) {
  const engine::BoxCollider2D* from = shape ? shape->GetComponent<engine::BoxCollider2D>() : nullptr;
  if (!from || !box) return;
  box->SetOffset(from->GetOffset());
  box->SetSize(from->GetSize());
}

}  // namespace

void DoorBoxes::Find(BaseItem& item, const char* error) {
  const std::vector<engine::BoxCollider2D*> boxes =
      item.model ? item.model->GetComponents<engine::BoxCollider2D>() : std::vector<engine::BoxCollider2D*>{};
  // Component order decides the sides: the first collider is left, the second right, and further
  // ones are ignored.
  if (boxes.size() >= 2) {
    leftDoorBox = boxes[0];
    rightDoorBox = boxes[1];
  } else {
    core::Trace::LogError(error);
  }
  // Looked up even after the error; with unset boxes Take then copies nothing.
  openLeft = item.FindModelChild("OpenLeft");
  openRight = item.FindModelChild("OpenRight");
  closeLeft = item.FindModelChild("CloseLeft");
  closeRight = item.FindModelChild("CloseRight");
}

void DoorBoxes::Take(bool open) const {
  CopyShape(open ? openLeft.Get() : closeLeft.Get(), leftDoorBox.Get());
  CopyShape(open ? openRight.Get() : closeRight.Get(), rightDoorBox.Get());
}

}  // namespace items
