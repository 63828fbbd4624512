#pragma once
// The whole game in the benchmark's process, as the shell runs it headless on the test
// clock: the boot scene, the game scene and the built content, a fresh data folder per run.
// Fingers are injected as a script would (top-left pixels of the 1280 x 720 target).
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/AB2Resources.h"
#include "core/Client.h"
#include "core/Singleton.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "items/catalogue/ItemScriptTypeTable.h"
#include "platform/boot/BootScenes.h"
#include "scene/SceneController.h"
#include "scene/SceneModel.h"

namespace gamebench {

constexpr int32_t WIDTH = 1280;
constexpr int32_t HEIGHT = 720;
// The title screen's start button and the first place on the map.
constexpr float START_X = 640.0f, START_Y = 610.0f;
constexpr float PLACE_X = 640.0f, PLACE_Y = 320.0f;
// Far more frames than any screen change takes; a run that needs more has failed.
constexpr int32_t FRAME_LIMIT = 3000;

class GameRun {
 public:
  // prepare runs on the empty data folder before the game starts (an archive to load).
  explicit GameRun(const std::function<void(const std::filesystem::path&)>& prepare = {}) {
    static int32_t serial = 0;
    folder = std::filesystem::temp_directory_path() /
             ("sp-game-bench-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(folder);
    if (prepare) prepare(folder);
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    core::SingletonRegistry::ResetAll();
    engine::EngineOptions options;
    options.headless = true;
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.seed = 1;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.dataDir = folder.string();
    options.contentDir = SP_DEFAULT_CONTENT_DIR;
    eng = std::make_unique<engine::Engine>(options);
    engine::GraphicsSystem& graphics = eng->GetSystem<engine::GraphicsSystem>();
    ok = graphics.InitHeadless(WIDTH, HEIGHT);
    engine::Screen::NotifySize(WIDTH, HEIGHT, false);
    platform::RegisterBootScenes(*eng, [] {
      scene::SceneModel::InstallConfigParser();
      catalogue::ItemScriptTypeTable::Install();
      scene::SceneController::InstallInGameScene();
      return core::BuildBootScene();
    });
    ok = ok && eng->LoadScene(0);
  }
  ~GameRun() {
    eng.reset();
    core::SingletonRegistry::ResetAll();
    core::AB2Resources::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  void Frame() { eng->RunFrame(); }

  // Runs frames until the screen's root is shown with no curtain over it; false when the
  // frame limit passes first.
  bool RunUntilShown(const std::string& viewName) {
    for (int32_t i = 0; i < FRAME_LIMIT; ++i) {
      if (IsShown(viewName)) return true;
      Frame();
    }
    return false;
  }

  static bool IsShown(const std::string& viewName) {
    const engine::Node* view = engine::Node::FindInScene(viewName);
    const engine::Node* curtain = engine::Node::FindInScene("LoadingView");
    return view && view->IsActiveInHierarchy() && !(curtain && curtain->IsActiveInHierarchy());
  }

  // A finger down and, two frames later, up at the same place.
  void Tap(float x, float y) {
    Input().QueueTouch(engine::RawTouchKind::Down, 0, x, y);
    Frame();
    Frame();
    Input().QueueTouch(engine::RawTouchKind::Up, 0, x, y);
    Frame();
  }

  engine::InputSystem& Input() { return eng->GetSystem<engine::InputSystem>(); }

  bool ok = false;
  std::unique_ptr<engine::Engine> eng;
  std::filesystem::path folder;
};

}  // namespace gamebench
