/*
 * Runs two egg machines as small state machines: a tap checks the limit and starts the animation,
 * and LateUpdate advances it by frame time and makes the egg at its end. Both machines share the
 * limit test and the drop. The number of eggs comes from createIndexs in the machine's record, so
 * that list decides whether a tap works and, in the B machine, how many balls show. Taps during an
 * animation are ignored, so one run yields at most one egg.
 */
#include "items/play/EggMachineItem.h"

#include <cmath>
#include <numbers>

#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/framework/NewItemBurst.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace play {

namespace {

bool BelowLimit(const items::BaseItem& machine) {
  const scene::ItemData* data = machine.itemData();
  // With createAmount 3, two recorded eggs still allow another and three do not. An empty kind
  // list counts as being at the limit.
  return !data->createIds.empty() && static_cast<int32_t>(machine.archiveData->createIndexs.size()) < data->createAmount;
}

// An egg of a kind drawn from the machine's list, dropped at "CreatePoint" and recorded;
// null when it cannot be made.
items::BaseItem* DropEgg(items::BaseItem& machine) {
  engine::Node* point = machine.FindModelChild("CreatePoint");
  const engine::Vector3 at = point ? point->GetPosition() : machine.GetPosition();
  items::BaseItem* egg = scene::Scene::Instance().CreateItem(RandomId(machine.itemData()->createIds), at.x, at.y, 0);
  if (!egg) return nullptr;
  // Recorded before it drops, so the egg belongs to the machine's count from the start.
  machine.AddCreateItem(egg);
  egg->DropDown(at, true);
  return egg;
}

// Looks under the front mask, not the model; null when there is no mask or no such child.
engine::Node* FrontChild(const items::BaseItem& machine, const char* name) {
  engine::Node* front = machine.frontMask.Get();
  return front ? front->Find(name) : nullptr;
}

}  // namespace

// ---- EggMachineItem ----

void EggMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  bag = FrontChild(*this, "Bag");
  leftHand = FrontChild(*this, "LeftHand");
  rightHand = FrontChild(*this, "RightHand");
}

void EggMachineItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (animStage == AnimStage::Shake) return;
  if (!BelowLimit(*this)) {
    PlaySound(core::AudioConst::ATM_ERROR);
    return;
  }
  animStage = AnimStage::Shake;
  animTimer = 0.0f;
  curBagY = 0.0f;
}

void EggMachineItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (animStage != AnimStage::Shake) return;
  // The timer runs from 0 to 1, so at 2.5 a second the lift takes 0.4 s.
  animTimer += LIFT_SPEED * engine::Time::GetDeltaTime();
  // Half a sine wave: 0 at the start, MAX_Y at half time and back to 0. Capping the timer at 1
  // keeps a long last frame from pulling the bag below its rest height.
  curBagY = MAX_Y * std::sin(std::min(animTimer, 1.0f) * std::numbers::pi_v<float>);
  SetBagY(curBagY);
  if (animTimer >= 1.0f) {
    animStage = AnimStage::Static;
    animTimer = 0.0f;
    CreateEgg();
  }
}

void EggMachineItem::SetAllCollidersEnabled(bool /*val*/) {}

void EggMachineItem::SetBagY(float val) {
  core::ZPTransform::SetLocalY(bag.Get(), val);
  // The arms follow the bag's height: at half of MAX_Y the left one stands at 20 degrees and the
  // right one at -20.
  core::ZPTransform::SetLocalRotationZ(leftHand.Get(), val / MAX_Y * ARM_ANGLE);
  core::ZPTransform::SetLocalRotationZ(rightHand.Get(), val / MAX_Y * -ARM_ANGLE);
}

void EggMachineItem::CreateEgg() {
  // Tested again because the count may have changed since the tap.
  if (!BelowLimit(*this)) return;
  DropEgg(*this);
}

// ---- EggMachineBItem ----

void EggMachineBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  btn = FrontChild(*this, "Button");
  if (engine::Node* glass = FrontChild(*this, "Ball")) {
    for (engine::Node* ball : glass->GetChildren()) {
      const engine::Vector3 p = ball->GetLocalPosition();
      // The rest positions are kept because the shaking is measured from them and ends by
      // restoring them.
      balls.emplace_back(ball, engine::Vector2(p.x, p.y));
    }
  }
}

void EggMachineBItem::ResetState() {
  BaseItem::ResetState();
  UpdateBallState();
}

void EggMachineBItem::UpdateBallState() {
  const size_t hidden = archiveData->createIndexs.size();
  // With two eggs out, balls 0 and 1 are hidden and the rest show. More eggs than balls simply
  // hides them all.
  for (size_t i = 0; i < balls.size(); ++i) core::ZPTransform::SetObjectActive(balls[i].first.Get(), i >= hidden);
}

void EggMachineBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (animStage != AnimStage::Static) return;
  if (!BelowLimit(*this)) {
    PlaySound(core::AudioConst::ATM_ERROR);
    return;
  }
  animStage = AnimStage::RotateBtn;
  animTimer = 0.0f;
  // Builds on the last angle, so the knob keeps turning one way: -90, -180, -270.
  targetBtnAngle = curBtnAngle + KNOB_TURN;
  PlaySound(core::AudioConst::BTN_1);
  PlayAudio(core::AudioConst::EGG_MACHINE_1, false);
}

void EggMachineBItem::LateUpdate() {
  BaseItem::LateUpdate();
  const float dt = engine::Time::GetDeltaTime();
  if (animStage == AnimStage::RotateBtn) {
    animTimer += KNOB_SPEED * dt;
    ShakeBall();
    // curBtnAngle stays at the start angle for the whole turn, as the blend begins there; it takes
    // the target once the turn ends. At KNOB_SPEED 3 that is a third of a second.
    core::ZPTransform::SetLocalRotationZ(btn.Get(), engine::Mathf::Lerp(curBtnAngle, targetBtnAngle, animTimer));
    if (animTimer >= 1.0f) {
      animStage = AnimStage::Shake;
      animTimer = 0.0f;
      curBtnAngle = targetBtnAngle;
    }
  } else if (animStage == AnimStage::Shake) {
    animTimer += dt / SHAKE_TIME;
    if (animTimer < 1.0f) {
      ShakeBall();
      return;
    }
    // Back to Static first, so the machine accepts taps again; then the egg drops, the glass
    // returns to rest and the sound begun at the tap ends.
    animStage = AnimStage::Static;
    animTimer = 0.0f;
    CreateEgg();
    StopShakeBall();
    RemoveAudioPlayer();
  }
}

void EggMachineBItem::ShakeBall() {
  // The model tilts to alternate sides on successive calls, by a random angle up to SHAKE_ANGLE.
  const bool wasLeft = shakeLeft;
  shakeLeft = !shakeLeft;
  core::ZPTransform::SetLocalRotationZ(model.Get(), wasLeft ? engine::Random::Range(0.0f, SHAKE_ANGLE)
                                                            : engine::Random::Range(-SHAKE_ANGLE, 0.0f));
  for (auto& [ball, start] : balls) {
    // Offsets start from the rest position, not the present one, so a ball stays within 0.03 of it
    // on both axes however long the shaking lasts.
    core::ZPTransform::SetLocalXY(ball.Get(), start.x + engine::Random::Range(-BALL_JITTER, BALL_JITTER),
                                  start.y + engine::Random::Range(-BALL_JITTER, BALL_JITTER));
  }
}

void EggMachineBItem::StopShakeBall() {
  core::ZPTransform::SetLocalRotationZ(model.Get(), 0.0f);
  for (auto& [ball, start] : balls) core::ZPTransform::SetLocalXY(ball.Get(), start);
}

void EggMachineBItem::CreateEgg() {
  if (!BelowLimit(*this)) return;
  DropEgg(*this);
  engine::Node* efcPoint = FindModelChild("EfcPoint");
  engine::Node* front = frontMask.Get();
  if (efcPoint) {
    const engine::Vector3 p = efcPoint->GetPosition();
    // Takes its depth from the front mask if there is one, shifted by EFFECT_Z, and otherwise from
    // the effect point itself.
    const float z = (front ? front->GetPosition().z : p.z) + EFFECT_Z;
    items::ShowNewItemBurst({p.x, p.y, z});
  } else {
    PlaySound(core::AudioConst::EXPLODE);
  }
  // Runs after the drop, so the new egg is already in the count.
  UpdateBallState();
}

void EggMachineBItem::RemoveCreateItem(items::BaseItem* item) {
  // The base call comes first, so the balls are counted from the record as it stands after the
  // removal.
  BaseItem::RemoveCreateItem(item);
  UpdateBallState();
}

}  // namespace play
