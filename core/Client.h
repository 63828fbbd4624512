#pragma once
// The entry object: the one behaviour the game starts on. It runs the start-up chain
// (resolution, crash log, sleep timeout, the managers, the language, the common assets, the
// configuration tables, the scene controller), then drives every frame: it forwards the
// frame to the scene controller, starts queued resource loaders within the loader budget
// and now and then drops unused assets. Every routine of the game (loaders, managers,
// screens) runs on it:
//
//   engine::StartRoutine(core::Client::GetInstance(), MyRoutine(...));
//
// It saves the game through the scene controller when the application loses focus.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "core/Trackable.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Engine;
}

namespace core {

class AssetBundleManager;
class AudioManager;
class CameraManager;
class DepthManager;
class EffectManager;
class GamePoolManager;
class LightManager;
class ResourceLoader;
class UIManager;

// What the entry object forwards to the scene controller once it exists.
class ISceneController {
 public:
  virtual ~ISceneController() = default;
  virtual void Update() {}
  virtual void LateUpdate() {}
  // Every finger's drag or press ends as a release.
  virtual void ReleaseAllTouch() {}
  virtual void SaveSceneArchive() {}
};

class Client : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(Client, engine::Behaviour)

 public:
  // Resource loads in flight at once, and on iOS.
  static constexpr int32_t MAX_LOADING_RES_NUM = 12;
  static constexpr int32_t MAX_LOADING_RES_NUM_IOS = 10;
  // Unused assets are dropped every this many frames (frame 0 included).
  static constexpr int32_t GC_FRAME_INTERVAL = 3000;
  static constexpr int32_t SLEEP_TIMEOUT_SECONDS = 300;
  // The Android resolution cap.
  static constexpr int32_t MAX_WIDTH = 1280;
  static constexpr int32_t MAX_HEIGHT = 720;
  // The node that shows a start-up failure.
  static inline const std::string STARTUP_ERROR_NODE = "StartupError";

  // The one entry object; reads null before it exists and once it is destroyed.
  static inline engine::Ref<Client> Instance;
  static Client* GetInstance() { return Instance.Get(); }

  // Makes the scene controller once the configuration tables are parsed. Until one is set
  // the game stops after start-up with nothing to forward to.
  using SceneControllerFactory = std::function<std::unique_ptr<ISceneController>()>;
  static void SetSceneControllerFactory(SceneControllerFactory factory);

  // The Android cap: a screen wider than 1280 and higher than 720 shrinks so that its
  // shorter side fits, in single precision. False when the size stays.
  static bool CapResolution(int32_t width, int32_t height, int32_t& newWidth, int32_t& newHeight);

  Client();
  ~Client() override;

  // Queues a loader; the frame loop starts it when the budget allows.
  void AddResourceLoaderLoader(std::shared_ptr<ResourceLoader> loader);

  // ---- the start-up chain ----
  void Init();
  void InitResolution();
  void InitController();
  void OnABManagerInit(const BaseEvent& evt);
  // Acts on the final "game.parse_config" only (its first parameter, all tables parsed).
  void OnParseConfig(const BaseEvent& evt);
  // "load.load_error" of the configuration manager: start-up cannot go on.
  void OnParseConfigError(const BaseEvent& evt);
  // Stops start-up: the message goes to the engine log and onto the screen (a canvas on the
  // node STARTUP_ERROR_NODE). Managers call it when start-up cannot go on.
  void ShowStartupError(const std::string& message);

  // ---- engine hooks ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

  // The start-up chain runs on the first frame; tests that only want a routine host and
  // loader queue turn it off before that frame.
  bool runStartup = true;

  WeakRef<AssetBundleManager> abManager;
  WeakRef<AudioManager> audioManager;
  WeakRef<UIManager> uiManager;
  WeakRef<EffectManager> effectManager;
  WeakRef<CameraManager> cameraManager;
  WeakRef<GamePoolManager> poolManager;
  WeakRef<DepthManager> depthManager;
  WeakRef<LightManager> lightManager;
  // Loaders waiting to start, oldest first.
  std::vector<std::shared_ptr<ResourceLoader>> loaders;
  // Null until the configuration tables are parsed.
  std::unique_ptr<ISceneController> sceneClr;
  // True once start-up has stopped on an error.
  bool startupFailed = false;

 private:
  void StartQueuedLoaders();
  bool initDone = false;
  bool installedCrashLog = false;
};

// The boot scene, build index 0: reads the asset index and puts the entry object on a root
// node "Client" that survives scene loads. In main.cpp:
//   config.registerScenes = [](engine::Engine& e) { core::RegisterBootScene(e); };
void RegisterBootScene(engine::Engine& engine);
// Builds the boot scene into the running scene; false (logged) when the asset index is
// missing or invalid (the entry object still starts, and its loads report errors).
bool BuildBootScene();

}  // namespace core
