#pragma once
// The application shell: reads the command line, opens the window (or the headless
// target), loads build index 0 and runs frames until quit, a window close or --frames.
//
// On the way out the quit hooks run, the preferences are saved and the engine shuts down.
// Focus changes of the window (or of the script) reach Engine::SendApplicationFocus, and the
// preferences are saved on focus loss. F11 and Alt+Enter switch fullscreen.
//
// Exit status: 0 after a clean run, 2 for bad options or a bad script file (with a message on
// stderr), 1 when start-up fails or a screenshot could not be written.
#include <functional>
#include <string>

namespace engine {

class Engine;

struct AppConfig {
  std::string title = "School Play";
  // Registers the game's scenes; build index 0 is loaded first.
  std::function<void(Engine&)> registerScenes;
};

class App {
 public:
  static int Run(int argc, const char* const* argv, const AppConfig& config);

  // What the shell does when the window gains or loses focus: on a loss, fingers and keys
  // still down are cancelled (their releases would never arrive), the components hear of it
  // (Engine::SendApplicationFocus), then the preferences are saved. Nothing when the focus
  // does not change.
  static void ChangeFocus(Engine& engine, bool focused);
};

}  // namespace engine
