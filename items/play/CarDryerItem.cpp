/*
 * Moves a cover, a set of dryer heads and a wind effect between a closed, an open and a blowing
 * state. A tap stores the next state, sets the starting values of the movement and picks the
 * sound; LateUpdate then plays the movement, in stages where the parts must follow one another,
 * and taps are ignored until it is done. SetState reaches the same poses without movement and is
 * used when the item is set up. The wind is made once, and its depth follows the car brush when
 * the scene has one.
 */
#include "items/play/CarDryerItem.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Time.h"
#include "items/play/CarWashSupport.h"
#include "scene/Scene.h"

namespace play {

namespace {
// Depth steps of the cover, the heads and their nozzles inside the machine.
constexpr float COVER_Z = 0.00001f;
// The step is twice NOZZLE_Z, which leaves room for a nozzle between two heads: the first head
// lies at 0.00002, its nozzle at 0.00003, the second head at 0.00004.
constexpr float HEAD_Z_STEP = 0.00002f;
constexpr float NOZZLE_Z = 0.00001f;
// The wind against the brush's depth, or under its point without a brush.
constexpr float WIND_Z = 0.0004f;
}  // namespace

// Only the first child counts as the nozzle. A null head or one without children gives null, which
// callers have to expect.
engine::Node* CarDryerItem::Nozzle(engine::Node* head) {
  return head && head->GetChildCount() > 0 ? head->GetChild(0) : nullptr;
}

void CarDryerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  cover = FindModelChild("Cover");
  core::ZPTransform::SetLocalZ(cover.Get(), COVER_Z);
  dryersTrans = FindModelChild("Dryers");
  if (engine::Node* heads = dryersTrans.Get()) {
    const std::vector<engine::Node*> list = heads->GetChildren();
    for (size_t i = 0; i < list.size(); ++i) {
      core::ZPTransform::SetLocalZ(list[i], HEAD_Z_STEP * static_cast<float>(i + 1));
      core::ZPTransform::SetLocalZ(Nozzle(list[i]), NOZZLE_Z);
      dryers.emplace_back(list[i]);
    }
  }
  // Must stay last: the pose needs the cover and the heads found above, and the blowing state
  // takes its wind point from the first entry of `dryers`.
  SetState(RestoredWashState(*this, data ? data->state : 0, static_cast<int32_t>(State::UpLaunch)));
}

void CarDryerItem::SetCoverX(float x) { core::ZPTransform::SetLocalX(cover.Get(), x); }

void CarDryerItem::SetDryersY(float y) { core::ZPTransform::SetLocalY(dryersTrans.Get(), y); }

void CarDryerItem::SetState(int32_t value) {
  state = static_cast<State>(value);
  switch (state) {
    case State::UpLaunch:
      SetCoverX(COVER_OPEN_X);
      SetDryersY(UP_Y);
      // The nozzles turn before the wind starts, because a newly made wind is placed at a point
      // below the first nozzle, and the turn can move that point.
      SetDryersRotation(LAUNCH_ANGLE);
      PlayWindEffect();
      break;
    case State::UpStatic:
      SetCoverX(COVER_OPEN_X);
      SetDryersY(UP_Y);
      SetDryersRotation(NORMAL_ANGLE);
      break;
    case State::Down:
      SetCoverX(COVER_CLOSE_X);
      SetDryersY(DOWN_Y);
      SetDryersRotation(NORMAL_ANGLE);
      break;
  }
}

void CarDryerItem::SetDryersRotation(float angle) {
  for (const engine::Ref<engine::Node>& head : dryers) {
    if (engine::Node* nozzle = Nozzle(head.Get())) nozzle->SetEulerAngles({0.0f, 0.0f, angle});
  }
}

void CarDryerItem::PlayWindEffect() {
  if (!HasWashEffect(*this)) return;
  // One wind serves all heads, attached at the first one. If none could be made, the next call
  // tries again.
  if (!windEfc) {
    engine::Node* nozzle = dryers.empty() ? nullptr : Nozzle(dryers.front().Get());
    efcTrans = nozzle ? nozzle->FindChild("Efc") : nullptr;
    windEfc = SpawnWashEffect(*this, efcTrans.Get());
    if (windEfc) {
      carBrsuh = scene::Scene::Instance().GetItemByScriptType(core::ItemScriptTypeConst::CAR_BRUSH);
      PlaceWindEffect();
    }
  }
  SetEffectLoop(windEfc.Get(), true);
}

void CarDryerItem::StopWindEffect() { SetEffectLoop(windEfc.Get(), false); }

void CarDryerItem::PlaceWindEffect() {
  engine::Node* efc = windEfc.Get();
  if (!efc) return;
  // Looked up again as long as no brush is known, so a brush that joins the scene later is still
  // found.
  if (!carBrsuh) carBrsuh = scene::Scene::Instance().GetItemByScriptType(core::ItemScriptTypeConst::CAR_BRUSH);
  engine::Node* point = efcTrans.Get();
  if (items::BaseItem* brush = carBrsuh.Get(); brush && point) {
    const engine::Vector3 at = point->GetPosition();
    // x and y come from the nozzle's point and only the depth from the brush: a brush at z 2 puts
    // the wind at 2.0004. This is a world position, unlike the local one used without a brush.
    efc->SetPosition({at.x, at.y, brush->GetPosition().z + WIND_Z});
  } else {
    efc->SetLocalPosition({0.0f, 0.0f, -WIND_Z});
  }
}

void CarDryerItem::UpdateFrontDepth() {
  BaseItem::UpdateFrontDepth();
  // The base goes first, since it may change the machine's depth; the wind is then put back at the
  // depth it takes from the brush.
  PlaceWindEffect();
}

void CarDryerItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (animState != Anim::Static) return;
  switch (state) {
    case State::Down:
      animState = Anim::Up;
      animStage = 0;
      // The movement starts from the constants of the pose being left, not from the nodes, so both
      // values must be set before LateUpdate runs it.
      curY = DOWN_Y;
      curCoverX = COVER_CLOSE_X;
      state = State::UpStatic;
      PlayAudio(core::AudioConst::DRYER_OPEN, false);
      break;
    case State::UpStatic:
      animState = Anim::Launch;
      dryerAngle = NORMAL_ANGLE;
      PlayWindEffect();
      state = State::UpLaunch;
      PlayAudio(core::AudioConst::CAR_DRYER, true);
      break;
    case State::UpLaunch:
      animState = Anim::Down;
      animStage = 0;
      curY = UP_Y;
      curCoverX = COVER_OPEN_X;
      dryerAngle = LAUNCH_ANGLE;
      // Only the loop is switched off; the effect itself is kept for the next time the dryer
      // blows.
      SetEffectLoop(windEfc.Get(), false);
      state = State::Down;
      // On the player of the blowing sound, which it ends.
      PlayAudio(core::AudioConst::DRYER_CLOSE, false);
      break;
  }
}

void CarDryerItem::LateUpdate() {
  const float move = MOVE_SPEED * engine::Time::GetDeltaTime();
  const float turn = ROTATE_SPEED * engine::Time::GetDeltaTime();
  switch (animState) {
    case Anim::Static:
      break;
    case Anim::Up:
      // The heads rise only once the cover has reached its open position. Opening lowers x, hence
      // the subtraction and the test for values at or below the goal.
      if (animStage == 0) {
        curCoverX -= move;
        if (curCoverX <= COVER_OPEN_X) {
          curCoverX = COVER_OPEN_X;
          animStage = 1;
        }
        SetCoverX(curCoverX);
      } else {
        curY += move;
        // A long frame may overshoot, so the value is cut to the goal before it is shown, and the
        // pose ends exactly where SetState would put it.
        if (curY >= UP_Y) {
          curY = UP_Y;
          animState = Anim::Static;
        }
        SetDryersY(curY);
      }
      break;
    case Anim::Launch:
      // Turning towards the blowing angle means a falling angle, and closing turns it back up.
      dryerAngle -= turn;
      if (dryerAngle <= LAUNCH_ANGLE) {
        dryerAngle = LAUNCH_ANGLE;
        animState = Anim::Static;
      }
      SetDryersRotation(dryerAngle);
      break;
    case Anim::Down:
      // Closing undoes the earlier movements in reverse order: nozzles back to normal, heads down,
      // cover shut. Only the last stage returns to Static, so a tap cannot break in between.
      if (animStage == 0) {
        dryerAngle += turn;
        if (dryerAngle >= NORMAL_ANGLE) {
          dryerAngle = NORMAL_ANGLE;
          animStage = 1;
        }
        SetDryersRotation(dryerAngle);
      } else if (animStage == 1) {
        curY -= move;
        if (curY <= DOWN_Y) {
          curY = DOWN_Y;
          animStage = 2;
        }
        SetDryersY(curY);
      } else {
        curCoverX += move;
        if (curCoverX >= COVER_CLOSE_X) {
          curCoverX = COVER_CLOSE_X;
          animState = Anim::Static;
        }
        SetCoverX(curCoverX);
      }
      break;
  }
}

void CarDryerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Closed is left out because Init takes missing data as 0. `state` already names the goal during
  // a movement, so a dryer saved while opening is restored fully open.
  if (state != State::Down) {
    scene::ItemArchiveData::SetJsonObject(obj, core::AttributeName::STATE, static_cast<int32_t>(state));
  }
}

}  // namespace play
