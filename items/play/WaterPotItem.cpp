/*
 * While the can is dragged, each late frame looks for items in a box at the spout and takes the
 * nearest one that can grow. Time adds up in stayTimer as long as that stays the same collider,
 * and a full TIME_SUM makes the item grow. Releasing the can, or a frame with nothing to water,
 * drops the target and the time.
 */
#include "items/play/WaterPotItem.h"

#include <algorithm>

#include "core/ZPTransform.h"
#include "engine/Time.h"
#include "items/play/FlowerpotItem.h"
#include "items/play/GrowPlantItem.h"
#include "items/play/MoundItem.h"
#include "items/play/PlayItemSupport.h"

namespace play {

namespace {
// The area under the spout, from the can's position.
const engine::Vector2 SPOUT_SIZE{0.644f, 1.387f};
const engine::Vector2 SPOUT_OFFSET{-0.666f, -0.331f};

// A missing collider or node counts as z 0, so the sort can compare any two hits.
float NodeZ(const engine::Collider2D* coll) {
  const engine::Node* node = coll ? coll->GetNode() : nullptr;
  return node ? node->GetPosition().z : 0.0f;
}
}  // namespace

void WaterPotItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  if (model) core::ZPTransform::SetObjectActive(model->FindChild("DragEfc"), true);
}

void WaterPotItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  if (model) core::ZPTransform::SetObjectActive(model->FindChild("DragEfc"), false);
  ResetTarget();
}

void WaterPotItem::ResetTarget() {
  targetObject = nullptr;
  targetItem = nullptr;
  stayTimer = 0.0f;
}

void WaterPotItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (isDrag) UpdateWatering();
}

// A null item fails each cast and gives false. Water has to know the same kinds as this test, or
// the timer would run out with nothing grown.
bool WaterPotItem::CanWater(BaseItem* item) {
  if (auto* pot = dynamic_cast<FlowerpotItem*>(item)) return pot->CanGrowUp();
  if (auto* mound = dynamic_cast<MoundItem*>(item)) return mound->CanGrowUp();
  if (auto* plant = dynamic_cast<GrowPlantBItem*>(item)) return plant->CanGrowUp();
  return false;
}

void WaterPotItem::Water(BaseItem* item) {
  if (auto* pot = dynamic_cast<FlowerpotItem*>(item)) {
    pot->GrowUp();
  } else if (auto* mound = dynamic_cast<MoundItem*>(item)) {
    mound->GrowUp();
  } else if (auto* plant = dynamic_cast<GrowPlantBItem*>(item)) {
    plant->GrowUp();
  }
}

void WaterPotItem::UpdateWatering() {
  const engine::Vector3 pos = GetPosition();
  // With the can at (2, 3) the box is placed at (1.336, 2.669).
  std::vector<ItemHit> hits = ItemsInBox(engine::Vector2(pos.x, pos.y) + SPOUT_OFFSET, SPOUT_SIZE);
  // Nearest to the viewer first.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const ItemHit& a, const ItemHit& b) { return NodeZ(a.collider.Get()) < NodeZ(b.collider.Get()); });
  // Points into hits, so that vector must stay unchanged until the function is done with it.
  const ItemHit* candidate = nullptr;
  for (const ItemHit& hit : hits) {
    // Items that cannot grow are passed over, so one lying in front does not block a plant behind
    // it.
    if (hit.item.Get() != this && CanWater(hit.item.Get())) {
      candidate = &hit;
      break;
    }
  }
  if (!candidate) {
    ResetTarget();
    return;
  }
  // A different collider starts the count again from zero.
  if (candidate->collider.Get() != targetObject.Get()) {
    targetObject = candidate->collider;
    targetItem = candidate->item;
    stayTimer = 0.0f;
  }
  if (stayTimer >= TIME_SUM) return;
  stayTimer += engine::Time::GetDeltaTime();
  // With frames of 0.5 s the fourth one reaches 2.0 and waters. The timer then restarts, so a
  // further growth needs another full two seconds.
  if (stayTimer >= TIME_SUM) {
    Water(targetItem.Get());
    stayTimer = 0.0f;
  }
}

}  // namespace play
