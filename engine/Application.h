#pragma once
// Platform facade: the screen (size, resolution, sleep), the application (platform, folders,
// system language, focus, quit). State lives with the current engine, so each engine starts
// from its options; without an engine the getters give the defaults.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class PlatformType : int32_t { Editor = 0, PC = 1, Android = 2, IOS = 3 };

// The languages the game's texts tell apart, plus the usual others. Plain Chinese is a
// locale with no region or script ("zh").
enum class SystemLanguage : int32_t {
  Unknown = 0,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Danish,
  Dutch,
  English,
  Finnish,
  French,
  German,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Portuguese,
  Russian,
  Spanish,
  Swedish,
  Turkish,
  Norwegian,
  Polish,
  Czech,
  Greek,
  Hungarian,
  Thai,
  Vietnamese,
  Arabic,
  Hebrew,
  Ukrainian,
};

// Sleep timeout values besides a number of seconds.
struct SleepTimeout {
  static constexpr int32_t NeverSleep = -1;
  static constexpr int32_t SystemSetting = -2;
};

class Screen {
 public:
  // Size of the drawing target in pixels.
  static int32_t GetWidth();
  static int32_t GetHeight();
  static bool IsFullScreen();
  // Asks the window (or the headless target) for this size; the size reads back at once.
  // Sizes below 1 are refused with a log line.
  static void SetResolution(int32_t width, int32_t height, bool fullscreen);
  static void SetFullScreen(bool fullscreen);

  // Seconds of idle before the screen may sleep, or a SleepTimeout value. NeverSleep keeps
  // the screen awake while the game runs.
  static int32_t GetSleepTimeout();
  static void SetSleepTimeout(int32_t value);

  // ---- for the application shell ----
  // The window or target changed size on its own (user resize, fullscreen switch).
  static void NotifySize(int32_t width, int32_t height, bool fullscreen);
  // Called by SetResolution and SetFullScreen (with a size of 0 x 0: only the fullscreen
  // flag changes); the shell resizes the window or target.
  using ResolutionHandler = std::function<void(int32_t width, int32_t height, bool fullscreen)>;
  static void SetResolutionHandler(ResolutionHandler handler);
};

class Application {
 public:
  // This build is the desktop one.
  static PlatformType GetPlatform() { return PlatformType::PC; }

  // Writable folder for preferences, logs and saves, without a trailing separator: the
  // engine's dataDir option, else $XDG_DATA_HOME/schoolplay (~/.local/share/schoolplay).
  // Created with mode 0700 on first use; empty when there is no home to put it in.
  static std::string GetPersistentDataPath();
  // Read-only content folder: the engine's contentDir option, else $SP_CONTENT_DIR, else
  // the built-in default.
  static std::string GetContentPath();

  // Resolves the folders the way the getters do, for the shell before an engine exists.
  // The data folder is created (mode 0700 for a folder this makes); false with `error`
  // filled when it cannot be.
  static bool ResolvePersistentDataPath(const std::string& requested, std::string& path,
                                        std::string& error);
  static std::string ResolveContentPath(const std::string& requested);

  // From the locale environment: LC_ALL, then LC_MESSAGES, then LANG.
  static SystemLanguage GetSystemLanguage();
  // "zh_CN.UTF-8" -> ChineseSimplified, "zh_TW" -> ChineseTraditional, "de_DE" -> German;
  // "C", "POSIX", empty and unknown codes -> Unknown.
  static SystemLanguage LanguageFromLocale(const std::string& locale);
  // "ChineseSimplified", "English", ...
  static const char* LanguageName(SystemLanguage language);

  static bool IsFocused();
  // When off, an unfocused window runs at a low frame rate.
  static bool GetRunInBackground();
  static void SetRunInBackground(bool value);
  // Frames per second the window aims at; headless runs ignore it.
  static int32_t GetTargetFrameRate();
  static void SetTargetFrameRate(int32_t value);

  // Ends the run after the current frame: quit hooks run, preferences are saved.
  static void Quit();

  // Hands a web address to the desktop's opener (xdg-open), as its one argument, without a
  // shell; the opener runs on its own and is not waited for. Only "https://" addresses with
  // a host and no spaces or control bytes are passed on; others are refused with a log
  // line. True when the opener was started (or recorded).
  static bool OpenURL(const std::string& url);
  // Whether OpenURL would pass this address on.
  static bool IsOpenableURL(const std::string& url);
  // ---- for tests ----
  // With a recorder set, OpenURL records the accepted address instead of starting the
  // opener; an empty function starts the opener again.
  static void SetOpenURLRecorder(std::function<void(const std::string&)> recorder);
};

}  // namespace engine
