/*
 * Runs the day/night button: Touch arms a turn, LateUpdate advances it and swaps sun and moon once
 * on the way. isPlayAnim blocks new touches until the turn ends, and isChanged keeps the swap from
 * repeating.
 */
#include "scene/mapview/MapViewBtnSunItem.h"

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "scene/mapview/MapViewSunMoon.h"

namespace scene {

void MapViewBtnSunItem::IsSun(bool val) {
  isSun = val;
  core::ZPTransform::SetObjectActive(sun.Get(), val);
  core::ZPTransform::SetObjectActive(moon.Get(), !val);
}

bool MapViewBtnSunItem::Touch() {
  if (isPlayAnim) return false;
  isPlayAnim = true;
  isChanged = false;
  animTimer = 0.0f;
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1);
  return true;
}

void MapViewBtnSunItem::Start() {
  engine::Node* node = GetNode();
  swing = node;
  sun = node->FindChild("Sun");
  moon = node->FindChild("Moon");
  for (engine::Node* child : {sun.Get(), moon.Get()}) {
    if (child && !child->GetComponent<MapViewSunMoon>()) child->AddComponent<MapViewSunMoon>();
  }
  // Applies a state that was set before the children were known.
  IsSun(isSun);
}

void MapViewBtnSunItem::LateUpdate() {
  if (!isPlayAnim) return;
  animTimer += ANIM_SPEED * engine::Time::GetDeltaTime();
  if (animTimer >= 1.0f) {
    animTimer = 1.0f;
    isPlayAnim = false;
  }
  core::ZPTransform::SetLocalRotationZ(swing.Get(), -360.0f * animTimer);
  // Tested after the clamp, so one long frame from 0.4 past 1 still makes the swap before the turn
  // stops.
  if (animTimer >= 0.5f && !isChanged) {
    isChanged = true;
    IsSun(!isSun);
  }
}

}  // namespace scene
