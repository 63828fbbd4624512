/*
 * Checks that a text script of timed input events parses into ScriptEvents sorted by frame, and
 * that replaying them drives the same Input snapshot that game code reads. The parse tests need no
 * engine: they compare events, or the exact error message, with literals. The replay tests go
 * through the InputScriptRun fixture, which hands the script the engine's current frame number,
 * runs that frame and then lets the test read the snapshot. Events that do not go to the input
 * system come back through a callback and gather in the fixture's list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "tests/support/EngineTest.h"

using engine::Input;
using engine::InputScript;
using engine::InputSystem;
using engine::KeyCode;
using engine::ScriptEvent;
using engine::ScriptEventKind;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// A function that returns a value cannot use ASSERT, so a failed parse is recorded with its
// message and the test goes on with whatever the script holds. "t.script" is just a label for
// messages; no file is opened.
InputScript MustParse(const std::string& text) {
  InputScript script;
  std::string error;
  EXPECT_TRUE(InputScript::Parse(text, "t.script", script, error)) << error;
  return script;
}

// The first event line in the text is for frame 10, yet it must come out as e[8], after the events
// of frames 2 to 8. Its finger is put down by a later line, so pairing ups with downs has to
// follow frames, not lines.
TEST(InputScriptParse, ReadsEveryEventKindInFrameOrder) {
  InputScript s = MustParse(
      "# a comment line\n"
      "\n"
      "  10 up 0 30 40.5   # trailing comment\n"
      "2 down 0 10 20\r\n"
      "3\tmove 0 15 -5\n"
      "4 key Left\n"
      "4 keydown Left Shift\n"
      "5 keyup Left Shift\n"
      "6 text 你好 # not a comment\n"
      "7 focus lost\n"
      "8 focus gained\n"
      "12 quit\n"
      "13 close # the window's close button\n");
  const std::vector<ScriptEvent>& e = s.GetEvents();
  // Must be an ASSERT: the indexing below would run past the end of a shorter list.
  ASSERT_EQ(e.size(), 11u);
  EXPECT_EQ(e[0].kind, ScriptEventKind::Down);
  EXPECT_EQ(e[0].frame, 2);
  // Line numbers start at 1 and count comment and blank lines, so the "2 down" line is number 4.
  EXPECT_EQ(e[0].line, 4);
  EXPECT_EQ(e[0].x, 10.0f);
  EXPECT_EQ(e[0].y, 20.0f);
  EXPECT_EQ(e[1].kind, ScriptEventKind::Move);
  EXPECT_EQ(e[1].y, -5.0f);
  EXPECT_EQ(e[2].kind, ScriptEventKind::Key);
  EXPECT_EQ(e[2].text, "Left");
  EXPECT_EQ(e[3].kind, ScriptEventKind::KeyDown);
  EXPECT_EQ(e[3].text, "Left Shift");
  EXPECT_EQ(e[4].kind, ScriptEventKind::KeyUp);
  EXPECT_EQ(e[5].kind, ScriptEventKind::Text);
  // A text event keeps the rest of its line, so "#" opens no comment here, unlike after the up
  // event.
  EXPECT_EQ(e[5].text, "你好 # not a comment");
  EXPECT_EQ(e[6].kind, ScriptEventKind::FocusLost);
  EXPECT_EQ(e[7].kind, ScriptEventKind::FocusGained);
  EXPECT_EQ(e[8].kind, ScriptEventKind::Up);
  EXPECT_EQ(e[8].frame, 10);
  EXPECT_EQ(e[8].x, 30.0f);
  EXPECT_EQ(e[8].y, 40.5f);
  EXPECT_EQ(e[9].kind, ScriptEventKind::Quit);
  EXPECT_EQ(e[10].kind, ScriptEventKind::Close);
  EXPECT_EQ(e[10].frame, 13);
  EXPECT_EQ(s.GetLastFrame(), 13);
}

TEST(InputScriptParse, BadLinesNameTheFileAndLine) {
  struct Case {
    // A std::string, not a char pointer, so that one case can carry a NUL byte in the middle of
    // its text.
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {"x down 0 1 2\n", "t.script:1: 'x' is not a frame number"},
      {"-1 down 0 1 2\n", "t.script:1: '-1' is not a frame number"},
      {"# ok\n5\n", "t.script:2: missing event after the frame number"},
      {"1 jump\n", "t.script:1: unknown event 'jump'"},
      {"1 down 0 1\n", "t.script:1: down needs FINGER X Y"},
      {"1 down 0 1 2 3\n", "t.script:1: down needs FINGER X Y"},
      {"1 down a 1 2\n", "t.script:1: finger 'a' is not a number from 0 to 1023"},
      {"1 down 5000 1 2\n", "t.script:1: finger '5000' is not a number from 0 to 1023"},
      {"1 down 0 1e 2\n", "t.script:1: x '1e' is not a number"},
      {"1 down 0 1 nan\n", "t.script:1: y 'nan' is not a number"},
      {"1 key\n", "t.script:1: key needs a key name"},
      {"1 key Lefty\n", "t.script:1: unknown key name 'Lefty'"},
      // The key lookup would stop at the NUL and take the name for "%".
      {std::string("9 keyup %\0\r  # x\n", 17), "t.script:1: key name holds a NUL byte"},
      {"1 text\n", "t.script:1: text needs the text after one space"},
      {"1 text \xff\xfe\n", "t.script:1: text is not valid UTF-8"},
      {"1 focus\n", "t.script:1: focus needs 'lost' or 'gained'"},
      {"1 focus away\n", "t.script:1: focus needs 'lost' or 'gained'"},
      {"1 quit now\n", "t.script:1: quit takes nothing after it"},
      {"1 close x\n", "t.script:1: close takes nothing after it"},
      {"1 move 0 1 2\n", "t.script:1: finger 0 is not down"},
      {"1 down 0 1 2\n2 down 0 1 2\n", "t.script:2: finger 0 goes down while already down"},
      // Checked in frame order: the up on line 1 comes after the down on line 2.
      {"5 up 3 1 2\n1 down 3 1 2\n6 up 3 1 2\n", "t.script:3: finger 3 is not down"},
  };
  for (const Case& c : cases) {
    // A fresh script and message per case keep an earlier error from passing for this one.
    InputScript s;
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, "t.script", s, error)) << c.text;
    EXPECT_EQ(error, c.expected) << c.text;
  }
}

TEST(InputScriptParse, MissingFileIsAnError) {
  InputScript s;
  std::string error;
  EXPECT_FALSE(InputScript::Load("/nonexistent/dir/x.script", s, error));
  // The message starts with the path and has no line number, since nothing was read.
  EXPECT_EQ(error, "/nonexistent/dir/x.script: cannot open the script file");
}

// Replays a script against a real engine. Fingers, keys and text reach the InputSystem directly,
// while focus and close events land in others for the test to inspect.
class InputScriptRun : public testsupport::EngineTest {
 protected:
  // Runs frames the way the application does: the script feeds each frame before it runs.
  void Run(InputScript& script, int32_t frames, const std::function<void()>& eachFrame) {
    for (int32_t i = 0; i < frames; ++i) {
      // Script frames are matched against the engine's own counter, not against i. The feed has to
      // precede RunFrame, because that call builds the snapshot eachFrame reads; fed afterwards,
      // an event for frame 1 would first show in frame 2.
      script.FeedFrame(engine::Time::GetFrameCount(), eng->GetSystem<InputSystem>(),
                       [this](const ScriptEvent& e) { others.push_back(e); });
      eng->RunFrame();
      eachFrame();
    }
  }
  std::vector<ScriptEvent> others;
};

TEST_F(InputScriptRun, ScriptedFingersReachTheSnapshotAtTheirFrames) {
  InputScript script = MustParse(
      "1 down 0 100 200\n"
      "1 down 1 300 400\n"
      "2 move 0 110 190\n"
      "3 up 0 110 190\n"
      "3 up 1 300 400\n"
      "5 down 4 50 60\n"
      "5 up 4 50 60\n"
      "6 focus lost\n"
      "7 close\n");
  std::vector<std::string> seen;
  // Eight frames, 0 to 7, so that the last scripted event, on frame 7, is still fed.
  Run(script, 8, [&] {
    std::string frame;
    for (const engine::Touch& t : Input::GetTouches()) {
      // Indexed by the numeric value of TouchPhase, so the letters must stay in the order of that
      // enum.
      static const char* kPhase[] = {"B", "M", "S", "E", "C"};
      frame += std::to_string(t.fingerId) + kPhase[static_cast<int>(t.phase)] + "(" +
               std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y)) +
               ") ";
    }
    seen.push_back(frame);
  });
  // One entry per frame, starting with frame 0. Script coordinates count y from the top of the 720
  // high target and the snapshot from the bottom: 200 becomes 720 - 200 = 520. Finger 1 has no
  // event on frame 2, so it reads S there.
  const std::vector<std::string> expected = {
      "",
      "0B(100,520) 1B(300,320) ",
      "0M(110,530) 1S(300,320) ",
      "0E(110,530) 1E(300,320) ",
      "",
      "0B(50,660) ",  // script finger 4 takes the lowest free id
      "0E(50,660) ",  // down and up in one frame: Ended a frame later
      "",
  };
  EXPECT_EQ(seen, expected);
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0].kind, ScriptEventKind::FocusLost);
  EXPECT_EQ(others[0].frame, 6);
  EXPECT_EQ(others[1].kind, ScriptEventKind::Close);
  EXPECT_EQ(others[1].frame, 7);
}

TEST_F(InputScriptRun, ScriptedKeysAndText) {
  InputScript script = MustParse(
      "0 key Right\n"
      "2 keydown Up\n"
      "4 keyup Up\n"
      "4 text 小明\n");
  std::vector<std::string> seen;
  Run(script, 6, [&] {
    std::string s;
    // Independent checks, not an else chain, so a key that is both released and still held would
    // give "UU-" and fail on frame 4.
    if (Input::GetKeyDown(KeyCode::RightArrow)) s += "R+";
    if (Input::GetKeyUp(KeyCode::RightArrow)) s += "R-";
    if (Input::GetKey(KeyCode::UpArrow)) s += "U";
    if (Input::GetKeyUp(KeyCode::UpArrow)) s += "U-";
    s += Input::GetInputString();
    seen.push_back(s);
  });
  // "key" presses and releases in one frame, which shows as down on frame 0 and up on frame 1.
  // "keydown" holds until its "keyup", hence U on frames 2 and 3. The text lives for frame 4
  // alone.
  const std::vector<std::string> expected = {"R+", "R-", "U", "U", "U-小明", ""};
  EXPECT_EQ(seen, expected);
}

TEST_F(InputScriptRun, LoadsFromAFile) {
  std::string path = (dataDir / "run.script").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(path) << "0 down 2 640 360\n1 up 2 640 360\n";
  InputScript script;
  std::string error;
  ASSERT_TRUE(InputScript::Load(path, script, error)) << error;
  std::vector<TouchPhase> phases;
  // The argument is a position in the snapshot, not a finger number: script finger 2 is the sole
  // touch, so it sits at 0.
  Run(script, 2, [&] { phases.push_back(Input::GetTouch(0).phase); });
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(640.0f, 360.0f));
}

}  // namespace
