/*
 * Collects the live views in a list and derives from it whether the main camera draws the scene.
 * Control runs one way: a change or an open/close notice leads to CheckIsHideScene, which prunes
 * the list, asks the remaining views and sets the camera. The pointer queries are separate and use
 * only the references that the constructor looked up once.
 */
#include "core/UIManager.h"

#include <algorithm>

#include "core/CameraManager.h"
#include "core/Trackable.h"
#include "engine/Log.h"

namespace core {

UIManager::UIManager() {
  canvas = engine::Node::FindInScene("Canvas");
  engine::Node* root = canvas.Get();
  if (!root) {
    engine::Log::Warning("UIManager: no node named 'Canvas' in the scene; views have no layer");
    return;
  }
  // A root canvas places its own rectangle over the screen; this only moves a canvas
  // nested under another one.
  if (auto* rect = root->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({-20.0f, 5.0f});
  if (engine::Node* cam = root->FindChild("UICamera")) uiCamera = cam->GetComponent<engine::Camera>();
  uiLayer = root->FindChild("UILayer");
  graphicRaycaster = root->GetComponent<engine::Canvas>();
  if (!uiLayer) engine::Log::Warning("UIManager: the canvas has no child 'UILayer'");
}

void UIManager::Prune() {
  // remove_if keeps the survivors in their relative order, so pruning never disturbs the stacking.
  views.erase(std::remove_if(views.begin(), views.end(), [](const ViewEntry& e) { return !e.IsAlive(); }),
              views.end());
}

void UIManager::AddView(IView* view) {
  if (!view) return;
  // IView and Trackable are unrelated bases, so the cast has to search the object's dynamic type;
  // a static_cast between them would not compile.
  const auto* tracked = dynamic_cast<const Trackable*>(view);
  if (!tracked) {
    engine::Log::Error("UIManager: a view that cannot be tracked was refused");
    return;
  }
  // Removing first prevents duplicates and raises a listed view: adding A to [A, B, C] gives [B,
  // C, A].
  RemoveView(view);
  views.push_back({view, tracked->GetTrackToken()});
  CheckIsHideScene();
}

void UIManager::RemoveView(IView* view) {
  Prune();
  views.erase(std::remove_if(views.begin(), views.end(), [view](const ViewEntry& e) { return e.view == view; }),
              views.end());
}

void UIManager::OpenView(IView*) { CheckIsHideScene(); }

void UIManager::CloseView(IView*) { CheckIsHideScene(); }

std::vector<IView*> UIManager::GetViews() const {
  std::vector<IView*> out;
  for (const ViewEntry& e : views) {
    if (e.IsAlive()) out.push_back(e.view);
  }
  return out;
}

void UIManager::CheckIsHideScene() {
  // Must come first: the test below calls through e.view without checking that the view is still
  // alive.
  Prune();
  const bool hide = std::any_of(views.begin(), views.end(), [](const ViewEntry& e) {
    return e.view->IsHideScene() && e.view->IsOpen();
  });
  HideSceneAndMainView(hide);
}

void UIManager::HideSceneAndMainView(bool val) {
  sceneHidden = val;
  CameraManager::Instance().SetCameraFar(val ? HIDE_SCENE_FAR : SHOW_SCENE_FAR);
}

const std::vector<engine::RaycastResult>& UIManager::GetRaycastObjects(const engine::Vector3& pos) {
  // A fresh object, so nothing set for an earlier query remains in this one.
  eventData = engine::PointerEventData();
  eventData.position = {pos.x, pos.y};
  eventData.pressPosition = eventData.position;
  resultList.clear();
  engine::Canvas* target = graphicRaycaster.Get();
  // The returned reference is to the member list, which the next call, including one through
  // IsPointerOverUI, clears and refills; copy it to keep it.
  if (!target) return resultList;
  for (engine::RaycastResult& hit : engine::EventSystem::RaycastAll(eventData.position)) {
    // Hits on other canvases are dropped, and the rest keep the order in which the event system
    // gave them.
    if (hit.canvas.Get() == target) resultList.push_back(std::move(hit));
  }
  return resultList;
}

bool UIManager::IsPointerOverUI(const engine::Vector3& pos) { return !GetRaycastObjects(pos).empty(); }

engine::Vector2 UIManager::SceneToUIPoint(const engine::Vector3& point) {
  engine::Vector2 local;
  engine::Node* root = canvas.Get();
  const engine::RectTransform* rect = root ? root->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {point.x, point.y}, uiCamera.Get(), local);
  return local;
}

}  // namespace core
