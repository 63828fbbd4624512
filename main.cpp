// The game's entry point: the application shell with the game's scenes.
#include "engine/App.h"
#include "engine/DemoScene.h"

int main(int argc, char** argv) {
  engine::AppConfig config;
  config.title = "School Play";
  // The demo stands in as build index 0 until the game's own scenes exist.
  config.registerScenes = [](engine::Engine& e) { engine::demo::RegisterScenes(e); };
  return engine::App::Run(argc, argv, config);
}
