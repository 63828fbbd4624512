/*
 * Switches a stove's flame, burning sound and moving part together. SetState in both classes lets
 * ClickShowItem change the state first, then matches the sound to the result. The tap handlers
 * read that new state or restart a timer, and LateUpdate advances the knob turn or glow from it.
 */
#include "items/home/GasStoveItem.h"

#include "engine/Time.h"
#include "scene/TouchEventData.h"

namespace items {

namespace {
// The burning sound (the kind's drag sound) follows the flame.
void FollowFlame(BaseItem& stove, ClickShowItem::State state) {
  if (state == ClickShowItem::State::Show) {
    stove.PlayDragSound();
  } else {
    stove.StopDragSound();
  }
}
}  // namespace

// ---- the knob stove ----

void GasStoveItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  ClickShowItem::Init(std::move(data));
  button = FindModelChild("Button");
  SetKnobAngle(state == State::Show ? OPEN_ANGLE : CLOSE_ANGLE);
}

void GasStoveItem::SetState(State val) {
  ClickShowItem::SetState(val);
  FollowFlame(*this, state);
  // Snaps the knob, which suits a state set without a tap; after a tap QuicklyTouch starts the
  // turn over this.
  SetKnobAngle(state == State::Show ? OPEN_ANGLE : CLOSE_ANGLE);
}

// Empty, so a virtual call is silent; QuicklyTouch plays the sound by naming the ClickShowItem
// version.
void GasStoveItem::PlayQuicklyClickSound() {}

void GasStoveItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  // Taps during a turn are dropped, so the flame cannot switch while the knob is still moving.
  if (isPlayAnim) return;
  ClickShowItem::QuicklyTouch(touchEventData);
  ClickShowItem::PlayQuicklyClickSound();
  if (!button) return;
  isPlayAnim = true;
  animTimer = 0.0f;
  // Read after the base call: the state is already the new one, so the turn starts from the
  // opposite angle.
  const bool on = state == State::Show;
  curAngleVal = on ? CLOSE_ANGLE : OPEN_ANGLE;
  targetAngleVal = on ? OPEN_ANGLE : CLOSE_ANGLE;
}

void GasStoveItem::LateUpdate() {
  ClickShowItem::LateUpdate();
  if (!isPlayAnim) return;
  animTimer += TURN_SPEED * engine::Time::GetDeltaTime();
  // After 0.25 seconds animTimer is 0.5 and the knob stands at 45 degrees.
  SetKnobAngle(engine::Mathf::LerpAngle(curAngleVal, targetAngleVal, animTimer));
  if (animTimer >= 1.0f) isPlayAnim = false;
}

void GasStoveItem::SetKnobAngle(float angle) {
  if (engine::Node* knob = button.Get()) knob->SetLocalEulerAngles({0.0f, 0.0f, angle});
}

// ---- the glow stove ----

void GasStoveBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  ClickShowItem::Init(std::move(data));
  engine::Node* light = FindModelChild("Light");
  lightSprite = light ? light->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void GasStoveBItem::SetState(State val) {
  ClickShowItem::SetState(val);
  FollowFlame(*this, state);
}

void GasStoveBItem::PlayQuicklyClickSound() {}

void GasStoveBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  ClickShowItem::QuicklyTouch(touchEventData);
  ClickShowItem::PlayQuicklyClickSound();
  // Each tap restarts the swing at MIN_ALPHA, brightening.
  animTimer = 0.0f;
  isAdd = true;
}

void GasStoveBItem::LateUpdate() {
  ClickShowItem::LateUpdate();
  engine::SpriteRenderer* light = lightSprite.Get();
  if (state != State::Show || !light) return;
  animTimer += SWING_SPEED * engine::Time::GetDeltaTime();
  // Halfway through a swing, one second in, alpha is 0.7 in either direction.
  const float alpha = isAdd ? engine::Mathf::Lerp(MIN_ALPHA, MAX_ALPHA, animTimer)
                            : engine::Mathf::Lerp(MAX_ALPHA, MIN_ALPHA, animTimer);
  light->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
  if (animTimer >= 1.0f) {
    animTimer = 0.0f;
    isAdd = !isAdd;
  }
}

}  // namespace items
