/*
 * Turns a command line into one run of the engine and an exit status. App::Run settles the
 * options, input script, folders and log, then passes an EngineOptions to a Shell, whose Run keeps
 * the Engine on its stack and drives it frame by frame. Window events, script events and the
 * signal flag meet in a few Shell methods that set quit and closed, which the loop tests before it
 * starts a frame. Shell holds references and raw pointers, so the options, script and config must
 * outlive it.
 */
#include "engine/App.h"

#include <SDL.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/CrashLog.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace engine {
namespace {

// A variable that is set but empty counts as unset.
bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Without a display server SDL falls back to a driver that shows nothing; a driver chosen on
// purpose (SDL_VIDEODRIVER) is the player's call.
bool NoDisplay() { return !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY") && !EnvSet("SDL_VIDEODRIVER"); }

constexpr const char* kLogFileName = "engine.log";
// Frame period of an unfocused window that should not run in the background.
constexpr std::chrono::milliseconds kBackgroundFrame(100);

// Written by the signal handler and polled once per pass of the frame loop. The type is one that a
// handler may portably write.
volatile sig_atomic_t stopSignal = 0;

void OnStopSignal(int) { stopSignal = 1; }

// Ctrl+C and SIGTERM end the run the clean way: quit hooks, preferences, exit 0.
class StopSignals {
 public:
  // Clears a flag left by an earlier run before the handlers go in; clearing it afterwards could
  // lose a signal that had just arrived. The old handlers are kept for the destructor to put back.
  StopSignals() {
    stopSignal = 0;
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, &oldInt);
    sigaction(SIGTERM, &sa, &oldTerm);
  }
  ~StopSignals() {
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
  }

 private:
  struct sigaction oldInt {};
  struct sigaction oldTerm {};
};

// Two 32-bit draws fill the high and low halves, and the clock is mixed in so that runs still
// differ where random_device yields a fixed sequence.
uint64_t ClockSeed() {
  std::random_device device;
  uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  return seed ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::string ProgramName(int argc, const char* const* argv) {
  if (argc < 1 || !argv || !argv[0] || !argv[0][0]) return "schoolplay";
  return std::filesystem::path(argv[0]).filename().string();
}

class Shell {
 public:
  Shell(const CommandLineOptions& options, InputScript& script, const AppConfig& config)
      : options(options), script(script), config(config) {}

  int Run(const EngineOptions& engineOptions);

 private:
  bool StartTarget();
  void PumpWindowEvents();
  void OnWindowEvent(const SDL_Event& ev);
  void OnScriptEvent(const ScriptEvent& e);
  void ChangeFocus(bool focused);
  void Close();
  void RefreshSize();
  bool TakeScreenshots(int32_t frame);
  void Pace();

  const CommandLineOptions& options;
  InputScript& script;
  const AppConfig& config;
  Engine* engine = nullptr;
  GraphicsSystem* graphics = nullptr;
  InputSystem* input = nullptr;
  // Stays 0 in a headless run, which tells RefreshSize that there is no window to measure.
  uint32_t windowId = 0;
  bool quit = false;
  // The player ended the run (window closed, SDL_QUIT, a stop signal): the game gets the
  // focus loss first, as when the window goes to the background, so it saves what it has.
  bool closed = false;
  bool paused = false;
  // The moment the next frame is due; Pace moves it on by one period per frame.
  std::chrono::steady_clock::time_point nextFrame;
};

bool Shell::StartTarget() {
  if (options.headless) {
    if (!graphics->InitHeadless(options.width, options.height)) return false;
  } else {
    // Long compositions (a Chinese name) arrive whole rather than cut at 32 bytes.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (!graphics->InitWindow(config.title, options.width, options.height, true)) return false;
    windowId = graphics->GetWindowId();
    // SDL turns text input on by itself; it stays off until a text field asks for it.
    if (!Input::IsTextInputActive()) SDL_StopTextInput();
  }
  // Runs inside Screen::SetResolution and Screen::SetFullScreen. The final RefreshSize replaces
  // the size that was asked for with the one the target really got.
  Screen::SetResolutionHandler([this](int32_t w, int32_t h, bool fullscreen) {
    if (graphics->IsFullscreen() != fullscreen) graphics->SetFullscreen(fullscreen);
    // Leaving fullscreen brings the window's own size back; only an asked size resizes.
    if (!fullscreen && w > 0 && h > 0) graphics->Resize(w, h);
    RefreshSize();
  });
  RefreshSize();
  // Applies the stored sleep setting now that the video subsystem may be up.
  Screen::SetSleepTimeout(Screen::GetSleepTimeout());
  return true;
}

// Drawing size and window size are read separately because they can differ on a high-density
// display: Screen gets pixels, while the input system gets the window's own units.
void Shell::RefreshSize() {
  PixelSize size = graphics->GetTargetSize();
  Screen::NotifySize(size.width, size.height, graphics->IsFullscreen());
  if (windowId != 0) {
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(w, &ww, &wh);
      input->SetWindowSize(ww, wh);
    }
  }
}

void Shell::ChangeFocus(bool focused) { App::ChangeFocus(*engine, focused); }

void Shell::Close() {
  quit = true;
  closed = true;
}

void Shell::OnWindowEvent(const SDL_Event& ev) {
  if (ev.window.windowID != windowId) return;
  switch (ev.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: ChangeFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: ChangeFocus(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshSize(); break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The flag pairs each pause with one resume: a window shown at start-up sends no resume, and
      // a restore followed by a show sends just one.
      if (!paused) {
        paused = true;
        engine->SendApplicationPause(true);
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      if (paused) {
        paused = false;
        engine->SendApplicationPause(false);
      }
      break;
    case SDL_WINDOWEVENT_CLOSE: Close(); break;
    default: break;
  }
}

void Shell::PumpWindowEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: Close(); break;
      case SDL_WINDOWEVENT: OnWindowEvent(ev); break;
      case SDL_KEYDOWN: {
        const SDL_Keycode sym = ev.key.keysym.sym;
        const bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
        // Key repeats are skipped, or holding the key would keep flipping the mode. The key press
        // still goes on to the input system below.
        if (!ev.key.repeat && (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))) {
          Screen::SetFullScreen(!graphics->IsFullscreen());
        }
        input->HandleSdlEvent(&ev);
        break;
      }
      default: input->HandleSdlEvent(&ev); break;
    }
    // SDL allocates the text of this event and leaves it to the receiver to free, so this waits
    // until the input system has handled the event.
    if (ev.type == SDL_TEXTEDITING_EXT && ev.editExt.text) SDL_free(ev.editExt.text);
  }
}

void Shell::OnScriptEvent(const ScriptEvent& e) {
  switch (e.kind) {
    case ScriptEventKind::FocusLost: ChangeFocus(false); break;
    case ScriptEventKind::FocusGained: ChangeFocus(true); break;
    // Unlike Close, this leaves closed unset, so a scripted quit ends the run without a focus loss
    // first.
    case ScriptEventKind::Quit: quit = true; break;
    case ScriptEventKind::Close: Close(); break;
    default: break;
  }
}

// Saves each screenshot asked for this frame. A failed one is reported and the rest are still
// tried.
bool Shell::TakeScreenshots(int32_t frame) {
  bool ok = true;
  for (const ScreenshotRequest& shot : options.screenshots) {
    if (shot.frame != frame) continue;
    if (!graphics->SaveScreenshot(shot.path)) {
      std::fprintf(stderr, "cannot write the screenshot %s (frame %d)\n", shot.path.c_str(), frame);
      ok = false;
    }
  }
  return ok;
}

void Shell::Pace() {
  using Clock = std::chrono::steady_clock;
  if (options.headless) return;
  Clock::time_point now = Clock::now();
  if (!engine->HasFocus() && !Application::GetRunInBackground()) {
    std::this_thread::sleep_for(kBackgroundFrame);
    // Restarts the schedule from now, so the time spent in the background is not counted as delay.
    nextFrame = Clock::now();
    return;
  }
  // Vsync usually holds the frame already; the sleep covers drivers without it.
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / static_cast<double>(Application::GetTargetFrameRate())));
  // At 60 frames per second the period is about 16.7 ms. If the last frame was due at 100 ms, this
  // one is due at 116.7: at 105 the thread sleeps until then, while at 130 the schedule restarts
  // from 130 instead of rushing frames to catch up.
  nextFrame += period;
  if (nextFrame > now) {
    std::this_thread::sleep_until(nextFrame);
  } else {
    nextFrame = now;
  }
}

int Shell::Run(const EngineOptions& engineOptions) {
  Engine eng(engineOptions);
  engine = &eng;
  graphics = &eng.GetSystem<GraphicsSystem>();
  input = &eng.GetSystem<InputSystem>();

  if (!options.headless && NoDisplay()) {
    std::fprintf(stderr, "no display to open a window on: set DISPLAY or pass --headless\n");
    return 1;
  }
  if (!StartTarget()) {
    std::fprintf(stderr, "cannot open the %s (see the log)\n", options.headless ? "headless target" : "window");
    return 1;
  }
  // Must come before LoadScene(0), which needs a scene with that build index.
  if (config.registerScenes) config.registerScenes(eng);
  if (!eng.LoadScene(0)) {
    std::fprintf(stderr, "there is no scene with build index 0\n");
    return 1;
  }

  bool screenshotsOk = true;
  // Stays -1 if the loop ends before a frame has run, so screenshots asked for from frame 0 on are
  // then reported as missed.
  int32_t lastFrameRun = -1;
  nextFrame = std::chrono::steady_clock::now();
  while (true) {
    const int32_t frame = eng.GetTimeState().frameCount;
    // Tested before the frame runs: with --frames 3, frame 2 is the last to run.
    if (options.frames > 0 && frame >= options.frames) break;
    if (!options.headless) PumpWindowEvents();
    script.FeedFrame(frame, *input, [this](const ScriptEvent& e) { OnScriptEvent(e); });
    if (stopSignal) Close();
    // A quit seen here skips the coming frame. One requested during RunFrame is caught further
    // down, after that frame has been captured and presented.
    if (quit || eng.IsQuitRequested()) break;

    eng.RunFrame();
    lastFrameRun = frame;
    if (!TakeScreenshots(frame)) screenshotsOk = false;
    graphics->Present();
    if (eng.IsQuitRequested()) break;
    Pace();
  }

  for (const ScreenshotRequest& shot : options.screenshots) {
    if (shot.frame > lastFrameRun) {
      std::fprintf(stderr, "the run ended after frame %d, before the screenshot %s@%d\n", lastFrameRun,
                   shot.path.c_str(), shot.frame);
      screenshotsOk = false;
    }
  }

  // A signal during the last frame of --frames still ends the run as a close.
  if (stopSignal) closed = true;
  // The focus loss goes out before the quit hooks, and only if the game still believes it has the
  // focus.
  if (closed && eng.HasFocus()) ChangeFocus(false);
  eng.SendApplicationQuit();
  // Saved after the quit hooks, so preferences they change are stored too.
  PlayerPrefs::Save();
  // The handler captures this Shell, so it is dropped before the Shell goes away.
  Screen::SetResolutionHandler(nullptr);
  engine = nullptr;
  return screenshotsOk ? 0 : 1;
}

}  // namespace

void App::ChangeFocus(Engine& engine, bool focused) {
  if (engine.HasFocus() == focused) return;
  // The cancels are queued before the components hear of the loss.
  if (!focused) engine.GetSystem<InputSystem>().QueueCancelAll();
  engine.SendApplicationFocus(focused);
  if (!focused) PlayerPrefs::Save();
}

int App::Run(int argc, const char* const* argv, const AppConfig& config) {
  const std::string program = ProgramName(argc, argv);
  CommandLineResult cl = CommandLine::Parse(argc, argv);
  if (!cl.ok) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.c_str(), cl.error.c_str(), program.c_str());
    return 2;
  }
  const CommandLineOptions& o = cl.options;
  if (o.help) {
    std::fputs(CommandLine::Usage(program).c_str(), stdout);
    return 0;
  }

  InputScript script;
  if (!o.scriptPath.empty()) {
    std::string error;
    if (!InputScript::Load(o.scriptPath, script, error)) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
      return 2;
    }
  }

  std::string dataDir, error;
  if (!Application::ResolvePersistentDataPath(o.dataDir, dataDir, error)) {
    // A folder named on the command line must work or the run stops. The default folder may fail:
    // dataDir then stays empty, and no log file or crash log is set up.
    if (!o.dataDir.empty()) {
      std::fprintf(stderr, "%s: --data-dir: %s\n", program.c_str(), error.c_str());
      return 2;
    }
    Log::Error("persistent data folder: %s; nothing will be saved", error.c_str());
  }
  const std::string contentDir = Application::ResolveContentPath(o.contentDir);
  if (!o.contentDir.empty() && !std::filesystem::is_directory(contentDir)) {
    std::fprintf(stderr, "%s: --content-dir: '%s' is not a folder\n", program.c_str(), contentDir.c_str());
    return 2;
  }

  if (!dataDir.empty()) {
    Log::SetFile(dataDir + "/" + kLogFileName);
    CrashLog::Install(dataDir);
  }

  EngineOptions eo;
  eo.fixedDeltaTime = o.fixedDeltaTime;
  // The test is for presence, so a given seed of 0 is used as it is.
  eo.seed = o.seed ? *o.seed : ClockSeed();
  eo.headless = o.headless;
  eo.width = o.width;
  eo.height = o.height;
  eo.dataDir = dataDir;
  eo.contentDir = contentDir;

  int status = 1;
  {
    // Declared outside the try block, so the handlers stay in place until the Shell and its engine
    // are gone, even after an exception.
    StopSignals signals;
    try {
      Shell shell(o, script, config);
      status = shell.Run(eo);
    } catch (const std::exception& e) {
      Log::Error("the application stopped on an exception: %s", e.what());
      std::fprintf(stderr, "%s: stopped on an exception: %s\n", program.c_str(), e.what());
      status = 1;
    }
  }
  CrashLog::Uninstall();
  Log::SetFile("");
  return status;
}

}  // namespace engine
