#pragma once
// Knows the screen-space canvas on which every screen (view) is placed, keeps the views in
// their stacking order (last = topmost), hides the playing scene while an open view asks
// for it, and answers whether a screen point lies over a control.
//
// The scene node layout it expects:
//   Canvas            the root canvas (engine::Canvas)
//     UILayer         the parent under which views are created
//     UICamera        the UI camera (engine::Camera)
// The engine's UI event system is one per engine (engine::EventSystem), so no node
// carries it.
//
// The scene is hidden rather than disabled: the main camera's far clipping distance drops
// to 0.1 (CameraManager::SetCameraFar), so it draws nothing of the scene while the canvas
// still draws the views. Every AddView, OpenView and CloseView recomputes that from the
// whole list, so the scene stays hidden while at least one open view asks for it, whatever
// the order of opening and closing.
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "engine/UIEvents.h"

namespace core {

// What the UI manager reads of a view. The screens' base class implements it; a view must
// also be a Trackable (every EventObject is), so the manager can keep it weakly and skip it
// once it is destroyed.
class IView {
 public:
  virtual ~IView() = default;
  // The view's tree exists and is active by itself.
  virtual bool IsOpen() const = 0;
  // While this view is open the playing scene is hidden.
  virtual bool IsHideScene() const = 0;
};

class UIManager : public Singleton<UIManager> {
 public:
  // The far clipping distance that hides the scene, and the request that shows it again
  // (the camera manager turns 0 into its normal distance).
  static constexpr float HIDE_SCENE_FAR = 0.1f;
  static constexpr float SHOW_SCENE_FAR = 0.0f;

  // Null does nothing; otherwise the view moves to (or joins at) the top of the list and
  // the scene's visibility is checked again. A view that is not a Trackable is refused.
  void AddView(IView* view);
  // Removes the view if it is listed.
  void RemoveView(IView* view);
  // Both re-check the scene's visibility; the view itself is not used.
  void OpenView(IView* view);
  void CloseView(IView* view);
  // Hides the scene when a listed view asks for it and is open; shows it otherwise.
  void CheckIsHideScene();
  void HideSceneAndMainView(bool val);

  // The UI elements of the canvas under the screen point (x, y of pos), top-most first;
  // also kept in resultList. Empty without a canvas.
  const std::vector<engine::RaycastResult>& GetRaycastObjects(const engine::Vector3& pos);
  // Something of the canvas is under the screen point.
  bool IsPointerOverUI(const engine::Vector3& pos);
  // The screen point (x, y) in the canvas rectangle's local coordinates; the origin when
  // there is no canvas.
  engine::Vector2 SceneToUIPoint(const engine::Vector3& point);

  // The listed views that still exist, bottom first.
  std::vector<IView*> GetViews() const;
  // The scene is hidden now (the last check asked for it).
  bool IsSceneHidden() const { return sceneHidden; }

  // The node named "Canvas" of the running scene, its "UILayer" and the camera of its
  // "UICamera"; null when missing.
  engine::Ref<engine::Node> canvas;
  engine::Ref<engine::Node> uiLayer;
  engine::Ref<engine::Camera> uiCamera;
  // The canvas whose graphics the raycasts test.
  engine::Ref<engine::Canvas> graphicRaycaster;
  // Scratch of the last raycast, and its result.
  engine::PointerEventData eventData;
  std::vector<engine::RaycastResult> resultList;

 private:
  friend class Singleton<UIManager>;
  UIManager();

  struct ViewEntry {
    IView* view = nullptr;
    std::weak_ptr<void> token;
    bool IsAlive() const { return view && !token.expired(); }
  };
  // Drops the entries of destroyed views.
  void Prune();

  std::vector<ViewEntry> views;
  bool sceneHidden = false;
};

}  // namespace core
