/*
 * Touch starts a chain of half sine waves that LateUpdate plays, each one degree smaller and on
 * the other side, until the amplitude is used up.
 */
#include "scene/mapview/MapViewTouchItemA.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace scene {

void MapViewTouchItemA::Touch() {
  if (isPlayAnim) return;
  isPlayAnim = true;
  isUp = true;
  animTimer = 0.0f;
  difVal = START_ANGLE;
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1);
}

void MapViewTouchItemA::LateUpdate() {
  if (!isPlayAnim) return;
  animTimer += ANIM_SPEED * engine::Time::GetDeltaTime();
  tempVal = std::sin(animTimer) * difVal * (isUp ? 1.0f : -1.0f);
  if (animTimer >= engine::Mathf::PI) {
    // The overshoot past π carries over, so the half wobbles keep their pace on uneven frames.
    animTimer -= engine::Mathf::PI;
    difVal -= 1.0f;
    // The amplitude runs 5, 4, 3, 2, 1 and reaches 0 after the fifth half wobble, which ends the
    // wobble.
    if (difVal <= 0.0f) {
      isPlayAnim = false;
      tempVal = 0.0f;
      core::ZPTransform::SetLocalRotationZ(GetNode(), 0.0f);
      return;
    }
    isUp = !isUp;
  }
  core::ZPTransform::SetLocalRotationZ(GetNode(), tempVal);
}

}  // namespace scene
