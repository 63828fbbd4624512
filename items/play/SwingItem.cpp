#include "items/play/SwingItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/ZPTransform.h"
#include "engine/Time.h"

namespace play {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// A half swing counts as done this close to its end phase.
constexpr float PHASE_EPSILON = 0.00001f;
}  // namespace

// ---- SwingItem ----

void SwingItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  swing = FindModelChild("Swing");
}

engine::Node* SwingItem::GetSitPoint() {
  if (engine::Node* seat = swing ? swing->FindChild("SitPoint") : nullptr) return seat;
  return BaseItem::GetSitPoint();
}

bool SwingItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  if (!attached) return attached;
  isShake = true;
  stopAnimStage = 0;
  if (shakeAngle != 0.0f) {
    // Still moving: the current cycle ends at its amplitude, then the full swing goes on.
    curVal = std::fmod(curVal, 2.0f * PI);
    isContinueShake = true;
  } else {
    shakeAngle = SHAKE_ANGLE;
    curVal = 0.0f;
    isContinueShake = false;
  }
  return attached;
}

void SwingItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  if (!childItems.empty()) return;
  isShake = false;
  curVal = std::fmod(curVal, 2.0f * PI);
  nextIndex = curVal >= PI ? 2 : 1;
  // A swing at rest has nothing to die down.
  stopAnimStage = shakeAngle > 0.0f ? 1 : 0;
}

void SwingItem::LateUpdate() {
  BaseItem::LateUpdate();
  UpdateSwing(engine::Time::GetDeltaTime());
}

void SwingItem::UpdateSwing(float dt) {
  if (isShake) {
    if (isContinueShake) {
      curVal += SPEED * dt * (SHAKE_ANGLE / shakeAngle);
      if (curVal >= 2.0f * PI) {
        curVal = 0.0f;
        isContinueShake = false;
        shakeAngle = SHAKE_ANGLE;
      }
    } else {
      curVal += SPEED * dt;
    }
  } else if (stopAnimStage == 1) {
    // Each half swing is quicker as the amplitude shrinks; it ends at a zero crossing.
    const float end = static_cast<float>(nextIndex) * PI;
    curVal = std::min(curVal + SPEED * dt * (SHAKE_ANGLE / shakeAngle), end);
    if (curVal >= end - PHASE_EPSILON) {
      ++nextIndex;
      shakeAngle -= shakeAngle > 2.0f ? 2.0f : 1.0f;
      if (shakeAngle <= 0.0f) {
        shakeAngle = 0.0f;
        stopAnimStage = 0;
      }
    }
  } else {
    return;
  }
  curSinVal = std::sin(curVal);
  core::ZPTransform::SetLocalRotationZ(model.Get(), curSinVal * shakeAngle);
}

// ---- SwingBItem ----

void SwingBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  swing = FindModelChild("Swing");
}

void SwingBItem::LateUpdate() {
  BaseItem::LateUpdate();
  curSinVal += SPEED * engine::Time::GetDeltaTime();
  core::ZPTransform::SetLocalRotationZ(swing.Get(), SHAKE_ANGLE * std::sin(curSinVal));
}

}  // namespace play
