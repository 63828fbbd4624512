// The game's entry point: the boot scene with the service hub (build index 0) hands over to
// the game scene (build index 1), where the game's entry object starts.
#include "core/Client.h"
#include "engine/App.h"
#include "items/catalogue/ItemScriptTypeTable.h"
#include "platform/boot/BootScenes.h"
#include "scene/SceneController.h"
#include "scene/SceneModel.h"

int main(int argc, char** argv) {
  engine::AppConfig config;
  config.title = "School Play";
  config.registerScenes = [](engine::Engine& e) {
    platform::RegisterBootScenes(e, [] {
      scene::SceneModel::InstallConfigParser();
      catalogue::ItemScriptTypeTable::Install();
      scene::SceneController::InstallInGameScene();
      return core::BuildBootScene();
    });
  };
  return engine::App::Run(argc, argv, config);
}
