#pragma once
// The service layer's demonstration scenes, which the game never loads: the menu scene
// "Demo_Test" with its menu and selection forms, and the event demo "Demo_Event". Scenes are
// switched by name; a scene that is not registered ("Demo_Ad", "Demo_Setting") is logged and
// nothing changes.
#include <string>

namespace engine {
class Engine;
}

namespace platform {

// Registers "Demo_Test" and "Demo_Event" on the engine (outside the game's build indexes).
void RegisterDemoScenes(engine::Engine& engine);
// Loads a scene by name; an unknown name is logged.
void LoadDemoScene(const std::string& sceneName);
// Logs "退出游戏" and quits through the advert component.
void QuitDemo();

}  // namespace platform
