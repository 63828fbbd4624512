/*
 * Pours into one cup at a time while the kettle is dragged. Trigger events maintain the list of
 * touched cups, and LateUpdate picks one of them each frame and fills it. The list also drives the
 * sound: it starts with the first cup and stops when the last is removed or the drag ends.
 */
#include "items/home/KettleItem.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace items {

namespace {
constexpr const char* POURING_SOUND = "sound_fruit_machine";
}  // namespace

void KettleItem::LateUpdate() {
  BaseItem::LateUpdate();
  // Runs before the cup is picked, so a new target angle shows from the next frame.
  if (rotateAnimType == RotateAnimType::Static) UpdateTilt();
  if (!isDrag) return;
  targetItem = GetTargetItem();
  CupItem* cup = targetItem.Get();
  if (!cup) return;
  cup->AddFill(CupItem::FILL_SPEED * engine::Time::GetDeltaTime());
  if (const scene::ItemData* kind = itemData()) cup->UpdateMixColor(kind->bodyColor);
  // A full cup leaves the list at once, which silences the kettle if it was the last.
  if (cup->fillAmount >= 1.0f) RemoveTarget(cup);
}

void KettleItem::UpdateTilt() {
  if (curAngle == targetAngle) return;
  const float d = std::fabs(curAngle - targetAngle);
  tempDif = d;
  // The second test catches angles that meet across the full turn: 359.8 against 0 differs by
  // 359.8, yet is only 0.2 away.
  if (d < SNAP_ANGLE || (d > 180.0f && std::fabs(d - 360.0f) < SNAP_ANGLE)) {
    curAngle = targetAngle;
  } else {
    // Closes a share of the remaining gap: at 60 frames a second one sixth, so 0 moves to 7.5 on
    // the way to 45. The steps keep shrinking, hence the snap above.
    curAngle = engine::Mathf::LerpAngle(curAngle, targetAngle, TILT_SPEED * engine::Time::GetDeltaTime());
  }
  SetLocalRotation(0.0f, 0.0f, curAngle);
}

CupItem* KettleItem::GetTargetItem() {
  if (targetItems.empty()) {
    targetAngle = 0.0f;
    return nullptr;
  }
  selectIndex = -1;
  minDis = std::numeric_limits<float>::max();
  const engine::Vector3 self = GetPosition();
  for (size_t i = 0; i < targetItems.size(); ++i) {
    CupItem* cup = targetItems[i].Get();
    if (!cup || cup->isFull()) continue;
    const engine::Vector3 at = cup->GetPosition();
    // Cups to the right are passed over but stay listed, since the kettle may still move past
    // them.
    if (at.x > self.x) continue;
    tempDis = engine::Vector2(at.x - self.x, at.y - self.y).Magnitude();
    if (tempDis < minDis) {
      minDis = tempDis;
      selectIndex = static_cast<int32_t>(i);
    }
  }
  if (selectIndex < 0) {
    targetAngle = 0.0f;
    return nullptr;
  }
  targetAngle = POUR_ANGLE;
  return targetItems[static_cast<size_t>(selectIndex)].Get();
}

void KettleItem::OnItemTriggerEnter(ColliderData collData) {
  BaseItem::OnItemTriggerEnter(collData);
  auto* cup = dynamic_cast<CupItem*>(collData.item.Get());
  if (!cup || !cup->CanAdd()) return;
  // A cup is listed once, however many times it enters.
  if (std::any_of(targetItems.begin(), targetItems.end(),
                  [cup](const engine::Ref<CupItem>& c) { return c.Get() == cup; })) {
    return;
  }
  targetItems.emplace_back(cup);
  if (targetItems.size() == 1) PlayAudio(POURING_SOUND, true);
}

void KettleItem::RemoveTarget(BaseItem* item) {
  auto* cup = dynamic_cast<CupItem*>(item);
  // Also ends the call for null and for items that are not cups.
  if (!cup) return;
  std::erase_if(targetItems, [cup](const engine::Ref<CupItem>& c) { return c.Get() == cup; });
  if (!targetItems.empty()) return;
  targetAngle = 0.0f;
  RemoveAudioPlayer();
}

void KettleItem::OnItemTriggerExit(ColliderData collData) {
  BaseItem::OnItemTriggerExit(collData);
  RemoveTarget(collData.item.Get());
}

void KettleItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  // No exit comes for the cups still touched at the release, and the base frees the player
  // only for a kind with a drag sound.
  if (targetItems.empty()) return;
  targetItems.clear();
  RemoveAudioPlayer();
}

}  // namespace items
