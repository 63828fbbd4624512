/*
 * Ties a tool to its home item. InitPlaceItem finds the home, PutBackPlaceItem attaches the tool
 * there again, and UpdatePutBackAnim eases its local position to zero over the following frames.
 * needBack carries the request from one to the other, so the animation has to be called each frame
 * to finish the return.
 */
#include "items/framework/HadRopeItem.h"

#include <cmath>

#include "engine/Time.h"
#include "items/framework/DepthSystem.h"
#include "scene/Scene.h"

namespace items {

void HadRopeItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

void HadRopeItem::InitPlaceItem() {
  const scene::ItemData* kind = itemData();
  placeItem = kind ? scene::Scene::Instance().GetItemById(kind->scriptParams) : nullptr;
  if (placeItem && !parentItem) AttachToHome(true);
}

void HadRopeItem::AttachToHome(bool updatePosition) {
  BaseItem* home = placeItem.Get();
  // Only a tool the home has accepted is moved under its own point below.
  if (!home || !home->AttachItem(this, DepthType::Front, AttachType::PlacePoint, updatePosition)) return;
  engine::Node* point = originalPoint.Get();
  if (!point) return;
  SetParent(point);
  if (updatePosition) SetLocalPosition(0.0f, 0.0f);
}

void HadRopeItem::OnReleaseAttachItem(BaseItem* oldParent) {
  BaseItem::OnReleaseAttachItem(oldParent);
  // A release during a drag, or by the home itself, starts no return.
  if (!isDrag && oldParent && oldParent != placeItem.Get()) PutBackPlaceItem();
}

void HadRopeItem::PutBackPlaceItem() {
  // Releasing the tool from its parent below comes back here through OnReleaseAttachItem.
  if (puttingBack) return;
  moveAnimType = MoveAnimType::Static;
  BaseItem* home = placeItem.Get();
  if (!home) return;
  puttingBack = true;
  if (BaseItem* parent = parentItem.Get()) parent->ReleaseAttachItem(this);
  puttingBack = false;
  needBack = true;
  // Passing false skips the jump to zero, which is left to the spring.
  AttachToHome(false);
  // The archive gets the home's position at once, while the tool may still be on its way.
  if (archiveData && home->archiveData) {
    archiveData->x = home->archiveData->x;
    archiveData->y = home->archiveData->y;
  }
  if (depthSystem) depthSystem->SortBaseNode();
  PlayDragRotateAnim(true);
}

void HadRopeItem::UpdatePutBackAnim() {
  if (isDrag || !needBack || !placeItem) return;
  targetPosition = engine::Vector3::Zero();
  const engine::Vector3 local = GetLocalPosition();
  // The step is a share of what is left, so the tool slows down as it nears: with frames of 0.02 s
  // the share is 0.2, and a distance of 1 becomes 0.8, then 0.64.
  const float t = BACK_SPEED * engine::Time::GetDeltaTime();
  newPosition = engine::Vector3(engine::Mathf::Lerp(local.x, targetPosition.x, t),
                                engine::Mathf::Lerp(local.y, targetPosition.y, t), local.z);
  // For shares below 1 the easing only approaches zero, so the snap is what ends it. Both axes
  // have to be close.
  if (std::fabs(newPosition.x) < BACK_SNAP && std::fabs(newPosition.y) < BACK_SNAP) {
    SetLocalPosition(0.0f, 0.0f);
    needBack = false;
    if (!parentItem) AttachToHome(false);
  } else {
    SetLocalPosition(newPosition.x, newPosition.y);
  }
}

}  // namespace items
