// The engine's demo as an application of its own: the end-to-end runs of the shell use it,
// so they do not depend on the game's scenes.
#include "engine/App.h"
#include "engine/DemoScene.h"

int main(int argc, char** argv) {
  engine::AppConfig config;
  config.title = "Engine Demo";
  config.registerScenes = [](engine::Engine& e) { engine::demo::RegisterScenes(e); };
  return engine::App::Run(argc, argv, config);
}
