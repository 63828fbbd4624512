/*
 * Opens a hatch and, in the long form, brings a door, a platform and the camera's border along
 * with it. Init parses the configuration and notes the closed height; ResetState applies the saved
 * state without movement. OpenTreasure switches the colliders and the border at once through
 * SetState and leaves the slide of cover and door to LateUpdate. Door and platform are looked up
 * by id when first needed and then kept; a failed search is tried again at the next use.
 */
#include "items/play/TreasureItem.h"

#include <nlohmann/json.hpp>

#include "core/CameraManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace play {

namespace {
// The long form: openY, doorId, doorOpenY, closeCameraX, openCameraX, platformId.
constexpr size_t FIELD_OPEN_Y = 0;
constexpr size_t FIELD_DOOR = 1;
constexpr size_t FIELD_DOOR_OPEN_Y = 2;
constexpr size_t FIELD_CLOSE_CAMERA_X = 3;
constexpr size_t FIELD_OPEN_CAMERA_X = 4;
constexpr size_t FIELD_PLATFORM = 5;

std::string TextField(const std::vector<std::string>& fields, size_t i) {
  return i < fields.size() ? fields[i] : std::string();
}

// A missing item or model counts as height 0.
float ModelY(const items::BaseItem* item) {
  const engine::Node* model = item ? item->model.Get() : nullptr;
  return model ? model->GetLocalPosition().y : 0.0f;
}
}  // namespace

void TreasureItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // Noted before the cover is moved, as both the jump and the slide use it as their closed end.
  closeY = frontMask ? frontMask->GetLocalPosition().y : 0.0f;
  const scene::ItemData* kind = itemData();
  const std::string params = kind ? kind->scriptParams : std::string();
  const std::vector<std::string> fields = SplitParams(params);
  openY = FloatParamAt(*this, fields, FIELD_OPEN_Y);
  // Without a comma the text is openY alone, and needOpenDoor stays false, which keeps door,
  // platform and camera out of play.
  if (params.find(',') == std::string::npos) return;
  needOpenDoor = true;
  doorId = TextField(fields, FIELD_DOOR);
  doorOpenY = FloatParamAt(*this, fields, FIELD_DOOR_OPEN_Y);
  closeCameraX = FloatParamAt(*this, fields, FIELD_CLOSE_CAMERA_X);
  openCameraX = FloatParamAt(*this, fields, FIELD_OPEN_CAMERA_X);
  platformId = TextField(fields, FIELD_PLATFORM);
}

void TreasureItem::ResetState() {
  BaseItem::ResetState();
  SetState(archiveData->state == static_cast<int32_t>(State::Open) ? State::Open : State::Close, true);
}

void TreasureItem::SetState(State val, bool update) {
  state = val;
  const bool open = state == State::Open;
  SetColliderEnabled(open);
  SetPlatformColliderEnable(open);
  if (needOpenDoor) {
    InitPlatform();
    if (BaseItem* platform = platformItem.Get()) platform->SetAllCollidersEnabled(open);
    core::CameraManager::Instance().SetBorder(open ? openCameraX : closeCameraX);
  }
  // Without the update only the switches above change; the heights are left to LateUpdate.
  if (!update) return;
  core::ZPTransform::SetLocalY(frontMask.Get(), open ? openY : closeY);
  if (needOpenDoor && open) {
    // InitDoor notes the door's closed height, so it has to run before the door is moved.
    InitDoor();
    if (BaseItem* opened = door.Get()) core::ZPTransform::SetLocalY(opened->model.Get(), doorOpenY);
  }
}

void TreasureItem::InitDoor() {
  // Noting the height again in the middle of a slide would take a moving place for the closed one.
  if (door) return;
  door = scene::Scene::Instance().GetItemById(doorId);
  doorCloseY = ModelY(door.Get());
}

void TreasureItem::InitPlatform() {
  if (platformItem) return;
  platformItem = scene::Scene::Instance().GetItemById(platformId);
}

void TreasureItem::OpenTreasure(bool isInit) {
  // A repeated call restarts neither the slide nor the sound.
  if (state == State::Open) return;
  // At set-up the cover jumps open, whichever of lock and treasure is set up first.
  SetState(State::Open, isInit);
  if (isInit) return;
  isPlayAnim = true;
  animTimer = 0.0f;
  PlayAudio(core::AudioConst::TREASURE_OPEN, false);
}

void TreasureItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  animTimer += ANIM_SPEED * engine::Time::GetDeltaTime();
  const float t = engine::Mathf::Clamp01(animTimer);
  // With closeY 1 and openY 3 the cover is at 2 after one second, when t is 0.5.
  core::ZPTransform::SetLocalY(frontMask.Get(), engine::Mathf::Lerp(closeY, openY, t));
  if (needOpenDoor) {
    InitDoor();
    if (BaseItem* opening = door.Get()) {
      core::ZPTransform::SetLocalY(opening->model.Get(), engine::Mathf::Lerp(doorCloseY, doorOpenY, t));
    }
  }
  // Cleared after the step at t = 1, so cover and door end exactly at their open heights.
  if (animTimer >= 1.0f) isPlayAnim = false;
}

void TreasureItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Open is stored from the first moment of the slide, so a save made midway comes back fully
  // open.
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace play
