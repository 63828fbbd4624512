/*
 * Runs the claw and the electric button as timed animations stepped from LateUpdate, while the
 * touch handlers test the hit and set the starting values. A tap on a sample starts the claw's
 * stages; partway through, the sample is hidden and a copy is hung on the clamp point. That copy,
 * kept in clampElement, links the two halves: while it exists no other sample can be picked, and
 * the end of a spark turns it into an item. Init rebuilds the held copy and the hidden samples
 * from the saved numbers.
 */
#include "items/play/ElementCreatorItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/framework/CheckArea.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace play {

namespace {

constexpr float SPARK_Z = -0.00005f;
// Each swing's speed equals its length, so a factor of 4 makes a swing last a quarter of a second.
constexpr float SPRING_SPEED_SCALE = 4.0f;
const engine::Vector3 EXPLODE_OFFSET{0.0f, 0.1f, -0.0004f};
constexpr float EXPLODE_TIME = 1.0f;

}  // namespace

// The nodes must be found before SampleCount can check the saved indices and CreateSelectElement
// can hang a copy. A missing row gives a count of 0, so nothing is restored as used or held.
void ElementCreatorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  engine::Node* front = frontMask.Get();
  btnElectric = front ? front->Find("BtnElectric") : nullptr;
  if (engine::Node* button = btnElectric.Get()) {
    btnElectricSpring = button->Find("Spring");
    btnElectricSprite = button->Find("Sprite");
    button->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
  }
  clamp = FindModelChild("Clamp");
  if (engine::Node* claw = clamp.Get()) {
    clampPoint = claw->Find("Point");
    leftClamp = claw->Find("Left");
    rightClamp = claw->Find("Right");
  }
  elements = FindModelChild("Elements");
  checkPoint = FindModelChild("CheckPoint");
  if (engine::Node* row = elements.Get()) {
    for (engine::Node* sample : row->GetChildren()) sample->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
  }
  // Saved indices that name no sample are dropped.
  const int32_t count = SampleCount();
  useIndexs.clear();
  for (int32_t index : data->intList) {
    if (index >= 0 && index < count && std::find(useIndexs.begin(), useIndexs.end(), index) == useIndexs.end()) {
      useIndexs.push_back(index);
    }
  }
  // The saved state is the sample's index plus one: with five samples, 1 to 5 restore a held one,
  // while 0, 6 or a negative number leaves the claw empty.
  selectElementIndex = data->state > 0 && data->state <= count ? data->state : 0;
  CreateSelectElement(true);
  InitElements();
}

int32_t ElementCreatorItem::SampleCount() const {
  const engine::Node* row = elements.Get();
  return row ? row->GetChildCount() : 0;
}

// Hangs a copy of the selected sample on the clamp point and hides the sample itself, which keeps
// its place in the row so that the saved indices stay valid. With isPlaceZero, used on loading,
// the copy sits at the point at once with the jaws shut; otherwise only its z is cleared, and
// stage 5 of UpdateClamp draws in x and y.
void ElementCreatorItem::CreateSelectElement(bool isPlaceZero) {
  engine::Node* row = elements.Get();
  engine::Node* point = clampPoint.Get();
  if (selectElementIndex <= 0 || !row || !point || selectElementIndex > row->GetChildCount()) return;
  engine::Node* sample = row->GetChild(selectElementIndex - 1);
  engine::Node* copy = sample->Clone(point, !isPlaceZero);
  copy->SetLocalScale({1.0f, 1.0f, 1.0f});
  // UpdateElectric builds the new item's id from this name, so the copy must carry the sample's
  // own.
  copy->SetName(sample->GetName());
  copy->SetActive(true);
  sample->SetActive(false);
  clampElement = copy;
  if (isPlaceZero) {
    copy->SetLocalPosition({0.0f, 0.0f, 0.0f});
    SetJaws(CLAMP_TAKE_ANGLE);
  } else {
    core::ZPTransform::SetLocalZ(copy, 0.0f);
  }
}

void ElementCreatorItem::InitElements() {
  engine::Node* row = elements.Get();
  if (!row) return;
  for (int32_t index : useIndexs) row->GetChild(index)->SetActive(false);
}

void ElementCreatorItem::SetJaws(float angle) {
  core::ZPTransform::SetLocalRotationZ(leftClamp.Get(), angle);
  core::ZPTransform::SetLocalRotationZ(rightClamp.Get(), -angle);
}

void ElementCreatorItem::PlayQuicklyClickSound() {}

void ElementCreatorItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (anim != Anim::Static || clampElement) return;
  engine::Node* hit = items::CheckAreaHit(touchEventData.curPos);
  if (!hit || !elements || hit->GetParent() != elements.Get()) return;
  touchElement = hit;
  anim = Anim::Clamp;
  animTimer = 0.0f;
  animStage = 0;
  PlaySound(core::AudioConst::ELEMENT_CREATOR_1);
}

void ElementCreatorItem::SetBtnScale(float val) {
  core::ZPTransform::SetLocalScaleY(btnElectricSpring.Get(), val);
  core::ZPTransform::SetLocalY(btnElectricSprite.Get(), val * BTN_SPRITE_Y);
}

void ElementCreatorItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  isTouchBtnElectric = false;
  engine::Node* button = btnElectric.Get();
  if (!button || isPlayElectricEfc || items::CheckAreaHit(touchEventData.curPos) != button) return;
  isTouchBtnElectric = true;
  btnAnim = BtnAnim::Staic;
  SetBtnScale(SPRING_START_VAL);
  isPlayElectricEfc = true;
  electricTimer = 0.0f;
  if (engine::Node* spark = model ? model->Find("ElectriPoint") : nullptr) {
    const engine::Vector3 at = spark->GetPosition();
    engine::Node* point = clampPoint.Get();
    const float z = (point ? point->GetPosition().z : at.z) + SPARK_Z;
    ShowEffect(itemData()->effect, {at.x, at.y, z}, ELECTRIC_TIME);
  }
  PlaySound(core::AudioConst::ELECTRIC_1);
  PlaySound(core::AudioConst::BTN_1);
}

// Only a press that began on the button is answered. The first swing aims at 1 + (1 - 0.7 - 0.03)
// = 1.27, and its speed is the distance from 0.7, which is 0.57.
void ElementCreatorItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  if (!isTouchBtnElectric) return;
  springVal = 1.0f - SPRING_START_VAL - SPRING_MINUS_VAL;
  springCurVal = SPRING_START_VAL;
  isTouchBtnElectric = false;
  btnAnim = BtnAnim::Spring;
  springUp = true;
  springEndVal = 1.0f + springVal;
  springSpeed = springEndVal - springCurVal;
}

// Records the gripped sample in both saved forms: index 2 gives selectElementIndex 3, as 0 means
// none held, and adds 2 to useIndexs unless it is there already.
void ElementCreatorItem::SelectElement() {
  engine::Node* row = elements.Get();
  engine::Node* sample = touchElement.Get();
  if (!row || !sample) return;
  const int32_t index = sample->GetSiblingIndex();
  if (sample->GetParent() != row || index < 0) return;
  selectElementIndex = index + 1;
  if (std::find(useIndexs.begin(), useIndexs.end(), index) == useIndexs.end()) useIndexs.push_back(index);
}

void ElementCreatorItem::LateUpdate() {
  const float dt = engine::Time::GetDeltaTime();
  if (btnAnim == BtnAnim::Spring) UpdateSpring(dt);
  if (isPlayElectricEfc) UpdateElectric(dt);
  if (anim == Anim::Clamp && touchElement) UpdateClamp(dt);
}

// A damped swing about 1: at each target the amplitude shrinks by 0.03 and the direction turns, so
// the scale goes to 1.27, then 0.76, then 1.21. It ends once the amplitude falls below zero, with
// the scale close to 1.
void ElementCreatorItem::UpdateSpring(float dt) {
  springCurVal = engine::Mathf::MoveTowards(springCurVal, springEndVal, springSpeed * dt * SPRING_SPEED_SCALE);
  SetBtnScale(springCurVal);
  if (springCurVal != springEndVal) return;
  const float d = springVal - SPRING_MINUS_VAL;
  springVal = d;
  if (springUp) {
    springEndVal = 1.0f - d;
    springSpeed = springCurVal - springEndVal;
  } else {
    springEndVal = 1.0f + d;
    springSpeed = springEndVal - springCurVal;
  }
  springUp = !springUp;
  if (d < 0.0f) btnAnim = BtnAnim::Staic;
}

void ElementCreatorItem::UpdateElectric(float dt) {
  electricTimer += dt;
  if (electricTimer < ELECTRIC_TIME) return;
  isPlayElectricEfc = false;
  engine::Node* copy = clampElement.Get();
  // The spark passes without a result if nothing is held or the claw has not yet come home with
  // the copy.
  if (!copy || anim != Anim::Static) return;
  const std::string& name = copy->GetName();
  // A sample named "ab1" gives "ab2" or "ab3"; an empty name leaves just the digit.
  const std::string id = name.substr(0, name.empty() ? 0 : name.size() - 1) + (engine::Random::Range(0, 2) == 0 ? "2" : "3");
  const engine::Vector3 at = copy->GetPosition();
  if (items::BaseItem* item = scene::Scene::Instance().CreateItem(id, at.x, at.y, 0)) {
    engine::Node* drop = checkPoint.Get();
    item->DropDown(drop ? drop->GetPosition() : at, true);
    PlaySound(core::AudioConst::EXPLODE);
    ShowEffect(core::EffectConst::EXPLODE_1, item->GetPosition() + EXPLODE_OFFSET, EXPLODE_TIME);
  }
  engine::Object::Destroy(copy);
  clampElement = nullptr;
  // useIndexs is left alone: the sample stays hidden for good, and only the mark of a held one is
  // cleared.
  selectElementIndex = 0;
  SetJaws(CLAMP_NORMAL_ANGLE);
}

void ElementCreatorItem::NextStage() {
  animStage += 1;
  animTimer = 0.0f;
}

// Stages 0 to 7 move the claw over the sample, wait, lower it, wait, shut the jaws, draw the copy
// in, rise and go home. NextStage resets the timer, so each timed stage counts from 0; the two
// sideways moves end on arrival instead.
void ElementCreatorItem::UpdateClamp(float dt) {
  engine::Node* claw = clamp.Get();
  if (!claw) return;
  const engine::Vector3 clawAt = claw->GetLocalPosition();
  switch (animStage) {
    case 0: {
      // The sample's local x is used as the claw's own, so the row and the claw must share the
      // same x origin.
      const float x = engine::Mathf::MoveTowards(clawAt.x, touchElement->GetLocalPosition().x, CLAMP_MOVE_SPEED * dt);
      core::ZPTransform::SetLocalX(claw, x);
      if (x == touchElement->GetLocalPosition().x) NextStage();
      return;
    }
    case 1:
    case 3:
      animTimer += dt;
      if (animTimer < STAGE_WAIT) return;
      PlaySound(animStage == 1 ? core::AudioConst::ELEMENT_CREATOR_2 : core::AudioConst::ELEMENT_CREATOR_1);
      NextStage();
      return;
    case 2:
    case 6: {
      animTimer += dt;
      const bool down = animStage == 2;
      core::ZPTransform::SetLocalY(claw, engine::Mathf::Lerp(down ? MAX_CLAMP_Y : MIN_CLAMP_Y,
                                                             down ? MIN_CLAMP_Y : MAX_CLAMP_Y, animTimer));
      if (animTimer < 1.0f) return;
      if (!down) PlaySound(core::AudioConst::ELEMENT_CREATOR_1);
      NextStage();
      return;
    }
    case 4:
      animTimer += 2.0f * dt;
      SetJaws(engine::Mathf::Lerp(CLAMP_NORMAL_ANGLE, CLAMP_TAKE_ANGLE, animTimer));
      if (animTimer < 1.0f) return;
      NextStage();
      // SelectElement has to come first, since CreateSelectElement reads the index it sets. If it
      // finds no valid sample, no copy is made and stage 5 opens the jaws again.
      SelectElement();
      CreateSelectElement(false);
      return;
    case 5: {
      animTimer += 2.0f * dt;
      if (engine::Node* copy = clampElement.Get()) {
        const engine::Vector3 p = copy->GetLocalPosition();
        const float step = ELEMENT_PULL_SPEED * dt;
        copy->SetLocalPosition({engine::Mathf::MoveTowards(p.x, 0.0f, step), engine::Mathf::MoveTowards(p.y, 0.0f, step), 0.0f});
      } else {
        SetJaws(engine::Mathf::Lerp(CLAMP_TAKE_ANGLE, CLAMP_NORMAL_ANGLE, animTimer));
      }
      if (animTimer < 1.0f) return;
      PlaySound(core::AudioConst::ELEMENT_CREATOR_2);
      NextStage();
      return;
    }
    default: {
      const float x = engine::Mathf::MoveTowards(clawAt.x, NORMAL_CLAMP_X, CLAMP_MOVE_SPEED * dt);
      core::ZPTransform::SetLocalX(claw, x);
      if (x != NORMAL_CLAMP_X) return;
      animStage = 0;
      anim = Anim::Static;
      animTimer = 0.0f;
      touchElement = nullptr;
      return;
    }
  }
}

bool ElementCreatorItem::AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType,
                                    bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  if (attached && item->itemData()->scriptType == core::ItemScriptTypeConst::ELECTRIC_MACHINE) {
    item->SetAllCollidersEnabled(false);
  }
  return attached;
}

void ElementCreatorItem::ReleaseAttachItem(items::BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  if (item && item->itemData() && item->itemData()->scriptType == core::ItemScriptTypeConst::ELECTRIC_MACHINE) {
    item->SetAllCollidersEnabled(true);
  }
}

// With the third sample held, the state is 3 and the list contains 2. The index is set when the
// jaws shut, so a save made during the lift already loads as a sample fully held.
void ElementCreatorItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = selectElementIndex;
  obj[core::AttributeName::INT_LIST] = PackIntList(useIndexs);
}

}  // namespace play
