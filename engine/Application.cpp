/*
 * Answers questions about the screen, folders, language and frame rate, and passes requests on to
 * the engine, SDL or the desktop. Mutable settings sit in a PlatformState that belongs to the
 * current engine, and static methods reach it through State(), which gives null when there is no
 * engine. Size requests travel from Screen to the shell's handler, and the real size returns
 * through NotifySize. The folder resolvers and the locale parser work without an engine, so the
 * shell can call the resolvers before it builds one. The URL recorder is shared by the whole
 * process.
 */
#include "engine/Application.h"

#include <SDL.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kGameFolder = "schoolplay";

// Per-engine platform state; made on first use from the engine's options.
class PlatformState final : public EngineSystem {
 public:
  // The member defaults are already in place when this body runs, so an option of 0 or less keeps
  // 1280 x 720.
  PlatformState() {
    if (Engine* e = Engine::TryGet()) {
      width = e->GetOptions().width > 0 ? e->GetOptions().width : width;
      height = e->GetOptions().height > 0 ? e->GetOptions().height : height;
    }
  }
  int32_t width = 1280;
  int32_t height = 720;
  bool fullscreen = false;
  int32_t sleepTimeout = SleepTimeout::SystemSetting;
  bool runInBackground = false;
  int32_t targetFrameRate = 60;
  // Set after the first attempt even when it failed, so a failure is logged once per engine and an
  // empty path is returned from then on.
  bool dataPathResolved = false;
  std::string dataPath;
  Screen::ResolutionHandler resolutionHandler;
};

// Callers must handle null: the getters then return a default and the setters do nothing.
PlatformState* State() {
  Engine* e = Engine::TryGet();
  return e ? &e->GetSystem<PlatformState>() : nullptr;
}

// mkdir -p; folders this makes get mode 0700.
bool MakeFolders(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "empty folder name";
    return false;
  }
  std::string partial;
  size_t pos = 0;
  // Each pass takes a longer prefix of the path. For "/a/b" the prefixes are "", which is skipped,
  // then "/a" and "/a/b"; pos then lies beyond the end and the loop stops.
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    partial = path.substr(0, next);
    pos = next + 1;
    if (partial.empty()) continue;  // leading slash
    struct stat st {};
    if (stat(partial.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        error = "'" + partial + "' is not a folder";
        return false;
      }
      continue;
    }
    // EEXIST is accepted because another process may create the folder between the stat and this
    // call.
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      error = "cannot create '" + partial + "': " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

// Only absolute paths count. HOME comes first, then the user's entry in the password database; the
// result is empty when neither gives one.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
  return {};
}

// "/data//" becomes "/data", while the root "/" is kept because the last character is never
// removed.
std::string StripTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // bytes above 0x7F.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// ---------------------------------------------------------------- Screen

int32_t Screen::GetWidth() {
  PlatformState* s = State();
  // The fallback sizes here and in GetHeight repeat the PlatformState defaults, so they must
  // change together.
  return s ? s->width : 1280;
}

int32_t Screen::GetHeight() {
  PlatformState* s = State();
  return s ? s->height : 720;
}

bool Screen::IsFullScreen() {
  PlatformState* s = State();
  return s && s->fullscreen;
}

void Screen::SetResolution(int32_t width, int32_t height, bool fullscreen) {
  PlatformState* s = State();
  if (!s) return;
  if (width < 1 || height < 1) {
    Log::Error("Screen::SetResolution: refused size %dx%d", width, height);
    return;
  }
  s->width = width;
  s->height = height;
  s->fullscreen = fullscreen;
  // The new size is stored before the call, so it reads back even with no handler set. A handler
  // that reports back through NotifySize may then overwrite it with the actual size.
  if (s->resolutionHandler) s->resolutionHandler(width, height, fullscreen);
}

void Screen::SetFullScreen(bool fullscreen) {
  PlatformState* s = State();
  if (!s) return;
  s->fullscreen = fullscreen;
  if (s->resolutionHandler) s->resolutionHandler(0, 0, fullscreen);
}

int32_t Screen::GetSleepTimeout() {
  PlatformState* s = State();
  return s ? s->sleepTimeout : SleepTimeout::SystemSetting;
}

void Screen::SetSleepTimeout(int32_t value) {
  PlatformState* s = State();
  if (!s) return;
  // Stored even while SDL video is down. The shell sets the same value again once its target is
  // open, and that is when it takes effect.
  s->sleepTimeout = value;
  // Only "never" changes anything on the desktop: the system's own setting applies otherwise.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (value == SleepTimeout::NeverSleep) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
}

// Only records the size and leaves the handler alone. The shell's handler itself ends in this
// call, so calling it from here would never stop.
void Screen::NotifySize(int32_t width, int32_t height, bool fullscreen) {
  PlatformState* s = State();
  if (!s || width < 1 || height < 1) return;
  s->width = width;
  s->height = height;
  s->fullscreen = fullscreen;
}

void Screen::SetResolutionHandler(ResolutionHandler handler) {
  if (PlatformState* s = State()) s->resolutionHandler = std::move(handler);
}

// ---------------------------------------------------------------- Application

bool Application::ResolvePersistentDataPath(const std::string& requested, std::string& path,
                                            std::string& error) {
  path.clear();
  std::string folder;
  if (!requested.empty()) {
    // A requested folder is used as given, without the game's folder name added; relative paths
    // are accepted here.
    folder = StripTrailingSlashes(requested);
  } else {
    // Relative XDG values are invalid by the base-directory rules and are ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (xdg && xdg[0] == '/') {
      base = StripTrailingSlashes(xdg);
    } else {
      std::string home = HomeFolder();
      if (home.empty()) {
        error = "no home folder for the persistent data";
        return false;
      }
      base = StripTrailingSlashes(home) + "/.local/share";
    }
    // With XDG_DATA_HOME set to "/data/" this gives "/data/schoolplay".
    folder = base + "/" + kGameFolder;
  }
  if (!MakeFolders(folder, error)) return false;
  // Filled in only on success, so the path is empty whenever this method returns false.
  path = folder;
  return true;
}

// Does not check that the folder exists; App::Run does so for a folder given on the command line.
std::string Application::ResolveContentPath(const std::string& requested) {
  if (!requested.empty()) return StripTrailingSlashes(requested);
  const char* env = std::getenv("SP_CONTENT_DIR");
  if (env && env[0] != '\0') return StripTrailingSlashes(env);
  return SP_DEFAULT_CONTENT_DIR;
}

std::string Application::GetPersistentDataPath() {
  PlatformState* s = State();
  std::string requested;
  if (Engine* e = Engine::TryGet()) requested = e->GetOptions().dataDir;
  if (s && s->dataPathResolved) return s->dataPath;
  std::string path, error;
  if (!ResolvePersistentDataPath(requested, path, error)) {
    Log::Error("persistent data folder: %s", error.c_str());
  }
  if (s) {
    s->dataPathResolved = true;
    s->dataPath = path;
  }
  return path;
}

// Nothing is cached here, so without an engine option the environment is read again on each call.
std::string Application::GetContentPath() {
  std::string requested;
  if (Engine* e = Engine::TryGet()) requested = e->GetOptions().contentDir;
  return ResolveContentPath(requested);
}

SystemLanguage Application::LanguageFromLocale(const std::string& locale) {
  // language[_territory][.codeset][@modifier]
  std::string s = locale;
  std::string modifier;
  // The modifier is taken off first, because cutting at the dot drops everything after it:
  // "zh.UTF-8@hant" would otherwise lose its script.
  if (size_t at = s.find('@'); at != std::string::npos) {
    modifier = Lower(s.substr(at + 1));
    s.resize(at);
  }
  if (size_t dot = s.find('.'); dot != std::string::npos) s.resize(dot);
  std::string lang = s, territory;
  // Accepts both "zh_TW" and "zh-TW". The split is at the first separator only, so "zh_Hant_TW"
  // leaves "hant_tw" as the territory, which the prefix test below recognises.
  if (size_t sep = s.find_first_of("_-"); sep != std::string::npos) {
    lang = s.substr(0, sep);
    territory = s.substr(sep + 1);
  }
  lang = Lower(lang);
  territory = Lower(territory);

  if (lang == "zh") {
    if (territory == "hant" || modifier == "hant" || territory == "tw" || territory == "hk" ||
        territory == "mo" || territory.rfind("hant", 0) == 0) {
      return SystemLanguage::ChineseTraditional;
    }
    // Plain "zh" stays undecided. Any other region or modifier not matched above counts as
    // simplified, so "zh_CN" and "zh_SG" both do.
    if (territory.empty() && modifier.empty()) return SystemLanguage::Chinese;
    return SystemLanguage::ChineseSimplified;
  }
  struct Entry {
    const char* code;
    SystemLanguage language;
  };
  // Matched on the language code alone, so "pt_BR" and "pt_PT" both give Portuguese. "in" and "iw"
  // are the older codes for Indonesian and Hebrew.
  static constexpr Entry kTable[] = {
      {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
      {"en", SystemLanguage::English},    {"fi", SystemLanguage::Finnish},
      {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
      {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
      {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
      {"ko", SystemLanguage::Korean},     {"pt", SystemLanguage::Portuguese},
      {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},
      {"sv", SystemLanguage::Swedish},    {"tr", SystemLanguage::Turkish},
      {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},
      {"nn", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},
      {"cs", SystemLanguage::Czech},      {"el", SystemLanguage::Greek},
      {"hu", SystemLanguage::Hungarian},  {"th", SystemLanguage::Thai},
      {"vi", SystemLanguage::Vietnamese}, {"ar", SystemLanguage::Arabic},
      {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
      {"uk", SystemLanguage::Ukrainian},
  };
  for (const Entry& e : kTable) {
    if (lang == e.code) return e.language;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage Application::GetSystemLanguage() {
  // The first of these that is set and non-empty decides, as for message catalogues.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable with a value settles it even if the result is Unknown: LC_ALL=C hides
    // LANG=de_DE.
    if (value && value[0] != '\0') return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

const char* Application::LanguageName(SystemLanguage language) {
  // There is no default case, so a compiler that checks enum switches can point out a language
  // without a name. The return after the switch covers numbers outside the enum.
  switch (language) {
    case SystemLanguage::Unknown: return "Unknown";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::Danish: return "Danish";
    case SystemLanguage::Dutch: return "Dutch";
    case SystemLanguage::English: return "English";
    case SystemLanguage::Finnish: return "Finnish";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Indonesian: return "Indonesian";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Swedish: return "Swedish";
    case SystemLanguage::Turkish: return "Turkish";
    case SystemLanguage::Norwegian: return "Norwegian";
    case SystemLanguage::Polish: return "Polish";
    case SystemLanguage::Czech: return "Czech";
    case SystemLanguage::Greek: return "Greek";
    case SystemLanguage::Hungarian: return "Hungarian";
    case SystemLanguage::Thai: return "Thai";
    case SystemLanguage::Vietnamese: return "Vietnamese";
    case SystemLanguage::Arabic: return "Arabic";
    case SystemLanguage::Hebrew: return "Hebrew";
    case SystemLanguage::Ukrainian: return "Ukrainian";
  }
  return "Unknown";
}

bool Application::IsFocused() {
  Engine* e = Engine::TryGet();
  // Without an engine the application counts as focused.
  return !e || e->HasFocus();
}

bool Application::GetRunInBackground() {
  PlatformState* s = State();
  return s && s->runInBackground;
}

void Application::SetRunInBackground(bool value) {
  if (PlatformState* s = State()) s->runInBackground = value;
}

int32_t Application::GetTargetFrameRate() {
  PlatformState* s = State();
  return s ? s->targetFrameRate : 60;
}

// Shell::Pace divides by this rate, so 0 must never be stored. 1 and 1000 are kept, while 0 and
// 1001 become 60.
void Application::SetTargetFrameRate(int32_t value) {
  // Values outside a sane range fall back to 60.
  if (PlatformState* s = State()) s->targetFrameRate = (value >= 1 && value <= 1000) ? value : 60;
}

void Application::Quit() {
  // Only leaves a request with the engine; the shell's loop sees it once RunFrame returns.
  if (Engine* e = Engine::TryGet()) e->RequestQuit();
}

namespace {

// A function-local static exists from the first call on, whatever the start-up order. It is
// returned by reference so that SetOpenURLRecorder can replace it, and a recorder outlives the
// engine it was set under.
std::function<void(const std::string&)>& UrlRecorder() {
  static std::function<void(const std::string&)> recorder;
  return recorder;
}

}  // namespace

bool Application::IsOpenableURL(const std::string& url) {
  static const char kScheme[] = "https://";
  // Leaves out the terminating zero, giving 8; an address must be longer than that and at most
  // 4096 bytes.
  const size_t n = sizeof kScheme - 1;
  if (url.size() <= n || url.size() > 4096) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  }
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Refuses space, control bytes, DEL and the backslash, which browsers may read as a slash and
    // so end the host somewhere else than the search below does. Bytes from 0x80 up pass.
    if (byte <= 0x20 || byte == 0x7F || c == '\\') return false;
  }
  // The authority runs from after the scheme to the first slash, question mark or hash, or to the
  // end. An "@" later in the path is therefore allowed, while ":443" with no host before it is
  // refused.
  const size_t end = url.find_first_of("/?#", n);
  const std::string authority = url.substr(n, end == std::string::npos ? std::string::npos : end - n);
  // A host, and no user part that could disguise it.
  return !authority.empty() && authority.find('@') == std::string::npos && authority[0] != ':';
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableURL(url)) {
    Log::Warning("OpenURL: refused an address that is not https:// with a host");
    return false;
  }
  // Reached only by accepted addresses, so a recorder never sees a refused one.
  if (const auto& recorder = UrlRecorder()) {
    recorder(url);
    return true;
  }
  // The opener gets the address as its only argument; no shell reads it.
  std::string program = "xdg-open";
  std::string argument = url;
  // posix_spawnp wants writable char pointers, hence the local string copies, which stay alive
  // through the call.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int rc = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    // posix_spawnp returns the error number itself, so rc is used here and not errno.
    Log::Warning("OpenURL: the desktop opener could not be started: %s", std::strerror(rc));
    return false;
  }
  // xdg-open hands the address to the browser and ends soon; reap it without waiting now.
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

void Application::SetOpenURLRecorder(std::function<void(const std::string&)> recorder) {
  UrlRecorder() = std::move(recorder);
}

}  // namespace engine
