/*
 * Ties the loose end of a chain to a node of another item. Init only splits the parameters into an
 * id and a node name; ResetState then calls InitJoint, which looks the item up in the scene and
 * stores the target and the joint. LateUpdate and ResetJoint use these two and do nothing while
 * they are missing.
 */
#include "items/play/RopeItem.h"

#include "core/Line.h"
#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "engine/Rigidbody2D.h"
#include "items/framework/HadRopeItem.h"
#include "scene/Scene.h"

namespace play {

void RopeItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  const std::string& params = itemData()->scriptParams;
  // For "12,Hook" the id is "12" and the node name "Hook"; without a comma the whole text is the
  // id and InitJoint finds no target.
  const size_t comma = params.find(',');
  targetId = params.substr(0, comma);
  targetName = comma == std::string::npos ? std::string() : params.substr(comma + 1);
}

void RopeItem::ResetState() {
  BaseItem::ResetState();
  InitJoint();
}

void RopeItem::InitJoint() {
  BaseItem* targetItem = scene::Scene::Instance().GetItemById(targetId);
  if (!targetItem) {
    core::Trace::LogWarning(itemData()->id + "无法找到目标物件");
    return;
  }
  engine::Node* targetModel = targetItem->model.Get();
  target = targetModel && !targetName.empty() ? targetModel->Find(targetName) : nullptr;
  engine::Node* end = target.Get();
  if (!end || !model) return;
  engine::Node* fixedEnd = model->FindChild("0");
  engine::Node* chain = model->GetChild(model->GetChildCount() - 1);
  if (!chain) return;
  // The loose end is the first hinge with no connected body; links already joined to a body are
  // passed over.
  for (engine::HingeJoint2D* link : chain->GetComponentsInChildren<engine::HingeJoint2D>()) {
    if (link->GetConnectedBody()) continue;
    link->SetConnectedBody(end->GetComponent<engine::Rigidbody2D>());
    joint = link;
    break;
  }
  if (fixedEnd) {
    if (auto* tool = dynamic_cast<items::HadRopeItem*>(targetItem)) tool->originalPoint = fixedEnd;
  }
  if (auto* line = chain->GetComponent<core::Line>()) line->point2 = end;
}

void RopeItem::LateUpdate() {
  // The rope neither follows a finger nor falls: only its depth follows the target.
  engine::Node* end = target.Get();
  if (!end) return;
  core::ZPTransform::SetZ(GetNode(), end->GetPosition().z + BEHIND_TARGET_Z);
}

void RopeItem::ResetJoint() {
  engine::HingeJoint2D* link = joint.Get();
  if (!link) return;
  link->SetEnabled(false);
  link->SetEnabled(true);
}

}  // namespace play
