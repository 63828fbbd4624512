/*
 * Registers the service layer's component types, builds the service hub and ties the two boot
 * scenes to their builders. The builder of scene 0 calls CreateServiceHub, which prefers a prefab
 * and otherwise puts the hub together in code; both ways end with the same name and persistence.
 * The builder of scene 1 places a marker node and then runs the set-up passed in, turning an
 * exception into a logged error and a false result.
 */
#include "platform/boot/BootScenes.h"

#include <exception>
#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Reflect.h"
#include "engine/Resources.h"
#include "platform/ad/APKManager.h"
#include "platform/ad/AdComponent.h"
#include "platform/ad/BtnNGUI.h"
#include "platform/ad/GameScene.h"
#include "platform/ad/MainButtonPanel.h"
#include "platform/ad/NGUIBtnBlackAD.h"
#include "platform/ad/TreasureBox.h"
#include "platform/ad/TreasureBoxManager.h"
#include "platform/ad/NativeMsgReceiver.h"
#include "platform/antiaddiction/AntiaddictionComponent.h"
#include "platform/antiaddiction/VerifiedPanel.h"
#include "platform/base/BaseComponent.h"
#include "platform/base/EventComponent.h"
#include "platform/base/GameEntry.h"
#include "platform/localization/LocalizationComponent.h"
#include "platform/setting/SettingComponent.h"

namespace platform {

namespace {
constexpr const char* kHubAsset = "StreamingAssets/ui/gameframework";
constexpr const char* kHubName = "Game Framework";
}  // namespace

void RegisterPlatformTypes() {
  engine::TypeRegistry::Register<ComponentBase>();
  engine::TypeRegistry::Register<GameEntry>();
  engine::TypeRegistry::Register<BaseComponent>();
  engine::TypeRegistry::Register<EventComponent>();
  engine::TypeRegistry::Register<SettingComponent>();
  engine::TypeRegistry::Register<LocalizationComponent>();
  engine::TypeRegistry::Register<AdComponent>();
  engine::TypeRegistry::Register<AntiaddictionComponent>();
  engine::TypeRegistry::Register<VerifiedPanel>();
  engine::TypeRegistry::Register<NativeMsgReceiver>();
  engine::TypeRegistry::Register<APKManager>();
  engine::TypeRegistry::Register<GameScene>();
  engine::TypeRegistry::Register<MainButtonPanel>();
  engine::TypeRegistry::Register<BtnNGUI>();
  engine::TypeRegistry::Register<NGUIBtnBlackAD>();
  engine::TypeRegistry::Register<TreasureBox>();
  engine::TypeRegistry::Register<TreasureBoxManager>();
}

engine::Node* CreateServiceHub() {
  // Repeated here because this function can be called without RegisterBootScenes, and the types
  // must be known before a prefab that uses them is loaded.
  RegisterPlatformTypes();
  engine::Node* hub = nullptr;
  if (std::shared_ptr<engine::Prefab> prefab = engine::Resources::Load<engine::Prefab>(kHubAsset)) {
    hub = prefab->Instantiate(nullptr, false);
  }
  // Covers both a prefab that did not load and an Instantiate that returned null.
  if (!hub) {
    engine::Log::Error("Service hub: %s is missing; a hub without its screens is built", kHubAsset);
    hub = engine::Node::Create(kHubName);
    // Inactive while the components are added, so that none wakes before its neighbours exist;
    // SetActive(true) below then wakes the complete set.
    hub->SetActive(false);
    hub->AddComponent<BaseComponent>();
    hub->AddComponent<EventComponent>();
    hub->AddComponent<SettingComponent>();
    hub->AddComponent<LocalizationComponent>();
    hub->AddComponent<AdComponent>();
    hub->AddComponent<AntiaddictionComponent>();
    hub->AddComponent<GameEntry>();
    hub->SetActive(true);
  }
  hub->SetName(kHubName);
  hub->SetDontDestroyOnLoad(true);
  return hub;
}

void RegisterBootScenes(engine::Engine& engine, std::function<bool()> gameSceneSetup) {
  RegisterPlatformTypes();
  engine.RegisterScene(0, "Launcher", [] { return CreateServiceHub() != nullptr; });
  // The closure keeps the set-up, so a second load of the scene can run it again.
  engine.RegisterScene(1, "Game", [setup = std::move(gameSceneSetup)]() -> bool {
    engine::Node* marker = engine::Node::Create("GameScene");
    marker->AddComponent<GameScene>();
    // An empty set-up counts as success and leaves a scene with just the marker.
    if (!setup) return true;
    try {
      return setup();
    } catch (const std::exception& e) {
      engine::Log::Error("Game scene set-up failed: %s", e.what());
    } catch (...) {
      engine::Log::Error("Game scene set-up failed");
    }
    // Reached only after a caught exception; the marker node stays in place.
    return false;
  });
}

}  // namespace platform
