/*
 * Moves the elevator's doors and starts the change of place. The door animation is one timer
 * stepped by LateUpdate, started by the call button through OCDoor or by a floor button on the
 * cabin, and no tap starts another until it ends. The open or closed state switches when an
 * ordinary slide begins, and with it the cabin's touchability, the alarm light and the call
 * button's colliders. A ride uses the same slide but leaves the state alone, and ends by firing
 * the event that changes the place.
 */
#include "items/play/ElevatorItem.h"

#include <algorithm>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/framework/CheckArea.h"
#include "items/play/AlarmBellItem.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace play {

namespace {

constexpr float MASK_Z = -0.00001f;

// A place number above 0, or none.
std::optional<int32_t> SceneNumber(const std::string& text) {
  std::optional<int32_t> id = ParseIntParam(text);
  if (id && *id > 0) return id;
  return std::nullopt;
}

}  // namespace

// ---- ElevatorItem ----

void ElevatorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  // The riders are kept in the elevator's own list, not in its record.
  saveChildNodesData = false;
  core::ZPTransform::SetLocalZ(FindModelChild("Mask"), MASK_Z);
  leftDoor = FindModelChild("LeftDoor");
  rightDoor = FindModelChild("RightDoor");
  btnsTrans = FindModelChild("Btns");
  btns.clear();
  if (engine::Node* row = btnsTrans.Get()) {
    for (engine::Node* btn : row->GetChildren()) {
      btn->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
      btns.emplace_back(btn);
    }
  }
  const scene::ItemData* kind = itemData();
  if (kind) TakeDoorTravel(*kind);
  const std::string params = kind ? kind->scriptParams : std::string();
  if (std::optional<int32_t> id = SceneNumber(params)) {
    curSceneId = *id;
  } else {
    curSceneId = 0;
    core::Trace::LogError("电梯所在场景配置错误：" + (kind ? kind->id : std::string()) + " " + params);
  }
  SetSelectBtn(curSceneId);
  // Only noted here: showing it involves the alarm light and the call button, other items of the
  // scene, so ResetState does that.
  state = data && data->state == static_cast<int32_t>(State::Close) ? State::Close : State::Open;
}

// Gives the closed look to an elevator saved shut. The state is already Close, so SetState would
// return at once; the doors, the cabin and the call button are set directly instead.
void ElevatorItem::ResetState() {
  BaseItem::ResetState();
  if (state != State::Close) return;
  PlaceDoors(closeX);
  SetCabinEnabled(false);
  SetBtnState(static_cast<int32_t>(State::Close));
}

// Puts the doors in place without slide or sound. Any value but 1 counts as open.
void ElevatorItem::SetState(int32_t value) {
  if (value == static_cast<int32_t>(state)) return;
  state = value == static_cast<int32_t>(State::Close) ? State::Close : State::Open;
  PlaceDoors(state == State::Close ? closeX : openX);
  SetBtnState(static_cast<int32_t>(state));
  // Riders arriving in a cabin saved shut would otherwise stay untouchable.
  if (state == State::Open) SetCabinEnabled(true);
}

void ElevatorItem::OCDoor(bool needAudio) {
  if (anim != Anim::Static) return;
  if (needAudio) PlaySound(core::AudioConst::BTN_1);
  if (state == State::Close) {
    OpenDoor();
  } else {
    CloseDoor();
  }
}

// The state changes as the slide starts, not when it ends, so a save made or a rider attached
// during that second already counts as closed.
void ElevatorItem::CloseDoor() {
  if (anim != Anim::Static || state != State::Open) return;
  anim = Anim::Close;
  PlaySound(core::AudioConst::ELEVATOR_DOOR);
  state = State::Close;
  animTimer = 0.0f;
  SetCabinEnabled(false);
  SetBtnState(static_cast<int32_t>(State::Close));
}

void ElevatorItem::OpenDoor() {
  if (anim != Anim::Static || state != State::Close) return;
  anim = Anim::Open;
  PlaySound(core::AudioConst::ELEVATOR_DOOR);
  state = State::Open;
  animTimer = 0.0f;
  SetCabinEnabled(true);
  SetBtnState(static_cast<int32_t>(State::Open));
}

void ElevatorItem::SetSelectBtn(int32_t id) {
  const std::string name = std::to_string(id);
  for (const engine::Ref<engine::Node>& ref : btns) {
    engine::Node* btn = ref.Get();
    if (!btn) continue;
    const bool selected = btn->GetName() == name;
    core::ZPTransform::SetObjectActive(btn->FindChild("Selected"), selected);
    core::ZPTransform::SetObjectActive(btn->FindChild("Normal"), !selected);
  }
}

// The light is looked up on first use and kept; while the scene has no such item, the search is
// repeated at each call and nothing else happens.
void ElevatorItem::SetAlertorEnabled(bool value) {
  if (!alertorItem) {
    alertorItem = dynamic_cast<AlertorItem*>(scene::Scene::Instance().GetItemById(ALERTOR_ID));
  }
  if (AlertorItem* alertor = alertorItem.Get()) alertor->SetModelEnabled(value);
}

void ElevatorItem::SetBtnState(int32_t value) {
  if (!btnItem) {
    btnItem = dynamic_cast<ElevatorButtonItem*>(
        scene::Scene::Instance().GetItemByScriptType(core::ItemScriptTypeConst::ELEVATOR_BUTTON));
  }
  if (ElevatorButtonItem* button = btnItem.Get()) button->SetState(value);
}

// The caller's map number is ignored, so riders are put on the elevator's own map whatever place
// it stands in.
void ElevatorItem::SetChildItemLayer(BaseItem* item, int32_t layer, int32_t /*mapId*/) {
  BaseItem::SetChildItemLayer(item, layer, core::GameConst::MAP_ELEVATOR);
}

bool ElevatorItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // A rider put in behind shut doors must not be touchable; opening them switches the riders'
  // colliders on again.
  if (state == State::Close) item->SetAllCollidersEnabled(false);
  return true;
}

// A floor button's name is its target: in place 2, button "2" does nothing and "5" starts a ride
// to 5. The checks all come before touch is switched off, because nothing in this class switches
// it back on.
void ElevatorItem::TouchUpOnSameItem(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUpOnSameItem(touchEventData);
  if (anim != Anim::Static) return;
  engine::Node* btn = items::CheckAreaHit(touchEventData.curPos);
  if (!btn || !btnsTrans || btn->GetParent() != btnsTrans.Get()) return;
  const std::string& name = btn->GetName();
  if (name == std::to_string(curSceneId)) return;
  // A ride to nowhere would leave touch off for good.
  const std::optional<int32_t> target = SceneNumber(name);
  if (!target || curSceneId <= 0) {
    core::Trace::LogError("电梯楼层按钮配置错误：" + name + " 当前场景：" + std::to_string(curSceneId));
    return;
  }
  PlaySound(core::AudioConst::BTN_1);
  changeSceneId = *target;
  SetSelectBtn(changeSceneId);
  core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::CAN_TOUCH_UI, core::EventValue(false)));
  core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::CAN_TOUCH_SCENE, core::EventValue(false)));
  // The state is not touched, so a ride begun with open doors is still saved as open.
  anim = Anim::CloseAndChangeScene;
  if (state == State::Close) {
    // Already shut: the ride starts on the next frame.
    animTimer = 2.0f;
  } else {
    animTimer = 0.0f;
    PlaySound(core::AudioConst::ELEVATOR_DOOR);
  }
}

// Steps the animation in progress. The slide fills the first second and the rest is a pause: with
// the default travel, 0.5 seconds into opening the doors are halfway, at 1.303 + 0.5 * 1.997 =
// 2.3015, at 1 second they stand at 3.3, and the animation ends at 1.6. A ride from shut doors
// begins with the timer at 2, so its first step places them shut and ends it.
void ElevatorItem::LateUpdate() {
  if (!archiveData || anim == Anim::Static) return;
  animTimer += engine::Time::GetDeltaTime();
  const float t = engine::Mathf::Clamp01(animTimer);
  const bool opening = anim == Anim::Open;
  PlaceDoors(opening ? engine::Mathf::Lerp(closeX, openX, t) : engine::Mathf::Lerp(openX, closeX, t));
  const float end = anim == Anim::Close ? CLOSE_TIME : anim == Anim::Open ? OPEN_TIME : CHANGE_SCENE_TIME;
  if (animTimer < end) return;
  animTimer = 0.0f;
  const Anim ended = anim;
  // Cleared before the event goes out, so a handler already finds the elevator at rest.
  anim = Anim::Static;
  if (ended == Anim::CloseAndChangeScene && changeSceneId > 0) {
    core::GlobalEventSystem::Fire(
        core::BaseEvent(core::GameEvent::CHANGE_SCENE_BY_ELEVATOR, core::EventValue(changeSceneId)));
  }
}

void ElevatorItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

// Keys and values are paired by position, and a key without a value is ignored. An unreadable
// number is logged and leaves the travel as it was; for a repeated key the last readable value
// holds.
void ElevatorItem::TakeDoorTravel(const scene::ItemData& kind) {
  for (size_t i = 0; i < kind.parmsKey.size() && i < kind.parmsVal.size(); ++i) {
    float* travel = kind.parmsKey[i] == OPEN_X_KEY ? &openX : kind.parmsKey[i] == CLOSE_X_KEY ? &closeX : nullptr;
    if (!travel) continue;
    if (std::optional<float> x = ParseFloatParam(kind.parmsVal[i])) {
      *travel = *x;
    } else {
      core::Trace::LogError("电梯门的位置配置错误：" + kind.id + " " + kind.parmsKey[i] + "=" + kind.parmsVal[i]);
    }
  }
}

// The doors mirror each other about x = 0: closed at 1.303, the left stands at -1.303 and the
// right at 1.303.
void ElevatorItem::PlaceDoors(float x) {
  core::ZPTransform::SetLocalX(leftDoor.Get(), -x);
  core::ZPTransform::SetLocalX(rightDoor.Get(), x);
}

void ElevatorItem::SetCabinEnabled(bool value) {
  SetPlatformColliderEnable(value);
  SetChildsColliderEnabled(value);
  SetAlertorEnabled(value);
}

// ---- ElevatorButtonItem ----

void ElevatorButtonItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  down = FindModelChild("Down");
  openColls.clear();
  closeColl = nullptr;
  const std::vector<engine::BoxCollider2D*> boxes =
      model ? model->GetComponents<engine::BoxCollider2D>() : std::vector<engine::BoxCollider2D*>{};
  // Two: one open shape; three: two; four: the last three, the first left to the model.
  switch (boxes.size()) {
    case 2:
      openColls = {boxes[0]};
      closeColl = boxes[1];
      break;
    case 3:
      openColls = {boxes[0], boxes[1]};
      closeColl = boxes[2];
      break;
    case 4:
      openColls = {boxes[1], boxes[2]};
      closeColl = boxes[3];
      break;
    default:
      break;
  }
}

// The button starts as Open and an equal value returns early, so the shapes keep the model's own
// settings until the first change.
void ElevatorButtonItem::SetState(int32_t value) {
  if (value == static_cast<int32_t>(state)) return;
  state = value == static_cast<int32_t>(State::Close) ? State::Close : State::Open;
  const bool open = state == State::Open;
  for (const engine::Ref<engine::BoxCollider2D>& box : openColls) {
    if (engine::BoxCollider2D* b = box.Get()) b->SetEnabled(open);
  }
  if (engine::BoxCollider2D* b = closeColl.Get()) b->SetEnabled(!open);
}

void ElevatorButtonItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  const ElevatorItem* cabin = elevator.Get();
  if (!cabin || cabin->anim == ElevatorItem::Anim::Static) core::ZPTransform::SetObjectActive(down.Get(), true);
}

void ElevatorButtonItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  core::ZPTransform::SetObjectActive(down.Get(), false);
}

void ElevatorButtonItem::TouchUpOnSameItem(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUpOnSameItem(touchEventData);
  if (!elevator) {
    elevator = dynamic_cast<ElevatorItem*>(
        scene::Scene::Instance().GetItemByScriptType(core::ItemScriptTypeConst::ELEVATOR));
  }
  // For an accepted tap, OCDoor comes back through SetBtnState to this button's SetState, which
  // swaps the colliders.
  if (ElevatorItem* cabin = elevator.Get()) cabin->OCDoor(true);
}

}  // namespace play
