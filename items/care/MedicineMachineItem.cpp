/*
 * Turns one ingredient into a random product through a timed run. Attaching an item of the ELEMENT
 * place type calls StartRunning, and LateUpdate then takes the machine through pouring, processing
 * and settling. FinishProcess sits between the last two stages: it removes the ingredient and
 * drops the product. Each animated value has a setter that both stores and draws it, so later
 * frames continue from the stored value. While the machine runs, settling included, it takes no
 * further item and keeps its colour.
 */
#include "items/care/MedicineMachineItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/BaseEvent.h"
#include "core/EventValue.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/PlaceTypeConst.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/framework/CheckArea.h"
#include "items/framework/FillSprite.h"
#include "items/framework/NewItemBurst.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace items::care {

namespace {
// The working effect sits just in front of the machine.
constexpr float EFFECT_Z = -0.0004f;
// The product's burst: below the product, just in front of the machine.
constexpr float EXPLODE_DROP = 0.2f;
constexpr float BLINK_DROP = 0.5f;
constexpr float BURST_Z = 0.002f;
}  // namespace

void MedicineMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  bottle = TakeCheckAreaChild(*this, "Bottle");
  bottleWater = TakeFillSprite(*this, "Bottle/WaterFill");
  tubeWater = TakeFillSprite(*this, "Tube/WaterFill");
  redWater = TakeFillSprite(*this, "RedBar/WaterFill");
  blueWater = TakeFillSprite(*this, "BlueBar/WaterFill");
  SetBottleFillAmount(1.0f);
  SetTubeFillAmount(0.0f);
  SetRedFillAmount(BAR_NORMAL_FILL);
  SetBlueFillAmount(BAR_NORMAL_FILL);
  pointer1 = FindModelChild("ClockA/Pointer");
  pointer2 = FindModelChild("ClockB/Pointer");
  numTrans = frontMask ? frontMask->Find("Num") : nullptr;
  if (!numTrans) core::Trace::LogWarning("medicine machine: no \"Num\" under the front mask; no counter");
  numRenders.Init(*this);
  if (model) {
    // The resting place has to be read before the first run: the jitter is laid around it and
    // FinishProcess puts the model back on it.
    const engine::Vector3 p = model->GetLocalPosition();
    modelOriginalX = p.x;
    modelOriginalY = p.y;
  }
  const int32_t saved = archiveData ? archiveData->state : 0;
  if (saved < 0 || saved >= static_cast<int32_t>(colors.size())) {
    core::Trace::LogWarning("medicine machine: saved colour " + std::to_string(saved) + " is none; the first");
  }
  // Comes after the water sprites are found, since it tints them. A bad saved index is passed on
  // as it is, and SetColor turns it into 0.
  SetColor(saved);
}

void MedicineMachineItem::SetBottleFillAmount(float val) {
  bottleFillAmount = val;
  SetFillLevel(bottleWater.Get(), val);
}

// The stored amount runs from 0 to 1, and only the drawn level is squeezed into the upper part: 0
// draws 0.45, 0.5 draws 0.725 and 1 draws 1.
void MedicineMachineItem::SetTubeFillAmount(float val) {
  tubeFillAmount = val;
  SetFillLevel(tubeWater.Get(), val * (1.0f - TUBE_NORMAL_FILL) + TUBE_NORMAL_FILL);
}

void MedicineMachineItem::SetRedFillAmount(float val) {
  redFillAmount = val;
  SetFillLevel(redWater.Get(), val);
}

void MedicineMachineItem::SetBlueFillAmount(float val) {
  blueFillAmount = val;
  SetFillLevel(blueWater.Get(), val);
}

// The fallback to 0 also makes taps go round: from the last colour, index 5, a tap asks for 6 and
// gets 0.
void MedicineMachineItem::SetColor(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(colors.size())) index = 0;
  colorIndex = index;
  core::ZPTransform::SetSpriteColor(bottleWater.Get(), colors[static_cast<size_t>(index)]);
  core::ZPTransform::SetSpriteColor(tubeWater.Get(), colors[static_cast<size_t>(index)]);
}

void MedicineMachineItem::SetNumber(int32_t val, engine::Node* node) {
  // The clamped value is what is stored, so the random steps in LateUpdate start from a number
  // within range.
  num = engine::Mathf::Clamp(val, MIN_NUM, MAX_NUM);
  numRenders.SetNumber(num, node, 3);
}

float MedicineMachineItem::GetRandomTime() { return engine::Random::Range(0.2f, 0.5f); }

void MedicineMachineItem::SetPointer1Angle(float val) {
  curPointer1Angle = val;
  core::ZPTransform::SetLocalRotationZ(pointer1.Get(), val);
}

void MedicineMachineItem::SetPointer2Angle(float val) {
  curPointer2Angle = val;
  core::ZPTransform::SetLocalRotationZ(pointer2.Get(), val);
}

void MedicineMachineItem::TouchDown(scene::TouchEventData& touchEventData) {
  engine::Ref<MedicineMachineItem> self(this);
  BaseItem::TouchDown(touchEventData);
  if (!self || !CheckAreaHits(touchEventData.curPos, bottle.Get())) return;
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
  // The click sounds on every hit of the bottle, but the colour changes only at rest.
  if (anim == Anim::Static) SetColor(colorIndex + 1);
}

bool MedicineMachineItem::CanPlaceItem(BaseItem* item) {
  if (anim == Anim::Running) return false;
  return BaseItem::CanPlaceItem(item);
}

bool MedicineMachineItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  // Tested after the base call, so a refused item starts nothing. An item of another place type
  // may be attached without setting off a run.
  if (attached && item->itemData() && item->itemData()->placeType == core::PlaceTypeConst::ELEMENT) StartRunning(item);
  return attached;
}

void MedicineMachineItem::StartRunning(BaseItem* item) {
  // A second call during a run is ignored; otherwise it would replace the target and restart the
  // stages.
  if (anim == Anim::Running || !item) return;
  PlayDragEffect(EFFECT_Z, 0);
  stage = 0;
  anim = Anim::Running;
  timer = 0.0f;
  targetItem = item;
  item->SetAllCollidersEnabled(false);
  SetBottleFillAmount(1.0f);
  SetTubeFillAmount(TUBE_NORMAL_FILL);
  SetRedFillAmount(BAR_NORMAL_FILL);
  SetBlueFillAmount(BAR_NORMAL_FILL);
  pointer1Timer = 0.0f;
  wait1Timer = GetRandomTime();
  // The two dials set out in opposite directions, the first one turning towards larger angles and
  // the second towards smaller ones.
  pointer1MoveLeft = false;
  pointer2Timer = 0.0f;
  wait2Timer = GetRandomTime();
  pointer2MoveLeft = true;
  SetNumber(RandomInclusive(MIN_NUM, MAX_NUM - 1), numTrans.Get());
  numTimer = 0.0f;
  PlayAudio(core::AudioConst::MEDICINE_MACHINE_1, true);
}

void MedicineMachineItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (anim != Anim::Running) return;
  const float t = engine::Time::GetDeltaTime();
  if (stage == 0 || stage == 1) {
    // Each frame offsets the resting place, not the current one, so the shaking never adds up to a
    // drift.
    SetModelXY(modelOriginalX + engine::Random::Range(-JITTER, JITTER),
               modelOriginalY + engine::Random::Range(-JITTER, JITTER));
    numTimer += t;
    if (numTimer > NUM_STEP_TIME) {
      numTimer = 0.0f;
      // Moves the counter by up to ten either way. From 3, a step of -10 ends at 0 because
      // SetNumber clamps it.
      SetNumber(num + RandomInclusive(-10, 10), numTrans.Get());
    }
  }
  if (stage == 0) {
    // In every stage the timer is the share done, from 0 to 1. The cap lets the last frame draw
    // the exact end state: bottle empty, tube full.
    timer = std::min(1.0f, timer + t / POUR_TIME);
    SetBottleFillAmount(1.0f - timer);
    SetTubeFillAmount(timer);
    if (timer >= 1.0f) {
      timer = 0.0f;
      stage = 1;
    }
  } else if (stage == 1) {
    timer = std::min(1.0f, timer + t / PROCESS_TIME);
    // The ingredient can disappear during the run. The machine then carries on without it, and
    // FinishProcess makes no product.
    if (BaseItem* ingredient = targetItem.Get()) ingredient->SetAlpha(1.0f - timer);
    SetTubeFillAmount(1.0f - timer);
    // StepDial changes these copies, and the setters below store and draw the result. The first
    // dial drives the blue bar, the second the red one.
    float blue = blueFillAmount;
    float red = redFillAmount;
    StepDial({curPointer1Angle, pointer1Timer, wait1Timer, pointer1MoveLeft, pointer1AddVal}, t, blue);
    StepDial({curPointer2Angle, pointer2Timer, wait2Timer, pointer2MoveLeft, pointer2AddVal}, t, red);
    SetBlueFillAmount(blue);
    SetRedFillAmount(red);
    // The angle has already been changed through the reference in Dial; this call is there to turn
    // the pointer node.
    SetPointer1Angle(curPointer1Angle);
    SetPointer2Angle(curPointer2Angle);
    if (timer >= 1.0f) FinishProcess();
  } else {
    timer = std::min(1.0f, timer + t / SETTLE_TIME);
    SetBottleFillAmount(timer);
    // A bar is at most 0.3 from its normal level, at 0.4 or at 1.0. At 0.5 per second it is back
    // within 0.6 s, before the stage ends.
    SetBlueFillAmount(engine::Mathf::MoveTowards(blueFillAmount, BAR_NORMAL_FILL, BAR_SPEED * t));
    SetRedFillAmount(engine::Mathf::MoveTowards(redFillAmount, BAR_NORMAL_FILL, BAR_SPEED * t));
    SetPointer1Angle(engine::Mathf::MoveTowards(curPointer1Angle, 0.0f, POINTER_BACK_SPEED * t));
    SetPointer2Angle(engine::Mathf::MoveTowards(curPointer2Angle, 0.0f, POINTER_BACK_SPEED * t));
    // The only place where a run ends; from here on placing items and changing the colour work
    // again.
    if (timer >= 1.0f) anim = Anim::Static;
  }
}

// Dial is passed by value but holds references, so the angle, timer, wait and direction change in
// the machine itself. Moving left for 0.1 s at speed 90 takes the angle from 0 to -9 and raises
// the bar from 0.7 to 0.75.
void MedicineMachineItem::StepDial(Dial dial, float t, float& bar) {
  dial.timer += t;
  // Once the wait is over the dial turns back and draws a new wait, which keeps the two dials out
  // of step.
  if (dial.timer > dial.wait) {
    dial.timer = 0.0f;
    dial.wait = GetRandomTime();
    dial.moveLeft = !dial.moveLeft;
  }
  const float sign = dial.moveLeft ? 1.0f : -1.0f;
  bar = engine::Mathf::Clamp(bar + sign * BAR_SPEED * t, BAR_MIN_FILL, BAR_MAX_FILL);
  dial.angle = engine::Mathf::Clamp(dial.angle - sign * dial.speed * t, MIN_ANGLE, MAX_ANGLE);
}

void MedicineMachineItem::FinishProcess() {
  engine::Ref<MedicineMachineItem> self(this);
  BaseItem* ingredient = targetItem.Get();
  if (ingredient && ingredient->archiveData) {
    // The index is copied out first, because the ingredient may be gone once the event has been
    // fired.
    const uint32_t index = ingredient->archiveData->index;
    core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::REMOVE_ITEM, core::EventValue(index)));
    const scene::ItemData* kind = itemData();
    engine::Node* createPoint = FindModelChild("CreatePoint");
    // The listeners to the event may have ended the machine too, so self is tested before its
    // model is searched. Without a CreatePoint there is no product, but the machine still settles.
    if (self && kind && !kind->createIds.empty() && createPoint) {
      const std::string& id =
          kind->createIds[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(kind->createIds.size())))];
      const engine::Vector3 at = createPoint->GetPosition();
      if (BaseItem* product = scene::Scene::Instance().CreateItem(id, at.x, at.y, 0)) {
        engine::Node* checkPoint = FindModelChild("CheckPoint");
        // The product appears at CreatePoint and drops to CheckPoint, or stays at its starting
        // point if the model has none.
        product->DropDown(checkPoint ? checkPoint->GetPosition() : at, true);
        const engine::Vector3 p = product->GetPosition();
        // The depth is taken from the machine, while x and y follow the product.
        const float z = GetPosition().z - BURST_Z;
        ShowNewItemBurst({p.x, p.y - EXPLODE_DROP, z}, {p.x, p.y - BLINK_DROP, z}, 1.0f);
      }
    }
  }
  // Everything below runs with or without a product, so the machine cannot stay stuck in the
  // process stage.
  if (!self) return;
  targetItem = nullptr;
  SetNumber(0, numTrans.Get());
  timer = 0.0f;
  stage = 2;
  SetModelXY(modelOriginalX, modelOriginalY);
  StopDragEffect();
  RemoveAudioPlayer();
}

void MedicineMachineItem::SetModelXY(float x, float y) { core::ZPTransform::SetLocalXY(model.Get(), x, y); }

void MedicineMachineItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Only the colour is added here. A run in progress is not, and Init leaves the machine at rest.
  obj[core::AttributeName::STATE] = colorIndex;
}

}  // namespace items::care
