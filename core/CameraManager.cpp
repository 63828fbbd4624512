/*
 * Keeps one main camera at a fixed view size and reports its moves as progress across the scene.
 * The constructor derives the half width from the screen aspect, and SetBorder must set the upper
 * limit before clamping or progress fit the scene. Moves go through SetPosition, which places the
 * camera and then fires the event; SetPositionX clamps x first.
 */
#include "core/CameraManager.h"

#include <algorithm>

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/Trace.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace core {

namespace {

// A camera range narrower than this (under a hundredth of a screen pixel) leaves no room to
// scroll; it is what rounding leaves of a scene exactly one view wide.
constexpr float kMinScrollSpan = 1e-4f;

}  // namespace

// Without a main camera the sizes are still set, and GetCamera can pick a camera up later.
CameraManager::CameraManager() {
  int32_t width = engine::Screen::GetWidth();
  int32_t height = engine::Screen::GetHeight();
  if (width < 1 || height < 1) {
    engine::Log::Error("CameraManager: screen size %d x %d unusable; taken as 1280 x 720", width, height);
    width = 1280;
    height = 720;
  }
  whScale = static_cast<float>(width) / static_cast<float>(height);
  // For 1280 x 720 this is 1.7778 × 5.12 = 9.102, and one pixel is 18.204 ÷ 1280 = 0.0142 units.
  wSize = whScale * ORTHOGRAPHIC_SIZE;
  pixelWSize = wSize * 2.0f / static_cast<float>(width);

  engine::Camera* main = engine::Camera::GetMain();
  if (!main) {
    Trace::LogError("请设置主相机对象");
    return;
  }
  camera = main;
  cameraTrans = main->GetNode();
  SetUpCamera(main);
}

void CameraManager::SetUpCamera(engine::Camera* cam) {
  cam->SetOrthographicSize(ORTHOGRAPHIC_SIZE);
  cam->SetFarClipPlane(CAMERA_FAR);
}

engine::Camera* CameraManager::GetCamera() {
  if (engine::Camera* cam = camera.Get(); cam && !cam->IsDestroyPending()) return cam;
  engine::Camera* main = engine::Camera::GetMain();
  if (!main) return nullptr;
  camera = main;
  cameraTrans = main->GetNode();
  SetUpCamera(main);
  return main;
}

float CameraManager::GetProgress(float x) const {
  const float span = maxX - wSize;
  // Also catches the negative span before SetBorder has run, while maxX is still 0.
  if (span < kMinScrollSpan) return 0.0f;
  return (x - wSize) / span;
}

void CameraManager::SetPosition(float x, float y) {
  if (engine::Camera* cam = GetCamera()) cam->GetNode()->SetPosition({x, y, CAMERA_Z});
  // Fires even when there is no camera to move or the position is unchanged.
  Fire(BaseEvent(GameEvent::CAMERA_POS_CHANGED, EventValue(GetProgress(x))));
}

void CameraManager::SetPositionX(float x) { SetPosition(CalculateX(x), GetPosition().y); }

void CameraManager::SetPositionY(float y) { SetPosition(GetPosition().x, y); }

float CameraManager::CalculateX(float x) const {
  // The lower limit wins when the scene is narrower than a view: it shows from x = 0.
  return std::max(wSize, std::min(x, maxX));
}

// A right edge of 30 with a half width of 9.1 gives 20.9.
void CameraManager::SetBorder(float border) { maxX = border - wSize; }

void CameraManager::ResetPosition() { SetPosition(wSize, ORTHOGRAPHIC_SIZE); }

// Reads the current main camera as a fallback but does not adopt it, unlike GetCamera.
engine::Vector3 CameraManager::GetPosition() const {
  const engine::Camera* cam = camera.Get();
  if (!cam) cam = engine::Camera::GetMain();
  return cam ? cam->GetNode()->GetPosition() : engine::Vector3();
}

bool CameraManager::InCamera(const engine::Vector3& pos, float errVal) const {
  const float x = GetPosition().x;
  return pos.x > x - wSize - errVal && pos.x < x + wSize + errVal;
}

void CameraManager::SetCameraFar(float val) {
  if (engine::Camera* cam = GetCamera()) cam->SetFarClipPlane(val > 0.0f ? val : CAMERA_FAR);
}

}  // namespace core
