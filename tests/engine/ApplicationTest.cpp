/*
 * Checks how the engine works out its language, folders and screen state from environment
 * variables, options and later calls, and which links it hands on for opening. Application and
 * Screen are asked through static calls, so a test first sets the variables or options, then
 * builds an Engine, then asks. Tests that build a second engine let go of the fixture's one first.
 * Requests to the outside, such as a new resolution or a link, go to callbacks that record them,
 * so the tests can count them and see their arguments.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScopedEnv.h"

using engine::Application;
using engine::Screen;
using engine::SystemLanguage;
using testsupport::ScopedEnv;

namespace {

// The mask drops the file type and keeps the permission bits: a folder with 040700 gives 0700. A
// path that can't be read gives -1, which equals no mode, so a missing folder fails the
// comparison.
int ModeOf(const std::filesystem::path& p) {
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 0777);
}

TEST(ApplicationLanguage, LocalesMapToLanguages) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  };
  // For Chinese the region decides: CN and SG are simplified, TW, HK and MO traditional, and a
  // bare "zh" stays neutral. For the other languages only the part before the region counts, and
  // an encoding or "@" suffix changes nothing. "C" and "POSIX" name no language.
  const Case cases[] = {
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh", SystemLanguage::Chinese},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh_MO.Big5", SystemLanguage::ChineseTraditional},
      {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
      {"en_US.UTF-8", SystemLanguage::English},
      {"en_GB", SystemLanguage::English},
      {"da_DK", SystemLanguage::Danish},
      {"nl_BE.UTF-8", SystemLanguage::Dutch},
      {"fi_FI", SystemLanguage::Finnish},
      {"fr_CA", SystemLanguage::French},
      {"de_AT.UTF-8@euro", SystemLanguage::German},
      {"id_ID", SystemLanguage::Indonesian},
      {"it_IT.UTF-8", SystemLanguage::Italian},
      {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"ko_KR", SystemLanguage::Korean},
      {"pt_BR", SystemLanguage::Portuguese},
      {"ru_RU.KOI8-R", SystemLanguage::Russian},
      {"es_MX", SystemLanguage::Spanish},
      {"sv_SE", SystemLanguage::Swedish},
      {"tr_TR", SystemLanguage::Turkish},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"pl_PL", SystemLanguage::Polish},
      {"C", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.expected) << c.locale;
  }
  EXPECT_STREQ(Application::LanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_STREQ(Application::LanguageName(SystemLanguage::ChineseTraditional), "ChineseTraditional");
  EXPECT_STREQ(Application::LanguageName(SystemLanguage::English), "English");
}

TEST(ApplicationLanguage, LcAllThenLcMessagesThenLang) {
  // All three are cleared first, or the locale of the machine running the tests would decide the
  // results.
  ScopedEnv all("LC_ALL", std::nullopt);
  ScopedEnv messages("LC_MESSAGES", std::nullopt);
  ScopedEnv lang("LANG", std::nullopt);
  EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::Unknown);
  {
    // The variables are added from the weakest to the strongest and stay set together, so each new
    // answer shows that the later one overrides those before it. With LC_ALL empty at the end, the
    // answer falls back to LC_MESSAGES, zh_TW.
    ScopedEnv l("LANG", "it_IT.UTF-8");
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::Italian);
    ScopedEnv m("LC_MESSAGES", "zh_TW.UTF-8");
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::ChineseTraditional);
    ScopedEnv a("LC_ALL", "zh_CN.UTF-8");
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::ChineseSimplified);
    ScopedEnv empty("LC_ALL", "");  // empty counts as unset
    EXPECT_EQ(Application::GetSystemLanguage(), SystemLanguage::ChineseTraditional);
  }
}

// Holds only a temporary root and no engine, because the variables and options must be in place
// before each test builds its own.
class ApplicationFolders : public ::testing::Test {
 protected:
  void SetUp() override { root = testsupport::MakeTempDir("app"); }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
};

TEST_F(ApplicationFolders, PersistentFolderUnderXdgDataHomeIsPrivate) {
  // Neither "xdg" nor "share" exists yet, so the whole chain has to be created. The parent's mode
  // is checked as well as that of the last folder.
  ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg" / "share").string());
  engine::Engine e;  // no dataDir option
  std::string path = Application::GetPersistentDataPath();
  EXPECT_EQ(path, (root / "xdg" / "share" / "schoolplay").string());
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(ModeOf(path), 0700);
  EXPECT_EQ(ModeOf(root / "xdg" / "share"), 0700);
}

TEST_F(ApplicationFolders, PersistentFolderFallsBackToHome) {
  // A relative path here is passed over in favour of HOME, which points into the temporary root so
  // that the test doesn't touch the user's real home folder.
  ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
  ScopedEnv home("HOME", root.string());
  engine::Engine e;
  EXPECT_EQ(Application::GetPersistentDataPath(), (root / ".local" / "share" / "schoolplay").string());
}

TEST_F(ApplicationFolders, DataDirOptionWins) {
  ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").string());
  engine::EngineOptions o;
  // The folder is used as given, without "schoolplay" added and with the trailing slash dropped.
  // The folder from the environment must not even be created.
  o.dataDir = (root / "given" / "dir/").string();
  engine::Engine e(o);
  EXPECT_EQ(Application::GetPersistentDataPath(), (root / "given" / "dir").string());
  EXPECT_TRUE(std::filesystem::is_directory(root / "given" / "dir"));
  EXPECT_FALSE(std::filesystem::exists(root / "xdg"));
}

TEST_F(ApplicationFolders, DataDirThatIsAFileIsRefused) {
  std::ofstream(root / "plain") << "x";
  std::string path, error;
  // "plain" is a file, so nothing can be created below it. The failure comes back as false with a
  // message, and the path stays empty.
  EXPECT_FALSE(Application::ResolvePersistentDataPath((root / "plain" / "sub").string(), path, error));
  EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
  EXPECT_TRUE(path.empty());
}

TEST_F(ApplicationFolders, ContentFolderOptionThenEnvironmentThenDefault) {
  {
    ScopedEnv env("SP_CONTENT_DIR", std::nullopt);
    EXPECT_EQ(Application::ResolveContentPath(""), SP_DEFAULT_CONTENT_DIR);
  }
  // Stays set to the end of the test, so the calls with an option show that the option wins over
  // the variable. A trailing slash is dropped here too.
  ScopedEnv env("SP_CONTENT_DIR", "/from/env");
  EXPECT_EQ(Application::ResolveContentPath(""), "/from/env");
  EXPECT_EQ(Application::ResolveContentPath("/from/option/"), "/from/option");
  engine::EngineOptions o;
  o.contentDir = "/opt/content";
  engine::Engine e(o);
  EXPECT_EQ(Application::GetContentPath(), "/opt/content");
}

class ScreenTest : public testsupport::EngineTest {
 protected:
  // The size differs from the default, whose width is 1280, so a test can tell that the options
  // were used.
  void Configure(engine::EngineOptions& o) override {
    o.width = 800;
    o.height = 600;
  }
};

TEST_F(ScreenTest, SizeComesFromTheOptionsAndSetResolutionAsksTheShell) {
  EXPECT_EQ(Screen::GetWidth(), 800);
  EXPECT_EQ(Screen::GetHeight(), 600);
  EXPECT_FALSE(Screen::IsFullScreen());

  int calls = 0;
  int32_t lastW = 0, lastH = 0;
  bool lastFull = false;
  Screen::SetResolutionHandler([&](int32_t w, int32_t h, bool full) {
    ++calls;
    lastW = w;
    lastH = h;
    lastFull = full;
  });
  Screen::SetResolution(1024, 768, true);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lastW, 1024);
  EXPECT_EQ(lastH, 768);
  EXPECT_TRUE(lastFull);
  EXPECT_EQ(Screen::GetWidth(), 1024);
  EXPECT_TRUE(Screen::IsFullScreen());

  // A zero width is turned down before anything happens: the handler isn't called and the old size
  // stays.
  Screen::SetResolution(0, 768, false);  // refused
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Screen::GetWidth(), 1024);

  // The handler gets 0 by 0, meaning that no size is requested, though the same zero is refused
  // when a caller passes it to SetResolution. A handler must therefore accept zeros.
  Screen::SetFullScreen(false);  // the flag alone: no size is asked for
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(lastFull);
  EXPECT_EQ(lastW, 0);
  EXPECT_EQ(lastH, 0);
  EXPECT_EQ(Screen::GetWidth(), 1024);

  // This goes the other way, from the shell to the engine: the stored size follows, but the
  // handler stays silent, as the window already has that size.
  Screen::NotifySize(1000, 500, false);  // the window changed by itself: no call back
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Screen::GetWidth(), 1000);
  EXPECT_EQ(Screen::GetHeight(), 500);
}

TEST_F(ScreenTest, SettingsAreKeptPerEngine) {
  EXPECT_EQ(Screen::GetSleepTimeout(), engine::SleepTimeout::SystemSetting);
  Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(Screen::GetSleepTimeout(), engine::SleepTimeout::NeverSleep);
  Screen::SetSleepTimeout(300);
  EXPECT_EQ(Screen::GetSleepTimeout(), 300);

  EXPECT_FALSE(Application::GetRunInBackground());
  Application::SetRunInBackground(true);
  EXPECT_TRUE(Application::GetRunInBackground());

  // Zero isn't kept as a rate: the getter answers 60.
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::GetTargetFrameRate(), 60);
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(Application::GetTargetFrameRate(), 30);

  EXPECT_EQ(Application::GetPlatform(), engine::PlatformType::PC);

  // A fresh engine starts from the defaults again.
  eng.reset();
  // Built with default options after the old engine is gone, so the width is 1280 again and not
  // the fixture's 800.
  engine::Engine fresh;
  EXPECT_FALSE(Application::GetRunInBackground());
  EXPECT_EQ(Screen::GetSleepTimeout(), engine::SleepTimeout::SystemSetting);
  EXPECT_EQ(Screen::GetWidth(), 1280);
}

TEST_F(ScreenTest, QuitAndFocus) {
  EXPECT_TRUE(Application::IsFocused());
  eng->SendApplicationFocus(false);
  EXPECT_FALSE(Application::IsFocused());
  EXPECT_FALSE(eng->IsQuitRequested());
  // Quit only raises a request that the owner of the loop can read; it returns, and the process
  // goes on.
  Application::Quit();
  EXPECT_TRUE(eng->IsQuitRequested());
}

}  // namespace

TEST(ApplicationOpenURL, OnlyHttpsAddressesWithAHostReachTheOpener) {
  std::vector<std::string> opened;
  engine::Application::SetOpenURLRecorder([&](const std::string& url) { opened.push_back(url); });
  // Besides another scheme, an address is refused for a missing host (a port alone, as in ":443",
  // is not one), a user name before "@", and spaces or control characters anywhere, even in front.
  const std::pair<const char*, bool> cases[] = {
      {"https://store.example/app?id=1&x=2", true},
      {"https://store.example:8443", true},
      {"http://store.example/", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https://:443/x", false},
      {"https:///x", false},
      {"https://a b/", false},
      {"https://a.example/$(reboot)\n", false},
      {"https://a.example/\t", false},
      {"https://me@a.example/", false},
      {" https://a.example/", false},
      {"--help", false},
  };
  for (const auto& [url, ok] : cases) {
    opened.clear();
    // The result and the recorder must agree: a refused address returns false and never reaches
    // the opener, and an accepted one arrives once and unchanged, query included.
    EXPECT_EQ(engine::Application::OpenURL(url), ok) << url;
    EXPECT_EQ(opened.size(), ok ? 1u : 0u) << url;
    if (ok) {
      EXPECT_EQ(opened.front(), url);
    }
  }
  // The recorder refers to the local vector, so it must be removed before the test returns.
  engine::Application::SetOpenURLRecorder(nullptr);
}
