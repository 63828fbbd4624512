// The character's per-frame driver (hair wobble, shake, blink, cure, face and limbs) and the
// pose and face operations that forward to the animator and the face.
#include "characters/CharacterItem.h"

#include "engine/Random.h"
#include "engine/Time.h"

namespace characters {

namespace {

// Seconds between blinks, drawn anew after each one so that characters don't blink in step.
constexpr float BLINK_MIN = 7.0f;
constexpr float BLINK_MAX = 12.0f;
// The scale varies between 0.98 and 1.02 of the hair's own scale, the angle between -2 and 2
// degrees.
constexpr float HAIR_SCALE_RANGE = 0.02f;
constexpr float HAIR_ANGLE_RANGE = 2.0f;
constexpr float SHAKE_X_RANGE = 0.03f;
constexpr float SHAKE_Y_RANGE = 0.04f;
// A horizontal step below this is no swing.
constexpr float MOVE_DEAD_ZONE = 0.2f;
// While lastMovePos.x holds this value there is no earlier position to compare with, so OnMove
// only records the new one.
constexpr float NO_MOVE_POS = -100.0f;

// Scales from originalScale and not from the current scale, so calling it every frame doesn't add
// up. An original 1.5 with factor 1.02 gives 1.53 each time.
void SetHairPose(Hair* hair, float scale, float angle) {
  if (!hair || !hair->transform) return;
  const engine::Vector3& s = hair->originalScale;
  hair->transform->SetLocalScale({s.x * scale, s.y * scale, s.z * scale});
  hair->transform->SetLocalEulerAngles({0.0f, 0.0f, angle});
}

}  // namespace

// ---- per frame ----

void CharacterItem::LateUpdate() {
  BaseItem::LateUpdate();
  // Without archive data only the base item's update runs: no blink, no cure countdown, no limb
  // movement.
  if (!archiveData) return;
  LateUpdateAction();
}

// Blink and cure come before the face's update, so a face animation they start already advances in
// the same frame.
void CharacterItem::LateUpdateAction() {
  LateUpdateHairAnim();
  LateUpdateShakeAnim();
  LateUpdateBlink();
  LateUpdateCure();
  if (face) face->LatedUpdate();
  if (leftHand) leftHand->LatedUpdate();
  if (rightHand) rightHand->LatedUpdate();
  if (leftLeg) leftLeg->LatedUpdate();
  if (rightLeg) rightLeg->LatedUpdate();
}

void CharacterItem::LateUpdateHairAnim() {
  // Back hair may be missing, as SetHairPose accepts null. Both layers get the same random scale
  // and angle and so move as one.
  if (!isPlayBlowHairAnim || !frontHair) return;
  tempHairScale = engine::Random::Range(1.0f - HAIR_SCALE_RANGE, 1.0f + HAIR_SCALE_RANGE);
  tempHairAngle = engine::Random::Range(-HAIR_ANGLE_RANGE, HAIR_ANGLE_RANGE);
  SetHairPose(frontHair.get(), tempHairScale, tempHairAngle);
  SetHairPose(backHair.get(), tempHairScale, tempHairAngle);
}

void CharacterItem::LateUpdateShakeAnim() {
  if (!isPlayShakeAnim || !model) return;
  tempShakeX = engine::Random::Range(-SHAKE_X_RANGE, SHAKE_X_RANGE);
  tempShakeY = engine::Random::Range(-SHAKE_Y_RANGE, SHAKE_Y_RANGE);
  // The shake is added to the stored model offset, never to the current position, so the model
  // can't drift away.
  model->SetLocalPosition({curModelOffsetX + tempShakeX, curModelOffsetY + tempShakeY, 0.0f});
}

void CharacterItem::LateUpdateBlink() {
  blinkTime -= engine::Time::GetDeltaTime();
  if (blinkTime > 0.0f) return;
  ResetBlinkTime();
  // A sleeping face ignores the blink.
  ChangeFaceAnimation(Face::State::Blink);
}

void CharacterItem::ResetBlinkTime() { blinkTime = engine::Random::Range(BLINK_MIN, BLINK_MAX); }

// ---- hair dryer and shake ----

void CharacterItem::PlayBlowHairAnim() { isPlayBlowHairAnim = true; }

// The last random pose would otherwise stay, so both layers go back to their original scale and
// angle 0.
void CharacterItem::StopBlowHairAnim() {
  isPlayBlowHairAnim = false;
  if (!frontHair) return;
  SetHairPose(frontHair.get(), 1.0f, 0.0f);
  SetHairPose(backHair.get(), 1.0f, 0.0f);
}

void CharacterItem::PlayShakeAnim() { isPlayShakeAnim = true; }

void CharacterItem::StopShakeAnim() {
  isPlayShakeAnim = false;
  // Removes the last random shift and leaves the plain model offset.
  if (model) model->SetLocalPosition({curModelOffsetX, curModelOffsetY, 0.0f});
}

// ---- pose ----

void CharacterItem::ResetComponentState() {
  BaseItem::ResetComponentState();
  if (animator) animator->ChangeAnimation(CharacterAnimator::AnimName::Idle);
}

void CharacterItem::OnMove() {
  BaseItem::OnMove();
  const engine::Vector3 p = GetPosition();
  // Turns a movement step into swing power. A sideways step beyond the dead zone decides alone;
  // the vertical step counts only when the sideways one is small.
  if (lastMovePos.x != NO_MOVE_POS && animator) {
    const float dx = lastMovePos.x - p.x;
    if (dx > MOVE_DEAD_ZONE) {
      // Moving from x 1.0 to 0.5 gives dx 0.5 and a power of 0.3.
      animator->AddPower(1, dx - MOVE_DEAD_ZONE);
    } else if (dx < -MOVE_DEAD_ZONE) {
      animator->AddPower(2, -dx + MOVE_DEAD_ZONE);
    } else {
      const float dy = lastMovePos.y - p.y;
      // Positive when the character moved down; moving up adds no power.
      if (dy > 0.0f) animator->AddPower(0, dy);
    }
  }
  // Stored after the comparison and on every move, so the next step is measured from here even if
  // this one gave no swing.
  lastMovePos = {p.x, p.y};
}

void CharacterItem::ChangeAnimation(CharacterAnimator::AnimName name) {
  if (animator) animator->ChangeAnimation(name);
}

// ---- face ----

void CharacterItem::ChangeFaceAnimation(Face::State state) {
  if (face) face->ChangeAnimation(state);
}

void CharacterItem::SetMouthState(Face::MouthState state) {
  if (face) face->ChangeMouthState(state);
}

void CharacterItem::SetBrowState(Face::BrowState /*state*/) {}

}  // namespace characters
