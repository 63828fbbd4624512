/*
 * Blinks through MapSceneryUtil::StepBlink and turns the rays by an angle kept here, independently
 * of each other.
 */
#include "scene/mapview/MapViewSunMoon.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "scene/mapview/MapSceneryUtil.h"

namespace scene {

void MapViewSunMoon::Start() {
  engine::Node* node = GetNode();
  eye = node->FindChild("Eye");
  blinkTimer = MapSceneryUtil::NewBlinkCountdown();
  lightTrans = node->FindChild("Light");
}

void MapViewSunMoon::Update() {
  const float dt = engine::Time::GetDeltaTime();
  MapSceneryUtil::StepBlink(eye.Get(), blinkTimer, isBlink, dt);
  // The child is optional: without it the blinking goes on alone.
  if (engine::Node* light = lightTrans.Get()) {
    angle -= LIGHT_SPEED * dt;
    light->SetEulerAngles({0.0f, 0.0f, angle});
  }
}

}  // namespace scene
