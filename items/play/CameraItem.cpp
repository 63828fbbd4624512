/*
 * Answers taps by making a picture from the ids of the camera's kind and dropping it near the
 * camera. A tap passes the base handler first, then the tests that may end it, then the choice of
 * an id, the making of the picture and the drop with its sound or burst. The two cameras with a
 * live view set it up in Init, copy it into the picture before the drop and release it in
 * OnDestroy ahead of the base class. The last camera also shifts its view against the item's
 * movement, so that the view stays inside the map.
 */
#include "items/play/CameraItem.h"

#include "core/CameraManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Time.h"
#include "items/framework/CheckArea.h"
#include "items/play/PhotoCameraSupport.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace play {

namespace {

// The limit reached: the error sound, and nothing else.
bool RefuseAtLimit(const items::BaseItem& camera) {
  // The sound belongs to the refusing path only, so a caller needs no more than to return on true.
  if (!AtCreateLimit(camera)) return false;
  PlaySound(core::AudioConst::ERROR);
  return true;
}

// A random picture of the kind's list made at "CreatePoint"; null for an empty list.
items::BaseItem* CreateRandomPicture(items::BaseItem& camera) {
  const scene::ItemData* kind = camera.itemData();
  if (!kind || kind->createIds.empty()) return nullptr;
  return CreatePicture(camera, RandomId(kind->createIds), CreatePointOf(camera));
}

// The model's "Camera" node at world z `z`.
void PutCameraAt(engine::Camera* camera, float z) {
  if (camera) core::ZPTransform::SetZ(camera->GetNode(), z);
}

}  // namespace

// ---- CameraItem ----

void CameraItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  cameraTrans = items::TakeCheckAreaChild(*this, "Camera");
}

void CameraItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  engine::Node* lens = cameraTrans.Get();
  if (!items::CheckAreaHits(touchEventData.curPos, lens)) return;
  const scene::ItemData* kind = itemData();
  // The limit is tested directly here instead of through RefuseAtLimit, so a camera at its limit
  // plays no error sound.
  if (!kind || kind->createIds.empty() || AtCreateLimit(*this)) return;
  items::BaseItem* picture = CreatePicture(*this, kind->createIds.front(), lens->GetPosition());
  if (!picture) return;
  // The picture is made at the lens, but the drop is given the position of the camera item itself.
  picture->DropDown(GetPosition(), false);
  PlaySound(core::AudioConst::TAKE_PHOTO);
}

// ---- CameraBItem ----

void CameraBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

void CameraBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (RefuseAtLimit(*this)) return;
  // Built once per camera, so the list stays tied to the map of the first tap. On map 3 the prefix
  // is "scene3photo": it keeps "scene3photo2" and passes over "scene31photo2", since "photo" must
  // follow the number directly.
  if (!createIds) {
    createIds.emplace();
    const std::string prefix = "scene" + std::to_string(scene::Scene::Instance().GetMapId()) + "photo";
    if (const scene::ItemData* kind = itemData()) {
      for (const std::string& id : kind->createIds) {
        if (id.starts_with(prefix)) createIds->push_back(id);
      }
    }
  }
  if (createIds->empty()) return;
  items::BaseItem* picture = CreatePicture(*this, RandomId(*createIds), CreatePointOf(*this));
  if (!picture) return;
  picture->DropDown(GetPosition() + engine::Vector3(0.0f, -DROP_BELOW, 0.0f), false);
  ShowPhotoBurst(*picture);
}

// ---- CameraCItem ----

void CameraCItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  myCamera = FindLiveCamera(*this);
  // One unit less than the main camera's z: with the main camera at -10 this one goes to -11.
  PutCameraAt(myCamera.Get(), core::CameraManager::Instance().GetPosition().z - 1.0f);
  texture = InitLiveView(*this, myCamera.Get(), TEXTURE_W, TEXTURE_H);
  const scene::ItemData* kind = itemData();
  if (kind && !kind->scriptParams.empty()) {
    // Without parameters canMove stays false, and TouchMove then leaves the camera where it is.
    canMove = ParseRail(*this, kind->scriptParams, SplitParams(kind->scriptParams), 0, minX, maxX);
  }
}

void CameraCItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  // Each slide starts from its own touch; otherwise the first move would be measured from where an
  // earlier touch left off.
  lastTouchX = touchEventData.curPos.x;
}

void CameraCItem::TouchMove(scene::TouchEventData& touchEventData) {
  BaseItem::TouchMove(touchEventData);
  if (canMove) SlideOnRail(*this, touchEventData.curPos.x, lastTouchX, minX, maxX);
}

void CameraCItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (RefuseAtLimit(*this)) return;
  items::BaseItem* picture = CreateRandomPicture(*this);
  if (!picture) return;
  TakePicture(*picture);
  picture->DropDown(CreatePointOf(*this) + engine::Vector3(0.0f, -DROP_BELOW, 0.0f), false);
  ShowPhotoBurst(*picture);
}

void CameraCItem::TakePicture(items::BaseItem& picture) const { CaptureInto(picture, myCamera.Get()); }

void CameraCItem::OnDestroy() {
  ReleaseLiveView(myCamera.Get());
  BaseItem::OnDestroy();
}

// ---- CameraDItem ----

void CameraDItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  myCameraTrans = FindModelChild("Camera");
  if (engine::Node* node = myCameraTrans.Get()) {
    core::ZPTransform::SetZ(node, CAMERA_Z);
    // This is the view's resting offset. It has to be kept, because CheckCamera overwrites the
    // node's local position and starts each clamp from this value.
    const engine::Vector3 local = node->GetLocalPosition();
    originalCameraPos = {local.x, local.y};
    myCamera = node->GetComponent<engine::Camera>();
  }
  textureH = 100;
  textureW = 150;
  texture = InitLiveView(*this, myCamera.Get(), textureW, textureH);
  if (engine::Camera* camera = myCamera.Get()) {
    cameraHalfH = camera->GetOrthographicSize();
    // The orthographic size serves as half the view's height, and the texture's proportions give
    // half the width: a size of 0.5 makes 0.5 * 150 / 100 = 0.75.
    cameraHalfW = cameraHalfH * static_cast<float>(textureW) / static_cast<float>(textureH);
  }
  btnTakePhoto = FindModelChild("BtnTakePhoto");
  // On this layer the shutter can be looked up apart from the item's other colliders, which
  // HitsButton relies on.
  if (engine::Node* btn = btnTakePhoto.Get()) btn->SetLayer(core::LayerConst::CAMERA_CULL);
}

void CameraDItem::Update() {
  BaseItem::Update();
  const engine::Vector3 at = GetPosition();
  // Only a change of x or y moves the view; a new depth alone does not.
  if (at.x != lastPosition.x || at.y != lastPosition.y) CheckCamera();
}

void CameraDItem::CheckCamera() {
  const engine::Vector3 at = GetPosition();
  lastPosition = {at.x, at.y};
  engine::Vector2 c = lastPosition + originalCameraPos;
  // With minX 0 and a half width of 0.75, a centre at x 0.5 would show the map from -0.25, so it
  // moves to 0.75. When both edges stick out, the first branch wins and the view lines up with the
  // lower bound.
  if (c.x - cameraHalfW < minX) {
    c.x = minX + cameraHalfW;
  } else if (c.x + cameraHalfW > maxX) {
    c.x = maxX - cameraHalfW;
  }
  if (c.y - cameraHalfH < minY) {
    c.y = minY + cameraHalfH;
  } else if (c.y + cameraHalfH > maxY) {
    c.y = maxY - cameraHalfH;
  }
  // The clamp works in world coordinates; taking off the item's position turns the centre back
  // into an offset from the item.
  if (engine::Node* node = myCameraTrans.Get()) node->SetLocalPosition({c.x - at.x, c.y - at.y, CAMERA_Z});
}

bool CameraDItem::HitsButton(engine::Vector2 point) const {
  const engine::Node* btn = btnTakePhoto.Get();
  // The first hit must be this camera's own shutter, so a button of another camera lying in front
  // does not count.
  return btn && FirstHitOnLayer(point, core::LayerConst::CAMERA_CULL) == btn;
}

void CameraDItem::TouchDown(scene::TouchEventData& touchEventData) {
  if (HitsButton(touchEventData.curPos)) {
    // The shutter is pressed, not the camera picked up: only the tap's clock starts.
    isDrag = false;
    touchDownTime = engine::Time::GetRealtimeSinceStartup();
    return;
  }
  BaseItem::TouchDown(touchEventData);
}

void CameraDItem::ResetState() {
  BaseItem::ResetState();
  // maxX is 0 until the border is read here, so the clamp has to follow the assignment.
  maxX = scene::Scene::Instance().GetMapBorder();
  CheckCamera();
}

void CameraDItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // The tap needs the camera to be static as well as the finger on the shutter; the limit is
  // tested last, so taps elsewhere on the camera make no error sound.
  if (!IsStatic() || !HitsButton(touchEventData.curPos)) return;
  if (RefuseAtLimit(*this)) return;
  items::BaseItem* picture = CreateRandomPicture(*this);
  if (!picture) return;
  TakePicture(*picture);
  const engine::Vector3 below = model ? model->GetPosition() : GetPosition();
  picture->DropDown(below + engine::Vector3(0.0f, -DROP_BELOW, 0.0f), false);
  ShowPhotoBurst(*picture);
}

void CameraDItem::TakePicture(items::BaseItem& picture) const { CaptureInto(picture, myCamera.Get()); }

void CameraDItem::OnDestroy() {
  ReleaseLiveView(myCamera.Get());
  BaseItem::OnDestroy();
}

}  // namespace play
