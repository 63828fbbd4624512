/*
 * The blink's state lives in this object and is handed to MapSceneryUtil::StepBlink each frame,
 * once Start has found the eye and drawn the first countdown.
 */
#include "scene/mapview/MapViewCat.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "scene/mapview/MapSceneryUtil.h"

namespace scene {

void MapViewCat::Start() {
  eye = GetNode()->FindChild("Eye");
  blinkTimer = MapSceneryUtil::NewBlinkCountdown();
}

void MapViewCat::Update() { MapSceneryUtil::StepBlink(eye.Get(), blinkTimer, isBlink, engine::Time::GetDeltaTime()); }

}  // namespace scene
