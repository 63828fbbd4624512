/*
 * Works the machine with two variables: `state` is the resting pose last chosen, `animState` the
 * movement still under way towards it. A tap changes `state` at once and usually starts a
 * movement, which LateUpdate carries out frame by frame; further taps are ignored until it ends.
 * Taps lead from lowered to raised, from raised to rolling, and from rolling back to lowered.
 * SetState skips the movement and puts brushes, collider and foam straight into a pose, as Init
 * needs for a restored machine.
 */
#include "items/play/CarBrushItem.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "items/play/CarWashSupport.h"
#include "items/play/PlayItemSupport.h"

namespace play {

namespace {
// Depth steps of the brushes and their rollers inside the machine.
constexpr float BRUSH_Z_STEP = 0.00001f;
// The washing box, relative to the machine, and the query's length.
const engine::Vector2 WASH_BOX_OFFSET(-0.34f, 2.65f);
// Around its offset the box reaches from about -3.0 to 2.32 in x and from about 0.5 to 4.8 in y.
const engine::Vector2 WASH_BOX_SIZE(5.325f, 4.29f);
constexpr float WASH_BOX_DISTANCE = 15.0f;
// The collider raised and lowered.
const engine::Vector2 TALL_OFFSET(-0.34f, 2.57f);
const engine::Vector2 TALL_SIZE(5.89f, 4.8f);
const engine::Vector2 LOW_OFFSET(-0.34f, 0.57f);
// Both colliders have nearly the same bottom edge, 2.57 - 4.8 / 2 = 0.17 and 0.57 - 0.81 / 2 =
// 0.165, so changing between them moves only the top.
const engine::Vector2 LOW_SIZE(5.89f, 0.81f);
// The sparkle above a clean car.
const engine::Vector3 SPARKLE_OFFSET(0.0f, 1.5f, -0.0004f);
constexpr float SPARKLE_TIME = 3.0f;
}  // namespace

void CarBrushItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  if (model) {
    for (engine::Node* child : model->GetChildren()) {
      if (child->GetName() != "Brush") continue;
      InitBrushZ(child);
      brushes.emplace_back(child);
    }
  }
  // Comes after the loop, because SetState can move only brushes already in the list. Missing data
  // counts as 0, the lowered state.
  SetState(RestoredWashState(*this, data ? data->state : 0, static_cast<int32_t>(State::UpRoll)));
}

void CarBrushItem::InitBrushZ(engine::Node* brush) {
  const int32_t count = brush->GetChildCount();
  for (int32_t i = 0; i < count; ++i) {
    // The last child gets the smallest step. With three rollers, children 2, 1 and 0 get -0.00001,
    // -0.00002 and -0.00003 and the brush gets 0.00004, so inside the machine they lie at 0.00003,
    // 0.00002 and 0.00001, each at a depth of its own.
    engine::Node* roller = brush->GetChild(count - 1 - i);
    core::ZPTransform::SetLocalZ(roller, -BRUSH_Z_STEP * static_cast<float>(i + 1));
    balls.emplace_back(roller);
  }
  core::ZPTransform::SetLocalZ(brush, BRUSH_Z_STEP * static_cast<float>(count + 1));
}

void CarBrushItem::SetState(int32_t value) {
  state = static_cast<State>(value);
  switch (state) {
    case State::UpRoll:
      PlayBubbleEffect();
      SetBrushesY(UP_Y);
      SetModelCollSize(1);
      break;
    case State::Down:
      SetBrushesY(DOWN_Y);
      SetModelCollSize(0);
      break;
    default:
      // The raised pose without rolling: like UpRoll, but no foam is started.
      SetBrushesY(UP_Y);
      SetModelCollSize(1);
      break;
  }
}

void CarBrushItem::SetBrushesY(float y) {
  for (const engine::Ref<engine::Node>& brush : brushes) core::ZPTransform::SetLocalY(brush.Get(), y);
}

void CarBrushItem::SetBallsRotation(float angle) {
  for (const engine::Ref<engine::Node>& ball : balls) {
    if (engine::Node* roller = ball.Get()) roller->SetEulerAngles({0.0f, 0.0f, angle});
  }
}

void CarBrushItem::SetModelCollSize(int32_t type) {
  engine::BoxCollider2D* box = coll.Get();
  if (!box) return;
  box->SetOffset(type == 1 ? TALL_OFFSET : LOW_OFFSET);
  box->SetSize(type == 1 ? TALL_SIZE : LOW_SIZE);
}

void CarBrushItem::PlayBubbleEffect() {
  if (!HasWashEffect(*this)) return;
  // The foam is made on first use and kept; later rounds only switch its loop on and off.
  if (!bubbleEfc) bubbleEfc = SpawnWashEffect(*this, FindModelChild("Efc"));
  SetEffectLoop(bubbleEfc.Get(), true);
}

void CarBrushItem::StopBubbleEffect() { SetEffectLoop(bubbleEfc.Get(), false); }

void CarBrushItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (animState != Anim::Static) return;
  switch (state) {
    case State::Down:
      animState = Anim::Up;
      curY = DOWN_Y;
      // The collider grows before the brushes rise and shrinks only after they have landed, so it
      // is tall during the whole travel.
      SetModelCollSize(1);
      state = State::UpStatic;
      PlayAudio(core::AudioConst::CAR_BRUSH_1, false);
      break;
    case State::UpStatic:
      PlayBubbleEffect();
      state = State::UpRoll;
      PlayAudio(core::AudioConst::CAR_BRUSH_2, true);
      break;
    case State::UpRoll:
      animState = Anim::Down;
      curY = UP_Y;
      SetEffectLoop(bubbleEfc.Get(), false);
      state = State::Down;
      break;
  }
}

void CarBrushItem::LateUpdate() {
  const float dt = engine::Time::GetDeltaTime();
  if (state == State::UpRoll) {
    // From rest the rollers need 180 / 90 = 2 seconds to reach full speed, and as long again to
    // coast to a stop.
    if (speed < MAX_SPEED) speed = std::min(MAX_SPEED, speed + ACCELERATION * dt);
    ballAngle += dt * speed;
    SetBallsRotation(ballAngle);
  }
  if (animState == Anim::Down) {
    // The brushes wait at the top while the rollers still turn: the return below keeps curY
    // unchanged until the speed is 0.
    if (speed > 0.0f) {
      speed -= ACCELERATION * dt;
      // Reaching 0 exactly also ends the roll sound, or its loop would outlast the brush.
      if (speed <= 0.0f) {
        speed = 0.0f;
        RemoveAudioPlayer();
      }
      ballAngle += dt * speed;
      SetBallsRotation(ballAngle);
      return;
    }
    curY -= MOVE_SPEED * dt;
    // The full travel of 4.2 units takes about 1.05 seconds. A step past the end is cut to DOWN_Y,
    // and only then are the cars checked.
    if (curY <= DOWN_Y) {
      SetBrushesY(DOWN_Y);
      animState = Anim::Static;
      SetModelCollSize(0);
      CheckCarIsClean();
    } else {
      SetBrushesY(curY);
    }
  } else if (animState == Anim::Up) {
    curY += MOVE_SPEED * dt;
    if (curY >= UP_Y) {
      SetBrushesY(UP_Y);
      animState = Anim::Static;
    } else {
      SetBrushesY(curY);
    }
  }
}

void CarBrushItem::CheckCarIsClean() {
  const engine::Vector3 pos = GetPosition();
  const std::vector<engine::RaycastHit2D> hits = engine::Physics2D::BoxCastAll(
      engine::Vector2(pos.x, pos.y) + WASH_BOX_OFFSET, WASH_BOX_SIZE, 0.0f, engine::Vector2(), WASH_BOX_DISTANCE,
      engine::LayerMask::Layer(core::LayerConst::ITEM));
  for (const engine::RaycastHit2D& hit : hits) {
    engine::Collider2D* collider = hit.collider.Get();
    // The item component is looked for on the parent of the collider's node; a hit without such a
    // parent is passed over.
    engine::Node* owner = collider && collider->GetNode() ? collider->GetNode()->GetParent() : nullptr;
    auto* car = owner ? owner->GetComponent<items::BaseItem>() : nullptr;
    if (!car || !car->itemData() || car->itemData()->scriptType != core::ItemScriptTypeConst::CAR) continue;
    PlaySound(core::AudioConst::BLINK);
    ShowEffect(core::EffectConst::BLINK_1, car->GetPosition() + SPARKLE_OFFSET, SPARKLE_TIME);
  }
}

void CarBrushItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Lowered is not written, as Init reads missing data as that state. Since a tap sets `state` at
  // once, a machine saved while coasting is stored as lowered.
  if (state != State::Down) {
    scene::ItemArchiveData::SetJsonObject(obj, core::AttributeName::STATE, static_cast<int32_t>(state));
  }
}

}  // namespace play
