// The scene's touch routing and camera drag: every finger (or the mouse on the editor
// platform) once per frame, one record per finger id, presses handed to the item under the
// finger or to the camera, which follows a drag, coasts after a fling and scrolls by itself
// while an item is dragged near a screen edge.
//
// Hit order under a finger: the engine's point query order (Physics2D::RaycastAll with a zero
// direction): every collider containing the point, nearest to the viewer (smallest world z)
// first, then by creation order.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/CameraManager.h"
#include "core/ClientConfig.h"
#include "core/Trace.h"
#include "core/UIManager.h"
#include "core/consts/GameConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "items/framework/BaseItem.h"
#include "scene/Scene.h"
#include "scene/StorageBox.h"
#include "scene/TouchEventData.h"

namespace scene {

namespace {

// A release at a camera speed above this lets the camera coast.
constexpr float INERTIA_MIN_V = 15.0f;
// Coasting: the speed decays by this share per second; below the slow speed it also loses
// one unit per frame, and below the stop speed the camera stops.
constexpr float INERTIA_DAMPING = 2.0f;
constexpr float INERTIA_SLOW_V = 20.0f;
constexpr float INERTIA_STOP_V = 2.0f;
constexpr float INERTIA_SLOW_STEP = 1.0f;
// Following: the camera closes on its target at the distance ÷ this, per second.
constexpr float FOLLOW_TIME = 0.03f;
// Edge scrolling: the finger's pixels beyond the edge area ÷ this, in units per second.
constexpr float EDGE_SPEED_DIVISOR = 25.0f;
// The storage box: its button's sound; the column eases back at this rate per second and
// rests once this near; a slide ends once within rounding of its end.
const char* const SB_BUTTON_SOUND = "sound_btn_1";
constexpr float SB_ELASTIC_RATE = 5.0f;
constexpr float SB_ELASTIC_REST = 0.005f;
constexpr float SB_SLIDE_ROUNDING = 1e-4f;
// The edge areas, as shares of the screen width.
constexpr float EDGE_MIN_SHARE = 0.2f;
constexpr float EDGE_MAX_SHARE = 0.8f;

// Destroyed, or about to be at the end of the frame.
items::BaseItem* LiveItem(const engine::Ref<items::BaseItem>& ref) {
  items::BaseItem* item = ref.Get();
  if (!item || item->IsDestroyPending()) return nullptr;
  const engine::Node* node = item->GetNode();
  if (!node || node->IsDestroyPending()) return nullptr;
  return item;
}

// The item of a hit: the item on the collider's parent node.
items::BaseItem* ItemOfCollider(const engine::Collider2D* collider) {
  if (!collider) return nullptr;
  const engine::Node* node = collider->GetNode();
  engine::Node* parent = node ? node->GetParent() : nullptr;
  if (!parent) return nullptr;
  return LiveItem(engine::Ref<items::BaseItem>(parent->GetComponent<items::BaseItem>()));
}

int32_t ItemLayer(const items::BaseItem* item) { return item->archiveData ? item->archiveData->layer : 0; }

bool CanDrag(const items::BaseItem* item) {
  const ItemData* data = item->itemData();
  return data && data->canDrag;
}

bool IsValidFinger(int32_t fingerId) { return fingerId >= 0 && fingerId < Scene::MAX_TOUCH_COUNT; }

float ScreenWidth() { return static_cast<float>(std::max(engine::Screen::GetWidth(), 1)); }

}  // namespace

std::vector<TouchEventData> Scene::MakeTouchEvtDatas() {
  std::vector<TouchEventData> datas;
  datas.reserve(MAX_TOUCH_COUNT);
  for (int32_t id = 0; id < MAX_TOUCH_COUNT; ++id) datas.emplace_back(id);
  return datas;
}

// ---- the per-frame steps ----

void Scene::Update() {
  if (!isGameStart) return;
  if (canTouch) {
    if (core::ClientConfig::PLATFORM == core::PlatformType::Editor) {
      // The engine also reports the mouse as a touch; here it is taken once, as finger 0.
      const engine::Vector2 mouse = engine::Input::GetMousePosition();
      if (engine::Input::GetMouseButtonDown(0)) {
        SimulateTouch(0, mouse.x, mouse.y);
      } else if (engine::Input::GetMouseButton(0)) {
        SimulateTouch(1, mouse.x, mouse.y);
      } else if (engine::Input::GetMouseButtonUp(0)) {
        SimulateTouch(2, mouse.x, mouse.y);
      }
    } else {
      const std::vector<engine::Touch>& touches = engine::Input::GetTouches();
      if (!touches.empty() && static_cast<int32_t>(touches.size()) < MAX_TOUCH_COUNT) {
        for (const engine::Touch& current : touches) {
          touch = current;
          DispatchTouch(touch);
        }
      }
    }
  }
  core::AudioManager::Instance().UpdateAudioPlayers(core::CameraManager::Instance().GetPosition().x);
}

void Scene::LateUpdate() {
  if (!isGameStart) return;
  try {
    StorageBoxLatedUpdate();
    LateUpdateStorageBoxMove();
    LateUpdateStorageBoxCameraMove();
    LateUpdateCameraMove();
  } catch (const std::exception& e) {
    core::Trace::LogError(std::string("场景后更新失败：") + e.what());
  }
}

void Scene::DispatchTouch(const engine::Touch& current) {
  // One finger's fault must not stop the others.
  try {
    switch (current.phase) {
      case engine::TouchPhase::Began:
        TouchDown(current);
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        TouchMove(current);
        break;
      case engine::TouchPhase::Ended:
        TouchUp(current);
        break;
      case engine::TouchPhase::Canceled:
        break;
    }
  } catch (const std::exception& e) {
    core::Trace::LogError("触摸处理失败：手指 " + std::to_string(current.fingerId) + " " + e.what());
  }
}

void Scene::SimulateTouch(int32_t type, float position_x, float position_y) {
  engine::Touch simulated;
  simulated.fingerId = 0;
  simulated.position = {position_x, position_y};
  switch (type) {
    case 0:
      simulated.phase = engine::TouchPhase::Began;
      break;
    case 1:
      simulated.phase = engine::TouchPhase::Moved;
      break;
    case 2:
      simulated.phase = engine::TouchPhase::Ended;
      break;
    default:
      return;
  }
  touch = simulated;
  DispatchTouch(touch);
}

void Scene::ReleaseAllTouch() {
  for (int32_t id = 0; id < MAX_TOUCH_COUNT && id < static_cast<int32_t>(touchEvtDatas.size()); ++id) {
    const TouchEventData& data = touchEvtDatas[static_cast<size_t>(id)];
    const bool holds = LiveItem(data.selectItem) != nullptr || clrCameraTouchId == id || clrStorageBoxTouchId == id;
    if (!holds || data.isClickUI) continue;
    engine::Touch release;
    release.fingerId = id;
    release.phase = engine::TouchPhase::Ended;
    release.position = touchScreenPoss[static_cast<size_t>(id)];
    touch = release;
    DispatchTouch(touch);
  }
  for (TouchEventData& data : touchEvtDatas) data.Init(false);
}

void Scene::ReleaseTouchItem(items::BaseItem* item) {
  if (!item) return;
  for (TouchEventData& data : touchEvtDatas) {
    if (data.selectItem.Get() == item) data.selectItem = nullptr;
  }
}

// ---- a finger's press, move and release ----

engine::Vector2 Scene::TouchWorldPoint(const engine::Vector2& screen) {
  const engine::Camera* camera = core::CameraManager::Instance().GetCamera();
  if (!camera) return engine::Vector2();
  const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  return {world.x, world.y};
}

float Scene::UnitsPerPixel() {
  core::CameraManager& cameraManager = core::CameraManager::Instance();
  // The camera's own value follows a window resize; the manager's is taken at start.
  if (const engine::Camera* camera = cameraManager.GetCamera()) return camera->GetUnitsPerPixel();
  return cameraManager.pixelWSize;
}

bool Scene::IsTouchOwnerPresent(int32_t ownerId, int32_t fingerId) const {
  if (ownerId == fingerId) return false;
  for (const engine::Touch& current : engine::Input::GetTouches()) {
    if (current.fingerId == ownerId && current.phase != engine::TouchPhase::Canceled) return true;
  }
  return false;
}

items::BaseItem* Scene::FindTouchItem(const engine::Vector2& point) {
  hits = engine::Physics2D::RaycastAll(point, engine::Vector2(), TOUCH_RAY_LENGTH,
                                       engine::LayerMask::Layer(core::LayerConst::ITEM));
  std::vector<items::BaseItem*> untouchables;
  for (const engine::RaycastHit2D& each : hits) {
    items::BaseItem* item = ItemOfCollider(each.collider.Get());
    if (!item) continue;
    if (item->CanTouch()) {
      if (ItemLayer(item) == core::GameConst::LAYER_STORAGE_BOX && !items::IsCharacter(item)) continue;
      return item;
    }
    untouchables.push_back(item);
  }
  return untouchables.empty() ? nullptr : untouchables.front();
}

void Scene::TouchDown(const engine::Touch& current) {
  const int32_t id = current.fingerId;
  if (!IsValidFinger(id) || static_cast<size_t>(id) >= touchEvtDatas.size()) return;

  isClrCameraTouchExist = clrCameraTouchId != -1 && IsTouchOwnerPresent(clrCameraTouchId, id);
  if (!isClrCameraTouchExist) clrCameraTouchId = -1;
  isClrStorageBoxTouchExist = clrStorageBoxTouchId != -1 && IsTouchOwnerPresent(clrStorageBoxTouchId, id);
  if (!isClrStorageBoxTouchExist) clrStorageBoxTouchId = -1;

  TouchEventData& data = touchEvtDatas[static_cast<size_t>(id)];
  // The release of the item this finger held never came (a frame with too many touches, a
  // cancelled touch): it is let go here rather than left hanging in the drag plane.
  if (LiveItem(data.selectItem) && !data.isClickUI) {
    engine::Touch lost;
    lost.fingerId = id;
    lost.phase = engine::TouchPhase::Ended;
    lost.position = touchScreenPoss[static_cast<size_t>(id)];
    TouchUp(lost);
  }

  const engine::Vector2 screen = current.position;
  data.Init(core::UIManager::Instance().IsPointerOverUI({screen.x, screen.y, 0.0f}));
  data.curPos = TouchWorldPoint(screen);
  data.lastTouchPos = screen;
  touchScreenPoss[static_cast<size_t>(id)] = screen;
  if (data.isClickUI) return;
  if (TouchDownStorageBoxCheck(current, data)) return;

  items::BaseItem* selected = FindTouchItem(data.curPos);
  if (selected) {
    const bool inBox = ItemLayer(selected) == core::GameConst::LAYER_STORAGE_BOX;
    if ((inBox && !items::IsCharacter(selected)) || (!inBox && data.inSBArea)) selected = nullptr;
  }
  bool selectedLocksCamera = false;
  if (selected) {
    const ItemData* kind = selected->itemData();
    selectedLocksCamera = kind && (kind->canDrag || kind->lockCamera);
    data.selectItem = selected;
    selected->TouchDown(data);
  }

  if (data.inSBArea) {
    if (clrStorageBoxTouchId == -1 || clrStorageBoxTouchId == id) {
      clrStorageBoxTouchId = id;
      targetSBY = StorageBoxGetBoxY();
    }
    data.canClrCameraMove = false;
    return;
  }
  const bool canSteer = !data.isClickSBBtn && !selectedLocksCamera;
  if (canSteer && clrCameraTouchId == -1) {
    data.canClrCameraMove = true;
    clrCameraTouchId = id;
    targetCameraX = core::CameraManager::Instance().GetPosition().x;
    cameraMoveType = CameraMoveType::Follow;
  } else {
    data.canClrCameraMove = false;
  }
}

TouchEventData* Scene::TrackTouch(const engine::Touch& current) {
  const int32_t id = current.fingerId;
  if (!IsValidFinger(id) || static_cast<size_t>(id) >= touchEvtDatas.size()) return nullptr;
  TouchEventData& data = touchEvtDatas[static_cast<size_t>(id)];
  data.curPos = TouchWorldPoint(current.position);
  touchScreenPoss[static_cast<size_t>(id)] = current.position;
  return data.isClickUI ? nullptr : &data;
}

void Scene::TouchMove(const engine::Touch& current) {
  TouchEventData* tracked = TrackTouch(current);
  if (!tracked) return;
  TouchEventData& data = *tracked;
  const int32_t id = current.fingerId;
  const engine::Vector2 screen = current.position;
  TouchMoveStorageBoxCheck(current, data);

  if (items::BaseItem* item = LiveItem(data.selectItem)) {
    if (data.inSBArea) {
      hit = engine::Physics2D::Raycast(data.curPos, engine::Vector2(), TOUCH_RAY_LENGTH,
                                       engine::LayerMask::Layer(core::LayerConst::STORAGE_BOX));
      const engine::Collider2D* area = hit.collider.Get();
      const engine::Node* areaNode = area ? area->GetNode() : nullptr;
      if (!areaNode || areaNode->GetName() == "Floor") {
        // Out of the box: the item joins the scene; until then it stays where it lies.
        data.inSBArea = false;
        AttachItemToLayer(item, 0);
        StorageBoxRemoveItem(item);
        ReleaseClrStorageBoxTouch(id);
      }
    } else {
      const bool canDrag = CanDrag(item);
      item->TouchMove(data);
      if (canDrag && (clrCameraTouchId == -1 || clrCameraTouchId == id)) {
        // The edge areas follow the current width, so a resized window keeps them right.
        const float width = ScreenWidth();
        cameraMoveMinArea = width * EDGE_MIN_SHARE;
        cameraMoveMaxArea = width * EDGE_MAX_SHARE;
        const float x = screen.x;
        if (x <= cameraMoveMinArea) {
          cameraMoveV = (x - cameraMoveMinArea) / EDGE_SPEED_DIVISOR;
          clrCameraTouchId = id;
          cameraMoveType = CameraMoveType::Uniform;
        } else if (isSBOpen) {
          clrCameraTouchId = -1;
          cameraMoveType = CameraMoveType::Static;
        } else if (x >= cameraMoveMaxArea) {
          cameraMoveV = (cameraMoveMinArea - (width - x)) / EDGE_SPEED_DIVISOR;
          clrCameraTouchId = id;
          cameraMoveType = CameraMoveType::Uniform;
        } else {
          clrCameraTouchId = -1;
          cameraMoveType = CameraMoveType::Static;
        }
      }
    }
  }

  if (data.canClrCameraMove) {
    core::CameraManager& cameraManager = core::CameraManager::Instance();
    targetCameraX = cameraManager.CalculateX(targetCameraX - (screen.x - data.lastTouchPos.x) * UnitsPerPixel());
    cameraMoveType = CameraMoveType::Follow;
    data.lastTouchPos = screen;
  }
}

void Scene::TouchUp(const engine::Touch& current) {
  TouchEventData* tracked = TrackTouch(current);
  if (!tracked) return;
  TouchEventData& data = *tracked;
  const int32_t id = current.fingerId;
  const engine::Vector2 screen = current.position;
  ReleaseClrStorageBoxTouch(id);

  if (clrCameraTouchId == id) {
    clrCameraTouchId = -1;
    if (data.canClrCameraMove) {
      if (std::fabs(cameraMoveV) > INERTIA_MIN_V) {
        cameraMoveType = CameraMoveType::Interia;
      } else {
        core::CameraManager& cameraManager = core::CameraManager::Instance();
        targetCameraX =
            cameraManager.CalculateX(targetCameraX - (screen.x - data.lastTouchPos.x) * UnitsPerPixel());
        cameraMoveType = CameraMoveType::Follow;
      }
    } else {
      cameraMoveType = CameraMoveType::Static;
    }
  }

  items::BaseItem* item = LiveItem(data.selectItem);
  if (!item) {
    data.selectItem = nullptr;
    return;
  }
  engine::Ref<items::BaseItem> held(item);
  // Taken by the same rule as the press, so a touchable item under an untouchable one
  // still gets its tap.
  if (!CanDrag(item) && FindTouchItem(data.curPos) == item) {
    item->TouchUpOnSameItem(data);
  }
  if (items::BaseItem* still = LiveItem(held)) still->TouchUp(data);
  if (items::BaseItem* still = LiveItem(held);
      still && data.inSBArea && ItemLayer(still) != core::GameConst::LAYER_STORAGE_BOX) {
    StorageBoxRemoveItem(still);
  }
  data.selectItem = nullptr;
}

// ---- the camera ----

void Scene::LateUpdateCameraMove() {
  core::CameraManager& cameraManager = core::CameraManager::Instance();
  const float dt = engine::Time::GetDeltaTime();
  const float x = cameraManager.GetPosition().x;
  switch (cameraMoveType) {
    case CameraMoveType::Interia: {
      cameraMoveV -= cameraMoveV * dt * INERTIA_DAMPING;
      if (std::fabs(cameraMoveV) < INERTIA_SLOW_V) {
        if (std::fabs(cameraMoveV) < INERTIA_STOP_V) {
          cameraMoveType = CameraMoveType::Static;
          cameraMoveV = 0.0f;
          return;
        }
        cameraMoveV += cameraMoveV > 0.0f ? -INERTIA_SLOW_STEP : INERTIA_SLOW_STEP;
      }
      cameraManager.SetPositionX(x + cameraMoveV * dt);
      break;
    }
    case CameraMoveType::Uniform:
      cameraManager.SetPositionX(x + cameraMoveV * dt);
      break;
    case CameraMoveType::Follow: {
      const float distance = targetCameraX - x;
      const float speed = std::min(std::fabs(distance) / FOLLOW_TIME, MAX_CAMERA_MOVE_V);
      cameraMoveV = distance < 0.0f ? -speed : speed;
      if (speed == 0.0f) {
        cameraMoveType = CameraMoveType::Static;
        break;
      }
      const float next = x + cameraMoveV * dt;
      // Reached or passed; a step too small to change x is within rounding of the target.
      const bool reached = (distance > 0.0f && next >= targetCameraX) ||
                           (distance < 0.0f && next <= targetCameraX) || next == x;
      if (reached) {
        cameraManager.SetPositionX(targetCameraX);
        cameraMoveType = CameraMoveType::Static;
      } else {
        cameraManager.SetPositionX(next);
      }
      break;
    }
    case CameraMoveType::Static:
      break;
  }
}

// ---- the storage box side: its buttons, scrolling and sliding ----

bool Scene::TouchDownStorageBoxCheck(const engine::Touch& /*touch*/, TouchEventData& touchEventData) {
  if (!storageBox) return false;
  hit = engine::Physics2D::Raycast(touchEventData.curPos, engine::Vector2(), TOUCH_RAY_LENGTH,
                                   engine::LayerMask::Layer(core::LayerConst::STORAGE_BOX_BTN));
  const engine::Collider2D* button = hit.collider.Get();
  const std::string buttonName = button && button->GetNode() ? button->GetNode()->GetName() : std::string();
  if (buttonName == "Close") {
    touchEventData.isClickSBBtn = true;
    sbCameraMoveType = StorageBoxCameraMoveType::MoveRight;
    if (engine::Collider2D* coll = storageBox->floorColl.Get()) coll->SetEnabled(false);
    storageBox->IsOpen(false);
    isSBOpen = false;
    core::AudioManager::Instance().PlaySound(SB_BUTTON_SOUND);
    return true;
  }
  if (buttonName == "Open") {
    touchEventData.isClickSBBtn = true;
    sbCameraMoveType = StorageBoxCameraMoveType::MoveLeft;
    storageBox->SetFloorVisible(true);
    storageBox->IsOpen(true);
    isSBOpen = true;
    core::AudioManager::Instance().PlaySound(SB_BUTTON_SOUND);
    return true;
  }
  hit = engine::Physics2D::Raycast(touchEventData.curPos, engine::Vector2(), TOUCH_RAY_LENGTH,
                                   engine::LayerMask::Layer(core::LayerConst::STORAGE_BOX));
  if (hit.collider) touchEventData.inSBArea = true;
  return false;
}

void Scene::TouchMoveStorageBoxCheck(const engine::Touch& current, TouchEventData& touchEventData) {
  if (!storageBox || clrStorageBoxTouchId == -1 || clrStorageBoxTouchId != touchEventData.fingerId) return;
  const float dy = (current.position.y - touchEventData.lastTouchPos.y) * UnitsPerPixel();
  targetSBY = storageBox->CalBoxMoveY(targetSBY + dy);
  sbMoveType = StorageBoxMoveType::Follow;
  touchEventData.lastTouchPos = current.position;
}

void Scene::ReleaseClrStorageBoxTouch(int32_t figureId) {
  if (clrStorageBoxTouchId == -1 || clrStorageBoxTouchId != figureId) return;
  clrStorageBoxTouchId = -1;
  if (storageBox) targetSBY = storageBox->CalBoxStaticY(targetSBY);
  sbMoveType = StorageBoxMoveType::Elastic;
}

void Scene::LateUpdateStorageBoxMove() {
  if (!storageBox) return;
  const float dt = engine::Time::GetDeltaTime();
  const float y = storageBox->GetBoxY();
  switch (sbMoveType) {
    case StorageBoxMoveType::Elastic:
      if (std::fabs(y - targetSBY) > SB_ELASTIC_REST) {
        storageBox->SetBoxY(engine::Mathf::Lerp(y, targetSBY, dt * SB_ELASTIC_RATE));
      } else {
        storageBox->SetBoxY(targetSBY);
        sbMoveType = StorageBoxMoveType::Static;
      }
      break;
    case StorageBoxMoveType::Follow: {
      const float distance = targetSBY - y;
      const float speed = std::fabs(distance) / FOLLOW_TIME;
      sbMoveV = distance < 0.0f ? -speed : speed;
      if (speed == 0.0f) {
        sbMoveType = StorageBoxMoveType::Static;
        break;
      }
      const float next = y + sbMoveV * dt;
      // Reached or passed; a step too small to change y is within rounding of the target.
      const bool reached =
          (distance > 0.0f && next >= targetSBY) || (distance < 0.0f && next <= targetSBY) || next == y;
      if (reached) {
        storageBox->SetBoxY(targetSBY);
        sbMoveType = StorageBoxMoveType::Static;
      } else {
        storageBox->SetBoxY(next);
      }
      break;
    }
    case StorageBoxMoveType::Static:
      break;
  }
}

void Scene::LateUpdateStorageBoxCameraMove() {
  if (!storageBox) return;
  const float dt = engine::Time::GetDeltaTime();
  switch (sbCameraMoveType) {
    case StorageBoxCameraMoveType::MoveRight:
      storageBox->difValX -= sbMoveSpeed * dt;
      // Within rounding of the end the slide ends on it, so it takes its whole time.
      if (storageBox->difValX <= sbCloseX + SB_SLIDE_ROUNDING) {
        storageBox->difValX = sbCloseX;
        sbCameraMoveType = StorageBoxCameraMoveType::Static;
        storageBox->SetFloorVisible(false);
      }
      break;
    case StorageBoxCameraMoveType::MoveLeft:
      storageBox->difValX += sbMoveSpeed * dt;
      if (storageBox->difValX >= sbOpenX - SB_SLIDE_ROUNDING) {
        storageBox->difValX = sbOpenX;
        sbCameraMoveType = StorageBoxCameraMoveType::Static;
        if (engine::Collider2D* coll = storageBox->floorColl.Get()) coll->SetEnabled(true);
      }
      break;
    case StorageBoxCameraMoveType::Static:
      return;
  }
  storageBox->SetPositionX(core::CameraManager::Instance().GetPosition().x);
}

void Scene::StorageBoxLatedUpdate() {
  if (storageBox) storageBox->LatedUpdate();
}

void Scene::StorageBoxRemoveItem(items::BaseItem* item) {
  if (storageBox) storageBox->RemoveItem(item, true);
}

float Scene::StorageBoxGetBoxY() { return storageBox ? storageBox->GetBoxY() : 0.0f; }

}  // namespace scene
