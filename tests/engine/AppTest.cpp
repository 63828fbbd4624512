// Runs the engine's demo application end to end: scripted headless runs, their pictures,
// their saved preferences, and the command-line errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Image.h"
#include "tests/support/ChildRun.h"
#include "tests/support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadWholeFile;
using testsupport::RunResult;

// Each test starts with a fresh folder for its scripts, pictures and data, so no saved preferences
// carry over from another test. The application runs as a child process and is judged by what it
// leaves behind: the exit status, the captured output and the files.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { tmp = testsupport::MakeTempDir("app-run"); }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload doesn't throw, so a folder that can't be removed doesn't fail a test
    // that has passed.
    fs::remove_all(tmp, ec);
  }

  // Runs the demo application with these arguments; no display or audio device is used.
  RunResult Run(const std::vector<std::string>& args) { return testsupport::RunChild(SP_DEMO_APP, args, tmp); }

  // The stream is a temporary that closes at the end of its statement, so the whole script is on
  // disk before a child is started with the returned path.
  fs::path WriteScript(const std::string& name, const std::string& text) {
    fs::path p = tmp / name;
    std::ofstream(p) << text;
    return p;
  }

  // The scripted run whose last frame is the reference picture.
  RunResult RunReference(const fs::path& dataDir, const fs::path& shot, const fs::path& earlyShot) {
    // The script lines give the frame, the event, the finger and the position. Finger 0 goes down
    // again at frame 5 and gets no later "up", so it still holds the star in the last frame;
    // adding a release would change the picture.
    fs::path script = WriteScript("drag.script",
                                  "# click the button, drag the star onto the triangle and keep holding,\n"
                                  "# tap the sky with a second finger\n"
                                  "1 down 0 1146 64\n"
                                  "3 up 0 1146 64\n"
                                  "5 down 0 900 400\n"
                                  "7 move 0 860 402\n"
                                  "10 move 0 780 404\n"
                                  "13 move 0 700 406\n"
                                  "16 move 0 640 410\n"
                                  "20 down 1 820 220\n"
                                  "22 up 1 820 220\n");
    // Thirty frames count from 0, so "@29" is the last one. "@12" falls in the middle of the drag,
    // between the moves of frames 10 and 13. The fixed step and the seed keep the pictures the
    // same from run to run.
    return Run({"--headless", "--frames", "30", "--fixed-dt", "0.0166667", "--seed", "1", "--script", script.string(),
                "--screenshot", shot.string() + "@29", "--screenshot", earlyShot.string() + "@12", "--data-dir",
                dataDir.string()});
  }

  // The demo's saved counters, null where missing.
  nlohmann::json SavedValue(const fs::path& dataDir, const std::string& key) {
    // With exceptions turned off, text that doesn't parse gives a discarded value, which becomes
    // null below. A file without "values" also ends as null: the lookup inserts a null entry, and
    // contains() is false on it.
    nlohmann::json prefs = nlohmann::json::parse(ReadWholeFile(dataDir / "prefs.json"), nullptr, false);
    if (prefs.is_discarded() || !prefs["values"].contains(key)) return nullptr;
    return prefs["values"][key]["value"];
  }

  fs::path tmp;
};

// Looks only at the bytes both pictures have, so callers must check first that the sizes are
// equal. The bytes are widened to int before the subtraction: 10 against 13 gives -3, counted as
// 3.
int MaxChannelDifference(const engine::Image& a, const engine::Image& b) {
  int worst = 0;
  const std::vector<uint8_t>& pa = a.Pixels();
  const std::vector<uint8_t>& pb = b.Pixels();
  for (size_t i = 0; i < pa.size() && i < pb.size(); ++i) worst = std::max(worst, std::abs(pa[i] - pb[i]));
  return worst;
}

TEST_F(AppTest, ScriptedHeadlessRunMatchesTheReferencePicture) {
  RunResult r = RunReference(tmp / "data", tmp / "shot.png", tmp / "early.png");
  ASSERT_EQ(r.status, 0) << r.err;
  std::optional<engine::Image> shot = engine::LoadImageFile((tmp / "shot.png").string());
  std::optional<engine::Image> reference = engine::LoadImageFile(SP_TEST_DATA_DIR "/demo-drag-frame29.png");
  ASSERT_TRUE(shot.has_value());
  ASSERT_TRUE(reference.has_value());
  ASSERT_EQ(shot->Width(), 1280);
  ASSERT_EQ(shot->Height(), 720);
  ASSERT_EQ(shot->Width(), reference->Width());
  ASSERT_EQ(shot->Height(), reference->Height());
  // Small rounding differences pass: each channel of each pixel may be off by at most 2 of 255.
  EXPECT_LE(MaxChannelDifference(*shot, *reference), 2);

  // The held finger at top-left (640, 410) holds the star over the triangle: the star shows
  // green there inside the purple finger ring, and sky is left where the star stood.
  const engine::Color32 sky(135, 199, 235, 255);
  // A point 48 pixels to the right of the held finger lies on the ring; strong red and blue with
  // little green make it purple. The checks use bounds rather than exact colours.
  const engine::Color32 onRing = shot->GetPixel(640 + 48, 410);
  EXPECT_GT(onRing.r, 120);
  EXPECT_LT(onRing.g, 60);
  EXPECT_GT(onRing.b, 150);
  const engine::Color32 star = shot->GetPixel(640, 410);
  EXPECT_LT(star.r, 130);
  EXPECT_GT(star.g, 200);
  EXPECT_LT(star.b, 40);
  EXPECT_EQ(shot->GetPixel(900, 400), sky);
  // The tap at (820, 220) seven frames before shows a burst of stars around it.
  int32_t notSky = 0;
  // A square of 120 by 120 pixels centred on the tap. Of its 14400 pixels more than 500 must
  // differ from the sky, so a few stray pixels don't count as a burst.
  for (int32_t y = 160; y < 280; ++y) {
    for (int32_t x = 760; x < 880; ++x) notSky += shot->GetPixel(x, y) == sky ? 0 : 1;
  }
  EXPECT_GT(notSky, 500);
  // The button in the top-right corner; the reference picture pins its clicked label.
  EXPECT_EQ(shot->GetPixel(1040, 28), engine::Color32(255, 214, 80, 255));
}

TEST_F(AppTest, TwoRunsWithTheSameSeedAndClockGiveTheSameFrames) {
  ASSERT_EQ(RunReference(tmp / "a", tmp / "a29.png", tmp / "a12.png").status, 0);
  // The second run gets its own data folder; in the first one it would find the preferences saved
  // by the run before and might not start from the same state.
  ASSERT_EQ(RunReference(tmp / "b", tmp / "b29.png", tmp / "b12.png").status, 0);
  const std::string a29 = ReadWholeFile(tmp / "a29.png");
  // Guards the comparison below, since two empty results would be equal and prove nothing.
  ASSERT_FALSE(a29.empty());
  EXPECT_EQ(a29, ReadWholeFile(tmp / "b29.png"));
  EXPECT_EQ(ReadWholeFile(tmp / "a12.png"), ReadWholeFile(tmp / "b12.png"));
  // The scene moves between the two shots.
  EXPECT_NE(ReadWholeFile(tmp / "a12.png"), a29);
}

TEST_F(AppTest, FocusLossAndQuitRunTheHooksAndSaveThePreferences) {
  fs::path script = WriteScript("focus.script", "3 focus lost\n4 focus gained\n6 quit\n");
  RunResult r = Run({"--headless", "--frames", "30", "--fixed-dt", "0.02", "--script", script.string(), "--data-dir",
                     (tmp / "data").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json prefs = nlohmann::json::parse(ReadWholeFile(tmp / "data" / "prefs.json"), nullptr, false);
  ASSERT_FALSE(prefs.is_discarded());
  // The one loss is the scripted one at frame 3. A quit adds none of its own, as the "quit" case
  // of the next test shows.
  EXPECT_EQ(prefs["values"]["demo.focusLost"]["value"], 1);
  // Frames 0 to 5 ran; the quit came before frame 6.
  EXPECT_EQ(prefs["values"]["demo.lastFrame"]["value"], 6);
  EXPECT_TRUE(fs::exists(tmp / "data" / "engine.log"));
}

TEST_F(AppTest, ClosingTheWindowLosesTheFocusBeforeQuitting) {
  struct Case {
    const char* name;
    const char* script;
    bool headless;
    int focusLost;
    // The frame the quit hook saw: the frames before it ran.
    int lastFrame;
  };
  // A close adds a focus loss only if the focus is still held: "close refocused" counts 2, one
  // from the script and one from the close, while "close unfocused" stays at 1. With no event, all
  // 12 frames (0 to 11) run and the hook sees 12.
  const Case cases[] = {
      {"close", "6 close\n", true, 1, 6},
      {"close with a window", "6 close\n", false, 1, 6},
      {"quit", "6 quit\n", true, 0, 6},
      {"end of --frames", "", true, 0, 12},
      // Already in the background: no second loss.
      {"close unfocused", "3 focus lost\n6 close\n", true, 1, 6},
      {"close refocused", "3 focus lost\n4 focus gained\n6 close\n", true, 2, 6},
  };
  int32_t n = 0;
  for (const Case& c : cases) {
    // The counters live in the saved preferences, so each case needs its own folder. The number is
    // raised only in the next statement, so data0 goes with run0.script.
    const fs::path data = tmp / ("data" + std::to_string(n));
    const fs::path script = WriteScript("run" + std::to_string(n++) + ".script", c.script);
    std::vector<std::string> args = {"--frames",      "12", "--fixed-dt", "0.02", "--size", "320x200", "--script",
                                     script.string(), "--data-dir", data.string()};
    if (c.headless) args.insert(args.begin(), "--headless");
    RunResult r = Run(args);
    ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
    // A run that never lost the focus has no such counter in its preferences, so an expected 0 is
    // compared as null.
    EXPECT_EQ(SavedValue(data, "demo.focusLost"), c.focusLost ? nlohmann::json(c.focusLost) : nlohmann::json())
        << c.name;
    EXPECT_EQ(SavedValue(data, "demo.lastFrame"), c.lastFrame) << c.name;
  }
}

TEST_F(AppTest, AStopSignalLosesTheFocusBeforeQuitting) {
  // Runs without a frame limit until the signal; the screenshot of frame 5 tells the loop runs.
  const fs::path data = tmp / "data";
  const fs::path shot = tmp / "running.png";
  std::string exe = SP_DEMO_APP;
  std::vector<std::string> all = {exe,   "--headless", "--fixed-dt",   "0.02", "--size", "320x200", "--screenshot",
                                  shot.string() + "@5", "--data-dir", data.string()};
  // execv wants writable char pointers ending in a null one. They point into the strings of the
  // vector above, which must not change or go away before the exec.
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  // Only the child comes in here. Its environment is a copy, so these settings don't reach the
  // tests that follow. If execv fails, _exit ends the child at once, without running the test
  // program's exit handlers or flushing its copied buffers.
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SP_AUDIO", "silent", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Polls for the picture, as a signal sent too early could arrive before the loop runs. The
  // deadline keeps a child that never draws from blocking the test for ever.
  while (!fs::exists(shot) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const bool started = fs::exists(shot);
  // A child that never started properly is killed outright, so that the wait below is sure to end.
  // The check of "started" comes after the wait, so a failure leaves no process behind.
  kill(pid, started ? SIGTERM : SIGKILL);
  int raw = 0;
  ASSERT_EQ(waitpid(pid, &raw, 0), pid);
  ASSERT_TRUE(started) << "the run never reached frame 5";
  // The child must end by its own exit; being killed by SIGTERM's default action would fail here.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_EQ(SavedValue(data, "demo.focusLost"), 1);
  // The picture of frame 5 existed before the signal, so frames 0 to 5 had run and the hook must
  // see at least 6.
  EXPECT_GT(SavedValue(data, "demo.lastFrame").get<int>(), 5);
}

TEST_F(AppTest, BadOptionsAndScriptsExitWithStatusTwo) {
  fs::path bad = WriteScript("bad.script", "1 down 0 10 10\n2 jump 3\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // In the last case the folder would lie below bad.script, a plain file; the message names that
  // file and not the "sub" under it.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames", "ten"}, "--frames: 'ten' is not a positive whole number"},
      {{"--size", "12"}, "--size: '12' is not WIDTHxHEIGHT"},
      {{"--script", (tmp / "missing.script").string()}, "missing.script: cannot open the script file"},
      {{"--script", bad.string()}, bad.string() + ":2: unknown event 'jump'"},
      {{"--data-dir", (bad / "sub").string()}, "--data-dir: '" + bad.string() + "' is not a folder"},
  };
  for (const Case& c : cases) {
    RunResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr was: " << r.err;
  }
}

TEST_F(AppTest, WithoutADisplayAWindowedRunStopsAndSaysWhatToDo) {
  // SDL_VIDEODRIVER is on the list too, since it can select the dummy driver, which needs no
  // display.
  const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  RunResult r = testsupport::RunChild(SP_DEMO_APP, {"--frames", "5", "--data-dir", (tmp / "data").string()}, tmp, noDisplay);
  EXPECT_EQ(r.status, 1);
  // The whole error output is compared, so an extra line would fail the test as well.
  EXPECT_EQ(r.err, "no display to open a window on: set DISPLAY or pass --headless\n");
  // Headless needs none.
  r = testsupport::RunChild(SP_DEMO_APP, {"--headless", "--frames", "5", "--data-dir", (tmp / "data").string()}, tmp,
                            noDisplay);
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(AppTest, HelpPrintsTheOptions) {
  RunResult r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--headless"), std::string::npos);
  EXPECT_NE(r.out.find("--screenshot FILE@N"), std::string::npos);
}

TEST_F(AppTest, AScreenshotTheRunNeverReachesFailsTheRun) {
  fs::path script = WriteScript("quit.script", "2 quit\n");
  RunResult r = Run({"--headless", "--frames", "20", "--fixed-dt", "0.02", "--script", script.string(), "--screenshot",
                     (tmp / "late.png").string() + "@10", "--data-dir", (tmp / "data").string()});
  EXPECT_EQ(r.status, 1);
  // The quit comes before frame 2, so frame 1 is the last to run and frame 10 is never drawn. The
  // status is 1, not the 2 of a bad option.
  EXPECT_NE(r.err.find("the run ended after frame 1, before the screenshot"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(tmp / "late.png"));
}

TEST_F(AppTest, WindowModeRunsOnTheDummyVideoDriver) {
  // Three frames count from 0, so "@2" is the last. Without "--headless" the picture has to come
  // from the window path.
  RunResult r = Run({"--frames", "3", "--fixed-dt", "0.02", "--size", "320x200", "--screenshot",
                     (tmp / "w.png").string() + "@2", "--data-dir", (tmp / "data").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  std::optional<engine::Image> shot = engine::LoadImageFile((tmp / "w.png").string());
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->Width(), 320);
  EXPECT_EQ(shot->Height(), 200);
  EXPECT_EQ(shot->GetPixel(5, 5), engine::Color32(135, 199, 235, 255));
}

}  // namespace
