#pragma once
// A stand-in boot scene until the game's own content exists. It shows:
//   - sprites of the generated test sheet standing in a z order (nearer ones on top),
//     gently bobbing;
//   - a star that a finger (or the mouse) picks up, drags and drops; it turns green while
//     it overlaps another sprite, and picking it up plays "pop";
//   - a button in the top-right corner that counts its clicks on its label;
//   - a tap on the scene (down and up without dragging the star) plays "tap" and shows a
//     pooled particle burst there, which goes back to its pool a second later;
//   - a ring under a finger held on the scene.
// A touch that begins over the button does not reach the scene. The scene also records
// focus losses and the last frame in the preferences ("demo.focusLost", "demo.lastFrame"),
// which the shell's smoke test reads back.
namespace engine {

class Engine;

namespace demo {

// Names of the parts that tests and scripts look for.
inline constexpr const char* kDraggableName = "Star";
inline constexpr const char* kButtonName = "BtnHello";
inline constexpr const char* kBurstPool = "StreamingAssets/assets/test/burst";

// Registers the demo scene as build index 0.
void RegisterScenes(Engine& engine);
// Builds the demo scene into the running scene; false (logged) when the test sheet's
// sprites are missing.
bool BuildScene();

}  // namespace demo
}  // namespace engine
