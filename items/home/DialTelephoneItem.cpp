/*
 * A tap picks a negative target angle, and LateUpdate turns the wheel down to it and then back to
 * 0. The sign of rotateAngle doubles as the running flag, so taps are ignored until it is 0 again.
 */
#include "items/home/DialTelephoneItem.h"

#include "core/ZPTransform.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace items {

void DialTelephoneItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  wheel = FindModelChild("Wheel");
}

void DialTelephoneItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (rotateAngle < 0.0f) return;
  rotateVal = 0.0f;
  isBack = false;
  // The upper bound is exclusive, so the added 1 makes -100 possible.
  rotateAngle = static_cast<float>(engine::Random::Range(MIN_DIAL_ANGLE, MAX_DIAL_ANGLE + 1));
  play::PlaySound("sound_dial_phone");
}

void DialTelephoneItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (rotateAngle >= 0.0f) return;
  const float dt = engine::Time::GetDeltaTime();
  if (!isBack) {
    rotateVal -= ROTATE_SPEED * dt;
    core::ZPTransform::SetLocalRotationZ(wheel.Get(), rotateVal);
    // The return starts from wherever this frame ended, which can be slightly past the target. For
    // -320 the way out takes about 0.89 seconds and the way back 1.19.
    if (rotateVal <= rotateAngle) isBack = true;
    return;
  }
  rotateVal += BACK_SPEED * dt;
  if (rotateVal >= 0.0f) {
    rotateVal = 0.0f;
    rotateAngle = 0.0f;
  }
  core::ZPTransform::SetLocalRotationZ(wheel.Get(), rotateVal);
}

}  // namespace items
