/*
 * Compares the weights on two pans and turns the beam a little each frame towards the heavier
 * side. The pans keep their own totals as items are attached and released; the scale reads those
 * totals in LateUpdate, picks a target angle, then turns the dish and pole and moves the pans. It
 * learns of its pans through AttachItem, and until both are known the beam stays still.
 */
#include "items/play/BalanceScaleItem.h"

#include <cmath>

#include "core/ZPTransform.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Time.h"

namespace play {

void BalanceScaleItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  pole = FindModelChild("Pole");
  dish = FindModelChild("Dish");
  leftPoint = FindModelChild("Dish/LeftPoint");
  rightPoint = FindModelChild("Dish/RightPoint");
}

bool BalanceScaleItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType,
                                  bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  const scene::ItemData* kind = attached ? item->itemData() : nullptr;
  if (kind && kind->scriptType == core::ItemScriptTypeConst::BALANCE_SCALE_PLATFORM) {
    if (auto* pan = dynamic_cast<BalanceScalePlatformItem*>(item)) {
      // The kind's parameter decides the side; a pan with another text is attached but not
      // weighed.
      if (kind->scriptParams == "left") leftPlatform = pan;
      if (kind->scriptParams == "right") rightPlatform = pan;
    }
  }
  return attached;
}

void BalanceScaleItem::ResetState() {
  BaseItem::ResetState();
  ResetChairPosition();
}

void BalanceScaleItem::ResetPoleAngle() {
  core::ZPTransform::SetLocalRotationZ(dish.Get(), poleAngle);
  core::ZPTransform::SetLocalRotationZ(pole.Get(), poleAngle * POLE_FACTOR);
}

// Both points are children of Dish, so their positions are right only once the dish has been
// turned; LateUpdate therefore calls ResetPoleAngle first.
void BalanceScaleItem::ResetChairPosition() {
  auto place = [](BalanceScalePlatformItem* pan, engine::Node* point) {
    if (!pan || !point) return;
    const engine::Vector3 p = point->GetPosition();
    pan->SetPosition(p.x, p.y);
  };
  place(leftPlatform.Get(), leftPoint.Get());
  place(rightPlatform.Get(), rightPoint.Get());
}

void BalanceScaleItem::LateUpdate() {
  BaseItem::LateUpdate();
  BalanceScalePlatformItem* left = leftPlatform.Get();
  BalanceScalePlatformItem* right = rightPlatform.Get();
  if (!left || !right) return;
  const float step = SPEED * engine::Time::GetDeltaTime();
  const float wl = left->weight;
  const float wr = right->weight;
  float target = 0.0f;
  // With 1.0 against 1.05 the gap is 0.05, so the target stays 0; 2.0 against 1.0 gives 5 degrees.
  if (std::fabs(wl - wr) < BALANCE_GAP) {
    state = State::Blance;
  } else if (wl > wr) {
    state = State::Left;
    target = LEFT_ANGLE;
  } else {
    state = State::Right;
    target = RIGHT_ANGLE;
  }
  // MoveTowards stops exactly at the target, so a beam at rest leaves the nodes alone. In a frame
  // of 0.05 s the beam turns 1 degree and the pole 6.
  const float next = engine::Mathf::MoveTowards(poleAngle, target, step);
  if (next == poleAngle) return;
  poleAngle = next;
  ResetPoleAngle();
  ResetChairPosition();
}

bool BalanceScalePlatformItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType,
                                          bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  const float added = item->GetWeight();
  weight += added;
  loads.push_back({item, added});
  return true;
}

void BalanceScalePlatformItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  // The pan weighs what is still on it, as it weighed when put there; gone items weigh nothing.
  std::erase_if(loads, [item](const Load& load) { return !load.item || load.item.Get() == item; });
  // Summing afresh, not subtracting, lets an emptied pan return to exactly 0 with no rounding left
  // over.
  weight = 0.0f;
  for (const Load& load : loads) weight += load.weight;
}

}  // namespace play
