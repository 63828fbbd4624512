#pragma once
// The flow controller of the game: owns the screens, switches between them through the
// loading curtain, starts a playable scene, answers the process-wide "game." events of the
// scene layer, and resets the archive when the stored game version differs from "1.0".
//
// Screen change: ChangeScene → the curtain fades in → OnLoadingViewAppear (save, stop and
// clear the scene, close the screens, open the next one) → the next screen reports ready
// (OnSceneInitComplete) → the curtain fades out and destroys itself (DestroyLoadingView),
// and the scene takes touches again.
//
// The promotion list and the parental gate in front of it are kept across screen changes
// when only hidden; the gate is destroyed at every change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "core/Client.h"
#include "core/Trackable.h"
#include "engine/Node.h"
#include "scene/BaseController.h"
#include "scene/SceneType.h"

namespace core {
class CameraManager;
class SaveManager;
class UIManager;
}  // namespace core

namespace scene {

class Scene;
class SceneModel;
class BaseView;
class GameView;
class LoadingView;
class MessageView;
class MainView;
class MapView;
class PromoView;
class SplashView;
class ValidationView;

class SceneController : public BaseController, public core::ISceneController {
 public:
  // The texts of the message box when it does not tell of a failed save.
  static inline const std::string TEXT_ARCHIVE_LOST = "保存的世界无法恢复，游戏将从头开始。";
  static inline const std::string TEXT_SCREEN_FAILED = "界面加载失败，请稍后再试。";

  SceneController();
  ~SceneController() override;

  // For the game scene's set-up: puts the UI canvas into the scene (before the UI manager
  // looks for it) and sets the entry object's factory to make this controller.
  static void InstallInGameScene();
  // Makes sure the running scene has the UI canvas ("Canvas" with "UILayer" and "UICamera")
  // and that the UI manager knows it. Returns the canvas node.
  static engine::Node* EnsureUICanvas();
  // The game scene's world camera ("Main Camera"), made when the scene has none.
  static engine::Node* EnsureMainCamera();

  void BindGlobalEvents() override;

  void ChangeScene(SceneType type);
  void OnLoadingViewAppear(const core::BaseEvent& evt);
  // The next screen is ready: the curtain fades out, the game view's mask goes.
  void OnSceneInitComplete(const core::BaseEvent& evt);
  void OnSceneInitComplete();
  void DestroyLoadingView();
  void OnSplashViewClose();
  // A screen's layout failed: log, show the message box and let the flow go on.
  void OnViewLoadFailed(const core::BaseEvent& evt);

  void OCSplashView(bool open);
  void OCMainView(bool open);
  void OCMapView(bool open);
  void OCGameView(bool open);
  void OCMessageView(bool open);
  void OCPromoView(bool open, bool isDestory);
  void OCValidationView(bool open, bool isDestory, int32_t type);
  // Opens the message box with this text instead of the layout's own.
  void ShowMessage(const std::string& text);

  // ---- core::ISceneController ----
  void Update() override;
  void LateUpdate() override;
  void ReleaseAllTouch() override;
  void SaveSceneArchive() override;

  void ClearArchive();

  // ---- event handlers ----
  void OnCameraPosChange(const core::BaseEvent& evt);
  void OnChangeSceneByElevator(const core::BaseEvent& evt);
  void OnChangeSceneByEstateCar(const core::BaseEvent& evt);
  void OnChangeSceneByCableCar(const core::BaseEvent& evt);
  void OnOpenCloseLamp(const core::BaseEvent& evt);
  void OnSunLightChange(const core::BaseEvent& evt);
  void OnSunStateChange(const core::BaseEvent& evt);
  void OnRemoveItem(const core::BaseEvent& evt);
  void OnCanTouchScene(const core::BaseEvent& evt);
  void OnCanTouchUI(const core::BaseEvent& evt);
  void OnSaveDataFailed(const core::BaseEvent& evt);

  // ---- state ----
  core::WeakRef<SceneModel> model;
  core::WeakRef<Scene> scene;
  std::unique_ptr<GameView> gameView;
  std::unique_ptr<SplashView> splashView;
  std::unique_ptr<LoadingView> loadingView;
  std::unique_ptr<MessageView> messageView;
  // The title and map screens.
  std::unique_ptr<MainView> mainView;
  std::unique_ptr<MapView> mapView;
  // The cross-promotion list and the parental gate in front of it.
  std::unique_ptr<PromoView> promoView;
  std::unique_ptr<ValidationView> validationView;
  core::WeakRef<core::CameraManager> cameraManager;
  core::WeakRef<core::SaveManager> saveManager;
  core::WeakRef<core::UIManager> uiManager;
  SceneType sceneType = SceneType::MAIN_VIEW;

 private:
  void UnbindGlobalEvents();
  // Resets the archive when another game version is stored; stores this one.
  void CheckGameVersion();
  // Binds the load-failure event of a view this controller made.
  void WatchView(BaseView& view);
  // Destroys a view and keeps the object until the next Update: the view may be the
  // caller (a button of its own, its routine).
  void RetireView(std::unique_ptr<BaseView> view);
  std::vector<std::unique_ptr<BaseView>> retiredViews;
  // The message box was opened since the current screen change began: the change keeps it.
  bool messageInChange = false;
};

}  // namespace scene
