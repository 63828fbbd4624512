/*
 * Each seat keeps a running total of the weight put on it, and once a frame SeesawItem compares
 * the two totals and moves poleAngle by a bounded step. The pole's rotation is written from
 * poleAngle, and the seats are then set on the two points below the pole. Nothing tips until both
 * seats have been attached and recognised by their configuration text.
 */
#include "items/play/SeesawItem.h"

#include <algorithm>
#include <cmath>

#include "core/ZPTransform.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Time.h"

namespace play {

namespace {

// The seat at the world x and y of `point`, its z kept.
void PutOnPoint(SeesawChairItem* chair, const engine::Node* point) {
  if (!chair || !point) return;
  const engine::Vector3 at = point->GetPosition();
  chair->SetPosition(at.x, at.y);
}

bool IsChild(const items::BaseItem& parent, const items::BaseItem* item) {
  return std::any_of(parent.childItems.begin(), parent.childItems.end(),
                     [item](const engine::Ref<items::BaseItem>& child) { return child.Get() == item; });
}

}  // namespace

// ---- SeesawChairItem ----

bool SeesawChairItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType,
                                 bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  if (attached) weight += item->GetWeight();
  return attached;
}

// Membership is tested before the base release, which can take the item out of childItems. The
// weight is read after it, so the item must still exist then, and GetWeight must give the value it
// gave on attaching or the total drifts.
void SeesawChairItem::ReleaseAttachItem(BaseItem* item) {
  // Only what sat on the seat leaves its weight behind.
  const bool wasOnSeat = item && IsChild(*this, item);
  BaseItem::ReleaseAttachItem(item);
  if (wasOnSeat) weight -= item->GetWeight();
}

// ---- SeesawItem ----

void SeesawItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  pole = FindModelChild("Pole");
  leftPoint = FindModelChild("Pole/LeftPoint");
  rightPoint = FindModelChild("Pole/RightPoint");
}

bool SeesawItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  const scene::ItemData* kind = attached ? item->itemData() : nullptr;
  // The script type marks a seat and its text gives the side; any other text sets neither
  // reference. A failed cast stores null, which LateUpdate treats as a missing seat.
  if (kind && kind->scriptType == core::ItemScriptTypeConst::SEESAW_CHAIR) {
    auto* chair = dynamic_cast<SeesawChairItem*>(item);
    if (kind->scriptParams == "left") {
      leftChair = chair;
    } else if (kind->scriptParams == "right") {
      rightChair = chair;
    }
  }
  return attached;
}

void SeesawItem::ResetState() {
  BaseItem::ResetState();
  ResetChairPosition();
}

void SeesawItem::ResetChairPosition() {
  PutOnPoint(leftChair.Get(), leftPoint.Get());
  PutOnPoint(rightChair.Get(), rightPoint.Get());
}

void SeesawItem::ResetPoleAngle() { core::ZPTransform::SetLocalRotationZ(pole.Get(), poleAngle); }

void SeesawItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!leftChair || !rightChair) return;
  if (!TurnPole(engine::Time::GetDeltaTime())) return;
  // The points lie under the pole, so it has to turn first; the seats then copy the points' new
  // places.
  ResetPoleAngle();
  ResetChairPosition();
}

bool SeesawItem::TurnPole(float dt) {
  const float wL = leftChair->weight;
  const float wR = rightChair->weight;
  const float step = SPEED * dt;
  const float before = poleAngle;
  if (std::fabs(wL - wR) < BALANCE_GAP) {
    state = State::Blance;
    if (poleAngle > 0.0f) {
      // The clamp ends the return exactly level: 0.3 degrees with a step of 0.4 gives 0, not -0.1,
      // so the pole does not jitter around zero.
      poleAngle = std::max(0.0f, poleAngle - step);
    } else if (poleAngle < 0.0f) {
      poleAngle = std::min(0.0f, poleAngle + step);
    }
  } else if (wL > wR) {
    state = State::Left;
    if (poleAngle < LEFT_ANGLE) poleAngle = std::min(LEFT_ANGLE, poleAngle + step);
  } else {
    state = State::Right;
    if (poleAngle > RIGHT_ANGLE) poleAngle = std::max(RIGHT_ANGLE, poleAngle - step);
  }
  return poleAngle != before;
}

}  // namespace play
