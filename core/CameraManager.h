#pragma once
// Scrolls the orthographic main camera sideways across a scene, keeps it inside the scene's
// width, and announces every move with "game.camera_pos_change" on itself; the parameter is
// the camera's progress across the scene as a float (0 at the left limit, 1 at the right).
//
// The view is 2 × 5.12 world units high; its half width `wSize` follows from the screen's
// aspect, read once when the manager is made. The camera's x runs from `wSize` (the view's
// left side at x = 0) to `maxX` (set from the scene's right edge by SetBorder).
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace core {

class CameraManager : public Singleton<CameraManager> {
 public:
  static constexpr float CAMERA_Z = -6.0f;
  static constexpr float CAMERA_FAR = 15.0f;
  // Half the view's height in world units.
  static constexpr float ORTHOGRAPHIC_SIZE = 5.12f;

  // Puts the camera at (x, y, CAMERA_Z) and fires "game.camera_pos_change" with the
  // progress (x − wSize) ÷ (maxX − wSize), not clamped. A scene at most one view wide has
  // no room to scroll: its progress is 0.
  void SetPosition(float x, float y);
  // SetPosition(CalculateX(x), current y).
  void SetPositionX(float x);
  // SetPosition(current x, y).
  void SetPositionY(float y);
  // x kept inside [wSize, maxX]; in a scene narrower than a view, wSize.
  float CalculateX(float x) const;
  // maxX = the scene's right edge − wSize, so the view's right side stops at that edge.
  void SetBorder(float maxX);
  // SetPosition(wSize, 5.12): the view's left side at x = 0, its bottom at y = 0.
  void ResetPosition();
  // The camera's world position; the origin when there is no camera.
  engine::Vector3 GetPosition() const;
  // True when pos.x lies strictly between camera x − wSize − errVal and camera x + wSize +
  // errVal (y and z are not looked at).
  bool InCamera(const engine::Vector3& pos, float errVal) const;
  // The far clipping distance: val when val > 0, else CAMERA_FAR.
  void SetCameraFar(float val);

  // The progress value SetPosition would fire for x.
  float GetProgress(float x) const;

  // The scrolled camera, or null. When the camera taken at creation is gone (its scene was
  // unloaded), the current main camera is taken and set up instead.
  engine::Camera* GetCamera();

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Node> cameraTrans;
  float maxX = 0.0f;
  float wSize = 0.0f;
  float pixelWSize = 0.0f;
  float whScale = 0.0f;

 private:
  friend class Singleton<CameraManager>;
  CameraManager();
  // Size and far distance of a newly taken camera.
  static void SetUpCamera(engine::Camera* cam);
};

}  // namespace core
