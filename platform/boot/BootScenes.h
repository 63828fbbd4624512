#pragma once
// The boot scene (build index 0) with the service hub "Game Framework", and the game scene
// (build index 1) that the hub hands over to.
#include <functional>

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace platform {

// Registers the service layer's component types for prefabs; safe to call again.
void RegisterPlatformTypes();

// The hub from "StreamingAssets/ui/gameframework", or one built in code when the asset is
// missing. A scene root that survives scene loads.
engine::Node* CreateServiceHub();

// Scene 0 creates the hub; scene 1 places the GameScene marker, then runs gameSceneSetup
// (the game's own start, e.g. its Client), whose result is the scene's.
void RegisterBootScenes(engine::Engine& engine, std::function<bool()> gameSceneSetup);

}  // namespace platform
