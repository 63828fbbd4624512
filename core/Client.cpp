/*
 * Carries the game from start-up to shutdown as a chain of events. Start runs Init, which fetches
 * the managers and starts the bundle manager; its completion event starts the configuration parse,
 * and the final parse event leads to the scene controller. Handlers are unbound as their step is
 * done, and a failed step ends in an on-screen message. From then on the frame hooks forward to
 * the controller, and Update also starts queued loaders within a limit. BuildBootScene makes the
 * node that carries all this.
 */
#include "core/Client.h"

#include <cmath>
#include <exception>

#include "core/AB2Resources.h"
#include "core/AssetBundleManager.h"
#include "core/AudioManager.h"
#include "core/CameraManager.h"
#include "core/ClientConfig.h"
#include "core/ConfigManager.h"
#include "core/CoreBehaviourTypes.h"
#include "core/CoreTypes.h"
#include "core/DepthManager.h"
#include "core/EffectManager.h"
#include "core/GameEvent.h"
#include "core/GamePoolManager.h"
#include "core/LightManager.h"
#include "core/ResourceLoader.h"
#include "core/Singleton.h"
#include "core/TextConst.h"
#include "core/UIManager.h"
#include "engine/Application.h"
#include "engine/CrashLog.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"

namespace core {

namespace {

// 16 / 9 in single precision.
constexpr float kWideRatio = 1.7777778f;
// The light level the scene is left at when the entry object goes.
constexpr float kLightOnDestroy = 0.5f;

// Created on first use and never deleted, so it can be used during static initialisation and is
// still there during static destruction.
Client::SceneControllerFactory& ControllerFactory() {
  static Client::SceneControllerFactory* factory = new Client::SceneControllerFactory();
  return *factory;
}

// A function rather than a stored pointer, so the instance is looked up whenever a host is needed.
engine::Component* RoutineHost() { return Client::GetInstance(); }

// Logs whatever fn throws and carries on, so one failing step does not take the rest of the frame
// or the teardown with it.
template <class F>
void Guarded(const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::Error("entry object: %s failed: %s", what, e.what());
  } catch (...) {
    engine::Log::Error("entry object: %s failed", what);
  }
}

}  // namespace

// InitController reads the factory once parsing has finished, so it has to be registered before
// then.
void Client::SetSceneControllerFactory(SceneControllerFactory factory) { ControllerFactory() = std::move(factory); }

// Both sides must exceed their limits; one oversized side alone leaves the size as it is and
// returns false. The aspect is kept up to rounding: a screen twice as wide as high becomes 2 ×
// MAX_HEIGHT by MAX_HEIGHT, so the width may stay above MAX_WIDTH.
bool Client::CapResolution(int32_t width, int32_t height, int32_t& newWidth, int32_t& newHeight) {
  newWidth = width;
  newHeight = height;
  if (width <= MAX_WIDTH || height <= MAX_HEIGHT) return false;
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  if (ratio > kWideRatio) {
    const float scaled = ratio * static_cast<float>(MAX_HEIGHT);
    newWidth = static_cast<int32_t>(std::ceil(scaled));
    newHeight = MAX_HEIGHT;
  } else if (ratio < kWideRatio) {
    const float scaled = static_cast<float>(MAX_WIDTH) / ratio;
    newWidth = MAX_WIDTH;
    newHeight = static_cast<int32_t>(std::floor(scaled));
  } else {
    newWidth = MAX_WIDTH;
    newHeight = MAX_HEIGHT;
  }
  return true;
}

Client::Client() = default;
Client::~Client() = default;

void Client::AddResourceLoaderLoader(std::shared_ptr<ResourceLoader> loader) {
  if (loader) loaders.push_back(std::move(loader));
}

// ---- the start-up chain ----

void Client::Init() {
  // Set before any work, so Start does not repeat a start-up that failed halfway.
  initDone = true;
  try {
    InitResolution();
    if (!engine::CrashLog::IsInstalled()) {
      // Remembers whether this object did the installing, so OnDestroy leaves a log installed by
      // others in place.
      installedCrashLog = engine::CrashLog::Install(engine::Application::GetPersistentDataPath());
    }
    engine::Screen::SetSleepTimeout(SLEEP_TIMEOUT_SECONDS);

    audioManager = &AudioManager::Instance();
    uiManager = &UIManager::Instance();
    effectManager = &EffectManager::Instance();
    abManager = &AssetBundleManager::Instance();
    cameraManager = &CameraManager::Instance();
    poolManager = &GamePoolManager::Instance();
    depthManager = &DepthManager::Instance();
    lightManager = &LightManager::Instance();

    TextConst::InitLanguage();

    // Bound before Init, so a completion fired from inside Init is not missed.
    abManager->Bind(LoadEvent::LOAD_COMPLETE, MakeHandler(this, &Client::OnABManagerInit));
    abManager->Init();
  } catch (const std::exception& e) {
    ShowStartupError(std::string("start-up failed: ") + e.what());
  }
}

void Client::InitResolution() {
  if (ClientConfig::PLATFORM != PlatformType::Android) return;
  int32_t width = 0;
  int32_t height = 0;
  if (CapResolution(engine::Screen::GetWidth(), engine::Screen::GetHeight(), width, height)) {
    engine::Screen::SetResolution(width, height, true);
  }
}

void Client::OnABManagerInit(const BaseEvent& evt) {
  if (AssetBundleManager* manager = abManager.Get()) {
    // Removed first, so a later load completion does not start the configuration a second time.
    manager->UnBind(LoadEvent::LOAD_COMPLETE, MakeHandler(this, &Client::OnABManagerInit));
  }
  ConfigManager& config = ConfigManager::Instance();
  // Both outcomes are bound before Init, and whichever settles the parse removes both handlers.
  config.Bind(GameEvent::PARSE_CONFIG, MakeHandler(this, &Client::OnParseConfig));
  config.Bind(ConfigManager::PARSE_CONFIG_FAILED, MakeHandler(this, &Client::OnParseConfigError));
  config.Init();
}

void Client::OnParseConfig(const BaseEvent& evt) {
  // Progress events come between batches; only the last one says that all are parsed.
  if (!evt.Parameters().At(0).AsBool()) return;
  if (ConfigManager* config = ConfigManager::TryInstance()) {
    config->UnBind(GameEvent::PARSE_CONFIG, MakeHandler(this, &Client::OnParseConfig));
    config->UnBind(ConfigManager::PARSE_CONFIG_FAILED, MakeHandler(this, &Client::OnParseConfigError));
  }
  InitController();
}

void Client::OnParseConfigError(const BaseEvent& evt) {
  if (ConfigManager* config = ConfigManager::TryInstance()) {
    config->UnBind(GameEvent::PARSE_CONFIG, MakeHandler(this, &Client::OnParseConfig));
    config->UnBind(ConfigManager::PARSE_CONFIG_FAILED, MakeHandler(this, &Client::OnParseConfigError));
  }
  const std::string& reason = evt.Parameters().AsText();
  ShowStartupError("The game configuration could not be loaded.\n" + (reason.empty() ? std::string("?") : reason));
}

void Client::InitController() {
  // An existing controller is kept, so a repeated call changes nothing.
  if (sceneClr) return;
  const SceneControllerFactory& factory = ControllerFactory();
  // Having no factory is only logged, while one that throws or returns null is shown as an error.
  if (!factory) {
    engine::Log::Info("entry object: start-up done; no scene controller is registered yet");
    return;
  }
  Guarded("creating the scene controller", [&] { sceneClr = factory(); });
  if (!sceneClr) ShowStartupError("The scene controller could not be created.");
}

// Builds its screen in code, so it does not depend on the bundles or the configuration, which may
// be what failed. A later error finds the node by name and replaces the text; the log keeps both
// messages.
void Client::ShowStartupError(const std::string& message) {
  startupFailed = true;
  engine::Log::Error("start-up stopped: %s", engine::detail::Printable(message).c_str());

  engine::Node* root = engine::Node::FindInScene(STARTUP_ERROR_NODE);
  engine::ui::Text* text = nullptr;
  if (root) {
    text = root->GetComponentInChildren<engine::ui::Text>(true);
  } else {
    root = engine::Node::Create(STARTUP_ERROR_NODE);
    root->SetDontDestroyOnLoad(true);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({static_cast<float>(MAX_WIDTH), static_cast<float>(MAX_HEIGHT)});
    canvas->SetMatchWidthOrHeight(1.0f);
    // Drawn over everything else.
    canvas->SetSortingOrder(32767);

    engine::Node* back = engine::Node::Create("Background", root);
    auto* backRect = back->AddComponent<engine::RectTransform>();
    // Corner anchors with no extra size stretch the background over the whole canvas.
    backRect->SetAnchorMin({0.0f, 0.0f});
    backRect->SetAnchorMax({1.0f, 1.0f});
    backRect->SetSizeDelta({0.0f, 0.0f});
    auto* image = back->AddComponent<engine::ui::Image>();
    image->SetColor(engine::Color(0.1f, 0.12f, 0.16f, 1.0f));

    engine::Node* label = engine::Node::Create("Message", root);
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->SetAnchorMin({0.1f, 0.1f});
    labelRect->SetAnchorMax({0.9f, 0.9f});
    labelRect->SetSizeDelta({0.0f, 0.0f});
    text = label->AddComponent<engine::ui::Text>();
    text->SetFontSize(32);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color::White());
  }
  if (text) text->SetText(message);
}

// ---- engine hooks ----

void Client::Awake() {
  if (Client* other = Instance.Get(); other && other != this) {
    engine::Log::Warning("entry object: a second one was created; the new one takes over");
  }
  Instance = this;
  ConfigManager::SetRoutineHostSource(&RoutineHost);
}

void Client::Start() {
  // With runStartup off the object comes up without the chain.
  if (runStartup && !initDone) Init();
}

void Client::Update() {
  if (engine::Time::GetFrameCount() % GC_FRAME_INTERVAL == 0) {
    Guarded("dropping unused assets", [] { engine::Resources::UnloadUnusedAssets(); });
  }
  // Guarded on its own, so a throwing controller does not keep the loaders below from starting.
  if (sceneClr) Guarded("the scene controller's update", [this] { sceneClr->Update(); });
  StartQueuedLoaders();
}

void Client::LateUpdate() {
  if (sceneClr) Guarded("the scene controller's late update", [this] { sceneClr->LateUpdate(); });
}

void Client::OnApplicationFocus(bool hasFocus) {
  if (hasFocus || !sceneClr) return;
  Guarded("releasing the touches", [this] { sceneClr->ReleaseAllTouch(); });
  // Tested again because releasing the touches runs controller code, after which the controller
  // may be gone.
  if (sceneClr) Guarded("saving the scene", [this] { sceneClr->SaveSceneArchive(); });
}

void Client::OnDestroy() {
  if (LightManager* light = lightManager.Get()) Guarded("resetting the light", [light] { light->SetSceneLight(kLightOnDestroy); });
  if (installedCrashLog) {
    engine::CrashLog::Uninstall();
    installedCrashLog = false;
  }
  // After a takeover Instance names the newer object, which the old one must not clear.
  if (Instance.Get() == this) Instance = nullptr;
}

void Client::StartQueuedLoaders() {
  if (loaders.empty()) return;
  const int32_t limit = ClientConfig::PLATFORM == PlatformType::IOS ? MAX_LOADING_RES_NUM_IOS : MAX_LOADING_RES_NUM;
  // Fixed before the pass: starting a loader raises the count at once.
  const int32_t budget = limit - AssetBundleManager::Instance().loadingResNum;
  // With a limit of 5 and 3 already loading the budget is 2: the two oldest loaders start and the
  // others wait for a later frame.
  if (budget < 1) return;
  for (size_t i = 0; i < loaders.size() && i < static_cast<size_t>(budget); ++i) {
    // Moved out before the call and reached by index, because BeginLoad may queue further loaders
    // and so reallocate the vector. The local pointer keeps the loader alive meanwhile.
    std::shared_ptr<ResourceLoader> loader = std::move(loaders[i]);
    loaders[i] = nullptr;
    if (loader) Guarded("starting a loader", [&loader] { loader->BeginLoad(); });
  }
  // Emptied slots go after the loop, since erasing inside it would shift the indexes. A loader
  // that threw is dropped too and not retried.
  std::erase_if(loaders, [](const std::shared_ptr<ResourceLoader>& l) { return !l; });
}

// ---- the boot scene ----

bool BuildBootScene() {
  // Registration comes first, so the types are known before the entry component is added.
  RegisterCoreTypes();
  RegisterCoreBehaviourTypes();
  // A failed index does not stop the build: the entry node is still made, and the caller gets the
  // result.
  const bool indexed = AB2Resources::Init();
  engine::Node* root = engine::Node::Create("Client");
  root->SetDontDestroyOnLoad(true);
  root->AddComponent<Client>();
  return indexed;
}

void RegisterBootScene(engine::Engine& engine) {
  engine.RegisterScene(0, "Boot", [] { return BuildBootScene(); });
}

namespace {

// Runs during static initialisation. The hook drops the factory on a singleton reset, so the next
// start-up needs a new registration.
[[maybe_unused]] const bool resetHookAdded = [] {
  SingletonRegistry::AddResetHook([] { ControllerFactory() = nullptr; });
  return true;
}();

}  // namespace

}  // namespace core
