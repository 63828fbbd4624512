/*
 * One timer, counted from 0 to 1, drives both halves of the turn, and isBack tells which half is
 * running. LateUpdate does the turning, and taps are ignored until the second half has ended.
 */
#include "items/play/ClickRotateBItem.h"

#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void ClickRotateBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  rotateObj = FindModelChild("RotateObj");
}

void ClickRotateBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isPlayAnim) return;
  animTimer = 0.0f;
  isBack = false;
  isPlayAnim = true;
  PlaySound(core::AudioConst::BTN_1);
}

void ClickRotateBItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  // At 0.0625 seconds a frame the timer grows by 0.25, so a half takes four frames.
  animTimer += HALF_SPEED * engine::Time::GetDeltaTime();
  if (!isBack) {
    core::ZPTransform::SetLocalRotationZ(rotateObj.Get(), engine::Mathf::Lerp(0.0f, rotateVal, animTimer));
    if (animTimer >= 1.0f) {
      isBack = true;
      // The way back needs a full count of its own.
      animTimer = 0.0f;
    }
  } else {
    core::ZPTransform::SetLocalRotationZ(rotateObj.Get(), engine::Mathf::Lerp(rotateVal, 0.0f, animTimer));
    if (animTimer >= 1.0f) {
      isPlayAnim = false;
      animTimer = 0.0f;
    }
  }
}

}  // namespace play
