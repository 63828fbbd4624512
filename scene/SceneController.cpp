/*
 * Drives the game from splash to title, map and playable scenes by opening one screen at a time
 * and retiring the others behind a loading curtain. A change runs in two halves: ChangeScene
 * records the target and raises the curtain, and the curtain's event then triggers the teardown
 * and the opening of the next screen. Events from screens, the camera and the global bus come back
 * into handlers here, which mostly forward to the scene through weak references tested at each
 * use. Closed screens move to a retired list that the next Update empties, so a screen may ask for
 * its own closing. Layout failures join the same flow, so the curtain does not stay up over a
 * screen that never came.
 */
#include "scene/SceneController.h"

#include <exception>
#include <utility>

#include "core/CameraManager.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/SaveManager.h"
#include "core/Trace.h"
#include "core/UIManager.h"
#include "core/consts/GameConfig.h"
#include "core/consts/LayerConst.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "scene/views/GameView.h"
#include "scene/views/LoadingView.h"
#include "scene/views/MainView.h"
#include "scene/views/MapView.h"
#include "scene/views/MessageView.h"
#include "scene/views/PromoView.h"
#include "scene/views/SplashView.h"
#include "scene/views/ValidationView.h"

namespace scene {

namespace {

// The curtain fades in at this alpha per second.
constexpr float kCurtainAppearSpeed = 1.0f;

// The global handlers, in binding order.
struct GlobalBinding {
  // Holds the address of the event name, so building the table does not read the string; the name
  // is read when the binding loop runs.
  const std::string* name;
  void (SceneController::*handler)(const core::BaseEvent&);
};

// Both binding and unbinding walk this table, so a new row is enough to register a handler and to
// release it again.
const GlobalBinding kGlobalBindings[] = {
    {&core::GameEvent::CHANGE_SCENE_BY_ELEVATOR, &SceneController::OnChangeSceneByElevator},
    {&core::GameEvent::CHANGE_SCENE_BY_ESTATE_CAR, &SceneController::OnChangeSceneByEstateCar},
    {&core::GameEvent::CHANGE_SCENE_BY_CABLE_CAR, &SceneController::OnChangeSceneByCableCar},
    {&core::GameEvent::OPEN_CLOSE_LAMP, &SceneController::OnOpenCloseLamp},
    {&core::GameEvent::CHANGE_SUN_LIGHT, &SceneController::OnSunLightChange},
    {&core::GameEvent::CHANGE_SUN_STATE, &SceneController::OnSunStateChange},
    {&core::GameEvent::REMOVE_ITEM, &SceneController::OnRemoveItem},
    {&core::GameEvent::CAN_TOUCH_SCENE, &SceneController::OnCanTouchScene},
    {&core::GameEvent::CAN_TOUCH_UI, &SceneController::OnCanTouchUI},
    {&core::GameEvent::SAVE_DATA_FAILED, &SceneController::OnSaveDataFailed},
};

// Makes a node fill its parent: the anchors sit on the parent's corners and the size difference is
// zero, so under a 1280 by 720 parent the node is 1280 by 720 too. A missing RectTransform is
// added first.
engine::RectTransform* Stretch(engine::Node* node) {
  auto* rect = node->GetComponent<engine::RectTransform>();
  if (!rect) rect = node->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

// Both ends count as playable. The test relies on the scene types from SCENE_1 to SCENE_6 being
// numbered without other screens in between.
bool IsPlayableScene(SceneType type) {
  const auto value = static_cast<int32_t>(type);
  return value >= static_cast<int32_t>(SceneType::SCENE_1) && value <= static_cast<int32_t>(SceneType::SCENE_6);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void SceneController::CheckGameVersion() {
  // Needs model and saveManager to be set already. With "1.0" stored and "1.0" running it returns
  // without writing; with "0.9" stored the archive is reset and "1.0" stored; with nothing stored
  // only the version is written.
  const std::string stored = saveManager->GetGameVersion();
  if (stored == core::GameConfig::GAME_VERSION) return;
  // Only an archive of another version is dropped. No version at all (a first start, or
  // preferences lost or damaged) keeps whatever archive there is: it can only be this one's.
  if (!stored.empty()) {
    engine::Log::Warning("game version %s stored, %s running: the archive is reset", stored.c_str(),
                         core::GameConfig::GAME_VERSION.c_str());
    model->ResetArchiveData();
  }
  // Written after the reset: if the program stops between the two, the old version is still stored
  // and the next start resets again.
  saveManager->SetGameVersion(core::GameConfig::GAME_VERSION);
  // On disk before any save can run, so a cut first session is never taken for another version.
  saveManager->FlushPreferences();
}

void SceneController::InstallInGameScene() {
  EnsureMainCamera();
  EnsureUICanvas();
  // Only the factory is registered here. The controller's constructor runs when the factory is
  // called, and it calls EnsureUICanvas again.
  core::Client::SetSceneControllerFactory([] { return std::make_unique<SceneController>(); });
}

engine::Node* SceneController::EnsureMainCamera() {
  // An existing main camera is taken as it is; its culling mask is not touched.
  if (engine::Camera* main = engine::Camera::GetMain()) return main->GetNode();
  // The world camera: everything but the UI layer, which the UI camera draws over it. The
  // camera manager sets its size and clipping.
  engine::Node* node = engine::Node::Create("Main Camera");
  auto* cam = node->AddComponent<engine::Camera>();
  cam->SetMain(true);
  // One bit stands for one layer, and the complement clears just the UI bit. If the UI layer were
  // number 5, the mask would be ~0x20, which is 0xFFFFFFDF.
  cam->SetCullingMask(~(1u << static_cast<uint32_t>(core::LayerConst::UI)));
  return node;
}

// Each part is looked up by name and made only when missing, so repeated calls add no second
// canvas, and a canvas that has only some of the parts is completed.
engine::Node* SceneController::EnsureUICanvas() {
  engine::Node* canvas = engine::Node::FindInScene("Canvas");
  if (!canvas) {
    canvas = engine::Node::Create("Canvas");
    canvas->SetLayer(core::LayerConst::UI);
    auto* c = canvas->AddComponent<engine::Canvas>();
    c->SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    c->SetReferenceResolution({1280.0f, 720.0f});
    c->SetMatchWidthOrHeight(1.0f);
    canvas->AddComponent<engine::RectTransform>();
  }
  engine::Node* layer = canvas->FindChild("UILayer");
  if (!layer) {
    layer = engine::Node::Create("UILayer", canvas);
    layer->SetLayer(core::LayerConst::UI);
    Stretch(layer);
  }
  engine::Node* cameraNode = canvas->FindChild("UICamera");
  if (!cameraNode) {
    // Draws only the UI layer, over the scene, clearing nothing.
    cameraNode = engine::Node::Create("UICamera", canvas);
    auto* cam = cameraNode->AddComponent<engine::Camera>();
    // The exact complement of the mask given to a main camera made here, so with that pair a node
    // is drawn by one of the two cameras and not by both.
    cam->SetCullingMask(1u << static_cast<uint32_t>(core::LayerConst::UI));
    cam->SetClearFlags(engine::CameraClearFlags::DontClear);
    cam->SetDepth(10.0f);
  }
  // The UI manager looked when it was made; the scene may have been built since.
  if (core::UIManager* ui = core::UIManager::TryInstance()) {
    // Only empty fields are filled; whatever the UI manager found for itself stands.
    if (!ui->canvas) ui->canvas = canvas;
    if (!ui->uiLayer) ui->uiLayer = layer;
    if (!ui->uiCamera) ui->uiCamera = cameraNode->GetComponent<engine::Camera>();
    if (!ui->graphicRaycaster) ui->graphicRaycaster = canvas->GetComponent<engine::Canvas>();
  }
  return canvas;
}

// The order matters: the version check uses the model and the save manager, the canvas can be
// handed to the UI manager only once that exists, and the splash screen opens last.
// BindGlobalEvents is virtual, but called from a constructor it runs this class's version even if
// a derived class overrides it.
SceneController::SceneController() {
  BindGlobalEvents();

  model = &SceneModel::Instance();
  scene = &Scene::Instance();
  scene->clr = this;

  cameraManager = &core::CameraManager::Instance();
  cameraManager->Bind(core::GameEvent::CAMERA_POS_CHANGED, core::MakeHandler(this, &SceneController::OnCameraPosChange));

  saveManager = &core::SaveManager::Instance();
  CheckGameVersion();

  uiManager = &core::UIManager::Instance();
  EnsureUICanvas();

  OCSplashView(true);
}

// The managers are held weakly and may be gone before the controller, so each is tested before
// use. Unbinding passes a handler made anew from the same object and method as the one that was
// bound.
SceneController::~SceneController() {
  UnbindGlobalEvents();
  if (core::CameraManager* camera = cameraManager.Get()) {
    camera->UnBind(core::GameEvent::CAMERA_POS_CHANGED, core::MakeHandler(this, &SceneController::OnCameraPosChange));
  }
  // The back link is cleared only if it still points here; a controller made later may already
  // have put itself there.
  if (Scene* s = scene.Get(); s && s->clr.Get() == this) s->clr = nullptr;
}

void SceneController::BindGlobalEvents() {
  for (const GlobalBinding& b : kGlobalBindings) core::GlobalEventSystem::Bind(*b.name, core::MakeHandler(this, b.handler));
}

void SceneController::UnbindGlobalEvents() {
  for (const GlobalBinding& b : kGlobalBindings) core::GlobalEventSystem::UnBind(*b.name, core::MakeHandler(this, b.handler));
}

// ---------------------------------------------------------------- screen flow

void SceneController::ChangeScene(SceneType type) {
  // Nothing is closed yet; the target waits for the curtain. A second call before the curtain has
  // covered the screen replaces the target: MAP_VIEW followed by SCENE_2 opens SCENE_2 only.
  sceneType = type;
  // Forgets messages from before this change, so a box already open now is closed with the old
  // screens.
  messageInChange = false;
  if (Scene* s = scene.Get()) {
    // Touches stay off until DestroyLoadingView turns them on again, unless a CAN_TOUCH_SCENE
    // event does so earlier.
    s->canTouch = false;
    s->ReleaseAllTouch();
  }
  if (!loadingView) {
    loadingView = std::make_unique<LoadingView>(this);
    loadingView->Bind(core::GameEvent::LOADING_VIEW_APPEAR, core::MakeHandler(this, &SceneController::OnLoadingViewAppear));
    WatchView(*loadingView);
  }
  // Held: a layout that fails at once retires the curtain inside Open.
  LoadingView* curtain = loadingView.get();
  // The local pointer stays valid even if Open empties loadingView, because the retired object
  // lives on until the next Update.
  curtain->IsAppear(true, kCurtainAppearSpeed);
  curtain->Open();
}

void SceneController::OnLoadingViewAppear(const core::BaseEvent& evt) {
  if (Scene* s = scene.Get()) {
    // Saving comes first, while the scene's items are still there to be recorded; stopping and
    // clearing follow.
    s->SaveMapArchive();
    s->StopGame();
    s->ClearScene();
  }
  // Screens are retired even when the next one is of the same kind, so going from the map to the
  // map builds a new view. The promotion list is left alone here.
  OCMainView(false);
  OCMapView(false);
  OCGameView(false);
  OCValidationView(false, true, 0);
  // A message opened since this change began (a failed save just now, a lost archive) stays.
  if (!messageInChange) OCMessageView(false);
  messageInChange = false;

  if (sceneType == SceneType::MAIN_VIEW) {
    OCSplashView(false);
    OCMainView(true);
  } else if (IsPlayableScene(sceneType)) {
    OCGameView(true);
    // Map rows count from zero and scene types from one: type 3 reads row 2. A configuration with
    // too few rows gives null data and takes the error path below.
    const auto row = static_cast<size_t>(static_cast<int32_t>(sceneType) - 1);
    SceneModel* m = model.Get();
    std::shared_ptr<MapData> data = m && row < m->mapConfig.size() ? m->mapConfig[row] : nullptr;
    Scene* s = scene.Get();
    if (data && s) {
      s->InitMap(data);
    } else {
      core::Trace::LogError("地图配置不存在：" + std::to_string(static_cast<int32_t>(sceneType)));
      ShowMessage(TEXT_SCREEN_FAILED);
      // InitMap was not called, so no scene start will report ready; the curtain has to be lifted
      // from here.
      OnSceneInitComplete();
    }
  } else if (sceneType == SceneType::MAP_VIEW) {
    OCMapView(true);
  } else {
    // Nothing to open: the curtain goes instead of covering an empty screen for good.
    core::Trace::LogError("未知的界面类型：" + std::to_string(static_cast<int32_t>(sceneType)));
    ShowMessage(TEXT_SCREEN_FAILED);
    OnSceneInitComplete();
  }
}

void SceneController::OnSceneInitComplete(const core::BaseEvent&) { OnSceneInitComplete(); }

// Can also run with no curtain up, for example when the promotion list opens by itself; then only
// the game view's mask is affected.
void SceneController::OnSceneInitComplete() {
  if (loadingView) loadingView->CloseView();
  if (gameView) gameView->SetMaskActive(false);
}

// The curtain is retired and not deleted, since it may be the caller. Touches come back even if
// there was no curtain to remove.
void SceneController::DestroyLoadingView() {
  if (loadingView) RetireView(std::move(loadingView));
  if (Scene* s = scene.Get()) s->canTouch = true;
}

// The first call empties splashView, so a repeated close does nothing and cannot start a second
// change to the title.
void SceneController::OnSplashViewClose() {
  if (!splashView) return;
  OCSplashView(false);
  ChangeScene(SceneType::MAIN_VIEW);
  if (SceneModel* m = model.Get()) {
    m->LoadArchiveData();
    if (m->archiveRestoreFailed) {
      m->archiveRestoreFailed = false;
      // Shown after ChangeScene on purpose, because ChangeScene clears messageInChange. With the
      // curtain up, opening the box sets the flag again and OnLoadingViewAppear keeps it. If the
      // curtain failed at once, the change is already over and no longer closes the box.
      ShowMessage(TEXT_ARCHIVE_LOST);
    }
  }
}

// Without a sender the failure is only logged, as there is no view to match. Otherwise the curtain
// and the message box have their own paths, and the other screens end with a message and the
// curtain lifted.
void SceneController::OnViewLoadFailed(const core::BaseEvent& evt) {
  auto* failed = evt.SenderAs<BaseView>();
  const std::string name = failed ? failed->viewName : evt.Parameters().AsText();
  engine::Log::Error("screen %s could not be loaded", name.c_str());
  if (!failed) return;

  if (failed == loadingView.get()) {
    // No curtain: the change happens at once, uncovered.
    RetireView(std::move(loadingView));
    // The curtain is retired before this call, so a ready report from inside it finds no curtain
    // to close. The message follows the call, which would otherwise close it along with the old
    // screens.
    OnLoadingViewAppear(evt);
    if (Scene* s = scene.Get()) s->canTouch = true;
    ShowMessage(TEXT_SCREEN_FAILED);
    return;
  }
  // This path must not show a message: that would open the same layout again and, if it failed at
  // once, come back here without end.
  if (failed == messageView.get()) {
    // Nothing left to tell the player with; a later message tries the layout again.
    RetireView(std::move(messageView));
    return;
  }
  if (failed == splashView.get()) {
    // A splash that cannot load counts as closed, so the flow still reaches the title and the
    // archive is still loaded.
    OnSplashViewClose();
  } else if (failed == gameView.get()) {
    RetireView(std::move(gameView));
  }
  ShowMessage(TEXT_SCREEN_FAILED);
  OnSceneInitComplete();
}

// ---------------------------------------------------------------- views

void SceneController::WatchView(BaseView& view) {
  // Called only where a view is created and before its Open, because a layout can fail inside Open
  // and the event would then find no handler.
  view.Bind(BaseView::LOAD_FAILED, core::MakeHandler(this, &SceneController::OnViewLoadFailed));
}

// Taking the pointer by value empties the caller's member before Destroy runs, so anything Destroy
// calls back sees the screen as already gone.
void SceneController::RetireView(std::unique_ptr<BaseView> view) {
  if (!view) return;
  view->Destroy();
  retiredViews.push_back(std::move(view));
}

// The pattern shared by the screens here: make the view if missing, then open it through a plain
// pointer, since a failure inside Open may empty the member. Closing a screen that is not there
// does nothing.
void SceneController::OCSplashView(bool open) {
  if (open) {
    if (!splashView) {
      splashView = std::make_unique<SplashView>(this);
      WatchView(*splashView);
    }
    SplashView* view = splashView.get();
    view->Open();
  } else if (splashView) {
    RetireView(std::move(splashView));
  }
}

void SceneController::OCGameView(bool open) {
  if (open) {
    if (!gameView) {
      // No VIEW_OPEN handler is bound, unlike for the title and map: an open game view does not
      // mean the map is ready, so it must not lift the curtain.
      gameView = std::make_unique<GameView>(this);
      WatchView(*gameView);
    }
    GameView* view = gameView.get();
    view->Open();
  } else if (gameView) {
    RetireView(std::move(gameView));
  }
}

void SceneController::OCMessageView(bool open) {
  if (open) {
    // Set even when the box is already open, so a box from before the change survives once a new
    // message uses it.
    if (loadingView) messageInChange = true;
    if (!messageView) {
      messageView = std::make_unique<MessageView>(this);
      WatchView(*messageView);
    }
    MessageView* view = messageView.get();
    view->Open();
  } else if (messageView) {
    RetireView(std::move(messageView));
  }
}

void SceneController::ShowMessage(const std::string& text) {
  OCMessageView(true);
  // Tested again because a layout failing inside Open has already retired the box; the text is
  // then dropped.
  if (messageView) messageView->SetText(text);
}

// The title and map screens report ready through "view.open": the curtain then fades out.
void SceneController::OCMainView(bool open) {
  if (open) {
    if (!mainView) {
      mainView = std::make_unique<MainView>(this);
      // Bound once, at creation and before Open, so a view that is ready at once is still heard
      // and reopening adds no second handler.
      mainView->Bind(core::ViewEvent::VIEW_OPEN, core::MakeHandler(this, &SceneController::OnSceneInitComplete));
      WatchView(*mainView);
    }
    MainView* view = mainView.get();
    view->Open();
  } else if (mainView) {
    RetireView(std::move(mainView));
  }
}

void SceneController::OCMapView(bool open) {
  if (open) {
    if (!mapView) {
      mapView = std::make_unique<MapView>(this);
      mapView->Bind(core::ViewEvent::VIEW_OPEN, core::MakeHandler(this, &SceneController::OnSceneInitComplete));
      WatchView(*mapView);
    }
    MapView* view = mapView.get();
    view->Open();
  } else if (mapView) {
    RetireView(std::move(mapView));
  }
}

// The promotion list and the gate report ready through "view.open" too. Closing without
// destroying only hides them.
void SceneController::OCPromoView(bool open, bool isDestory) {
  // isDestory counts only when closing. A hidden list keeps its object and its bindings, and the
  // next opening reuses them.
  if (open) {
    if (!promoView) {
      promoView = std::make_unique<PromoView>(this);
      promoView->Bind(core::ViewEvent::VIEW_OPEN, core::MakeHandler(this, &SceneController::OnSceneInitComplete));
      WatchView(*promoView);
    }
    PromoView* view = promoView.get();
    view->Open();
  } else if (promoView) {
    if (isDestory) {
      RetireView(std::move(promoView));
    } else {
      promoView->Close(false);
    }
  }
}

void SceneController::OCValidationView(bool open, bool isDestory, int32_t type) {
  if (open) {
    if (!validationView) {
      validationView = std::make_unique<ValidationView>(this);
      validationView->Bind(core::ViewEvent::VIEW_OPEN, core::MakeHandler(this, &SceneController::OnSceneInitComplete));
      WatchView(*validationView);
    }
    ValidationView* view = validationView.get();
    // Set before Open, because a kept gate still holds the type of its last use.
    view->validationType = type;
    view->Open();
  } else if (validationView) {
    if (isDestory) {
      RetireView(std::move(validationView));
    } else {
      validationView->Close(false);
    }
  }
}

// ---------------------------------------------------------------- frames and saving

void SceneController::Update() {
  // Views retired during the last frame are no longer on any call stack.
  retiredViews.clear();
  // Runs after the retired views are freed, so views retired during the scene's update last until
  // the next frame.
  if (Scene* s = scene.Get()) s->Update();
}

void SceneController::LateUpdate() {
  if (Scene* s = scene.Get()) s->LateUpdate();
}

void SceneController::ReleaseAllTouch() {
  if (Scene* s = scene.Get()) s->ReleaseAllTouch();
}

void SceneController::SaveSceneArchive() {
  if (Scene* s = scene.Get()) s->SaveMapArchive();
}

void SceneController::ClearArchive() {
  if (SceneModel* m = model.Get()) m->ResetArchiveData();
}

// ---------------------------------------------------------------- event handlers

void SceneController::OnCameraPosChange(const core::BaseEvent& evt) {
  if (Scene* s = scene.Get()) s->OnCameraChange(evt.Parameters().AsFloat());
}

void SceneController::OnChangeSceneByElevator(const core::BaseEvent& evt) {
  // The flag goes first: if the curtain fails at once, the whole change runs inside ChangeScene
  // and would miss a flag set later. The event's number is cast unchecked; one that matches no
  // screen ends in the unknown-type branch of OnLoadingViewAppear.
  if (SceneModel* m = model.Get()) m->isElevatorTransfer = true;
  ChangeScene(static_cast<SceneType>(evt.Parameters().AsInt()));
}

void SceneController::OnChangeSceneByEstateCar(const core::BaseEvent& evt) {
  if (SceneModel* m = model.Get()) m->isEstateCarTransfer = true;
  ChangeScene(static_cast<SceneType>(evt.Parameters().AsInt()));
}

void SceneController::OnChangeSceneByCableCar(const core::BaseEvent& evt) {
  if (SceneModel* m = model.Get()) m->isCableCarTransfer = true;
  ChangeScene(static_cast<SceneType>(evt.Parameters().AsInt()));
}

// The parameters are index, on or off, and brightness. {3, false} closes lamp 3, {3, true, 0.8}
// opens it at 0.8, and {3, true} is logged and ignored.
void SceneController::OnOpenCloseLamp(const core::BaseEvent& evt) {
  Scene* s = scene.Get();
  if (!s) return;
  const core::EventValue& params = evt.Parameters();
  const uint32_t index = params.At(0).AsUInt();
  if (!params.At(1).AsBool()) {
    // Off carries two elements only.
    s->CloseLamp(index);
    return;
  }
  if (params.Size() < 3) {
    core::Trace::LogError("开灯事件缺少亮度：" + params.ToString());
    return;
  }
  s->OpenLamp(index, params.At(2).AsFloat());
}

void SceneController::OnSunLightChange(const core::BaseEvent& evt) {
  if (Scene* s = scene.Get()) s->ChangeSunLight(evt.Parameters().AsFloat());
}

void SceneController::OnSunStateChange(const core::BaseEvent& evt) {
  if (Scene* s = scene.Get()) s->ChangeSunState(evt.Parameters().AsBool());
}

void SceneController::OnRemoveItem(const core::BaseEvent& evt) {
  // Passing true takes the item's children with it and clears its creation links.
  if (Scene* s = scene.Get()) s->RemoveItemByIndex(evt.Parameters().AsUInt(), true);
}

void SceneController::OnCanTouchScene(const core::BaseEvent& evt) {
  if (Scene* s = scene.Get()) s->canTouch = evt.Parameters().AsBool();
}

void SceneController::OnCanTouchUI(const core::BaseEvent& evt) {
  // Inverted: the mask is what blocks the interface, so "can touch" switches it off. Without a
  // game view the event is dropped.
  if (gameView) gameView->SetMaskActive(!evt.Parameters().AsBool());
}

void SceneController::OnSaveDataFailed(const core::BaseEvent& evt) {
  // The box may still show a text set by ShowMessage, so the layout's own has to be put back after
  // opening.
  OCMessageView(true);
  // The layout's own text tells of the failed save.
  if (messageView) messageView->UseLayoutText();
}

}  // namespace scene
