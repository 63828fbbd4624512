/*
 * Both rides move by adding an offset to rest positions that Init records, so repeated frames
 * cannot make the parts drift. Whether a ride runs follows from childItems: attaching, releasing
 * and resetting all go through CheckState to SetState, which also starts or stops the looping
 * sound. LateUpdate then advances the motion each frame, as a straight up-and-down lift in
 * KiddieRideItem and as a circle in KiddieRideBItem. A tap on the empty KiddieRideItem is the one
 * start that bypasses SetState.
 */
#include "items/play/KiddieRideItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/ZPTransform.h"
#include "engine/Time.h"

namespace play {

namespace {
constexpr const char* RIDE_SOUND = "sound_kiddie_ride";

// A missing node reads as 0, so a model without that part still initialises.
float LocalY(const engine::Node* node) { return node ? node->GetLocalPosition().y : 0.0f; }
float LocalX(const engine::Node* node) { return node ? node->GetLocalPosition().x : 0.0f; }

// Local x and y of `node` (when there is one), z kept.
void SetLocalXY(engine::Node* node, float x, float y) {
  if (!node) return;
  const engine::Vector3 p = node->GetLocalPosition();
  node->SetLocalPosition({x, y, p.z});
}

// Sets x and z to 1 rather than keeping them, so a spring scaled otherwise in the model loses that
// scale.
void SetScaleY(engine::Node* node, float y) {
  if (node) node->SetLocalScale({1.0f, y, 1.0f});
}
}  // namespace

// ---- KiddieRideItem ----

void KiddieRideItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  sitPoint = FindModelChild("SitPoint");
  spring = FindModelChild("Spring");
  // Rest heights must be read before the first SetState or bounce, since SetKiddieRideY adds its
  // offset to them.
  sitPointY = LocalY(sitPoint.Get());
  frontY = LocalY(frontMask.Get());
  backY = LocalY(backMask.Get());
}

void KiddieRideItem::SetState(int32_t value) {
  state = static_cast<State>(value);
  if (state == State::Shake) {
    // Clears a tap ride that may still be running, so that a rider's bouncing is not ended by the
    // bounce count.
    isClickShake = false;
    PlayAudio(RIDE_SOUND, true);
    curY = 0.0f;
    isUp = true;
    SetSpringScaleY(1.0f);
    SetKiddieRideY(0.0f);
  } else {
    // Just the sound stops here. curY is left alone, and UpdateBounce lowers the ride from there;
    // from the top that takes 0.1 / 0.25 = 0.4 seconds.
    RemoveAudioPlayer();
  }
}

void KiddieRideItem::CheckState() {
  SetState(static_cast<int32_t>(childItems.empty() ? State::Static : State::Shake));
}

bool KiddieRideItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType,
                                bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  if (attached) CheckState();
  return attached;
}

void KiddieRideItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  // Runs after the base call, so childItems no longer counts the one who left. If riders remain,
  // the bounce starts again from the bottom.
  CheckState();
}

void KiddieRideItem::ResetState() { CheckState(); }

void KiddieRideItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (!childItems.empty()) return;
  // The lift and its direction go on from where they are.
  clickShakeNum = 0.0f;
  // Set directly because SetState would clear isClickShake and put the lift back to 0.
  state = State::Shake;
  isClickShake = true;
  PlayAudio(RIDE_SOUND, true);
}

void KiddieRideItem::SetKiddieRideY(float y) {
  core::ZPTransform::SetLocalY(sitPoint.Get(), sitPointY + y);
  core::ZPTransform::SetLocalY(frontMask.Get(), frontY + y);
  core::ZPTransform::SetLocalY(backMask.Get(), backY + y);
}

void KiddieRideItem::SetSpringScaleY(float y) { SetScaleY(spring.Get(), y); }

void KiddieRideItem::LateUpdate() {
  BaseItem::LateUpdate();
  UpdateBounce(engine::Time::GetDeltaTime());
}

void KiddieRideItem::UpdateBounce(float dt) {
  if (state == State::Shake) {
    curY += (isUp ? SPEED : -SPEED) * dt;
    if (curY >= UP_Y) {
      curY = UP_Y;
      isUp = false;
    } else if (curY <= 0.0f) {
      curY = 0.0f;
      isUp = true;
      // A bounce is counted at the bottom, so a tap ride ends with the seat already at rest.
      if (isClickShake) {
        clickShakeNum += 1.0f;
        if (clickShakeNum >= CLICK_SHAKE_NUM) {
          state = State::Static;
          RemoveAudioPlayer();
        }
      }
    }
  } else {
    // The frame that reaches 0 still places the parts below; later frames stop here.
    if (curY <= 0.0f) return;
    curY = std::max(0.0f, curY - SPEED * dt);
  }
  SetKiddieRideY(curY);
  // The spring stretches with the lift: scale 1.1 at half height, 1.2 at the top.
  SetSpringScaleY(1.0f + 0.2f * curY / UP_Y);
}

// ---- KiddieRideBItem ----

void KiddieRideBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  sitPoint = FindModelChild("SitPoint");
  spring = FindModelChild("Spring");
  backSprite = FindModelChild("BackMask");
  platformTrans = FindModelChild("Platform");
  sitPointX = LocalX(sitPoint.Get());
  sitPointY = LocalY(sitPoint.Get());
  frontX = LocalX(frontMask.Get());
  frontY = LocalY(frontMask.Get());
  backX = LocalX(backSprite.Get());
  backY = LocalY(backSprite.Get());
  platformX = LocalX(platformTrans.Get());
  platformY = LocalY(platformTrans.Get());
}

void KiddieRideBItem::SetState(int32_t value) {
  state = static_cast<State>(value);
  if (state == State::Shake) {
    PlayAudio(RIDE_SOUND, true);
    // At this angle the cosine is 0, so height and spring scale start from their rest values.
    animAngle = std::numbers::pi_v<float> / 2.0f;
  } else {
    RemoveAudioPlayer();
  }
  // Both states put the parts at rest, so a ride that stops returns at once instead of sinking.
  SetSpringScaleY(1.0f);
  SetKiddieRideY(0.0f, 0.0f);
}

void KiddieRideBItem::CheckState() {
  SetState(static_cast<int32_t>(childItems.empty() ? State::Static : State::Shake));
}

bool KiddieRideBItem::CanSit(BaseItem* item) {
  if (!childItems.empty()) return false;
  return BaseItem::CanSit(item);
}

bool KiddieRideBItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType,
                                 bool updatePosition) {
  // One rider at a time.
  if (!childItems.empty()) return false;
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  if (attached) CheckState();
  return attached;
}

void KiddieRideBItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  CheckState();
}

void KiddieRideBItem::ResetState() { CheckState(); }

// At angle 0 the offset is (0, 0.06) with spring scale 1.1; at pi it is (0, -0.06) with 0.9. The
// spring is thus longest when the seat is highest.
void KiddieRideBItem::SetAngle(float a) {
  animY = Y_VAL * std::cos(a);
  SetSpringScaleY(1.0f + 0.1f * std::cos(a));
  SetKiddieRideY(X_VAL * std::sin(a), animY);
}

void KiddieRideBItem::SetKiddieRideY(float x, float y) {
  SetLocalXY(sitPoint.Get(), sitPointX + x, sitPointY + y);
  SetLocalXY(frontMask.Get(), frontX + x, frontY + y);
  SetLocalXY(backSprite.Get(), backX + x, backY + y);
  SetLocalXY(platformTrans.Get(), platformX + x, platformY + y);
}

void KiddieRideBItem::SetSpringScaleY(float y) { SetScaleY(spring.Get(), y); }

void KiddieRideBItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (state != State::Shake) return;
  // At 3 radians a second one circle takes about 2.1 seconds.
  animAngle += SPEED * engine::Time::GetDeltaTime();
  SetAngle(animAngle);
}

}  // namespace play
