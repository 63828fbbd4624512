#pragma once
// Scripted input for repeatable runs. Plain text, one event a line:
//
//   FRAME down FINGER X Y      a finger touches the screen
//   FRAME move FINGER X Y      it moves
//   FRAME up FINGER X Y        it lifts
//   FRAME key NAME             a key is pressed and released (released on the next frame)
//   FRAME keydown NAME         a key is pressed and held
//   FRAME keyup NAME           a held key is released
//   FRAME text TEXT            committed text (UTF-8), the rest of the line after one space
//   FRAME focus lost           the window loses focus
//   FRAME focus gained         it gets focus back
//   FRAME quit                 the run ends before this frame
//   FRAME close                the window is closed before this frame: the run ends as by
//                              its close button (focus loss if focused, then quit)
//
// FRAME is the frame number (0 is the first frame) whose input snapshot the event enters.
// X and Y are pixels of the window or target, origin top left. NAME is a key name ("Left",
// "Return", "A", "Left Shift"). '#' starts a comment, except inside the TEXT of a text line.
// Blank lines are skipped. Lines may come in any frame order; events of one frame keep the
// file order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class InputSystem;

enum class ScriptEventKind : int32_t {
  Down = 0,
  Move,
  Up,
  Key,
  KeyDown,
  KeyUp,
  Text,
  FocusLost,
  FocusGained,
  Quit,
  Close,
};

struct ScriptEvent {
  int32_t frame = 0;
  ScriptEventKind kind = ScriptEventKind::Down;
  int32_t finger = 0;
  float x = 0.0f;
  float y = 0.0f;
  // The key name of key events, the text of a text event.
  std::string text;
  // 1-based line in the file.
  int32_t line = 0;
};

class InputScript {
 public:
  // Highest finger number a script may use.
  static constexpr int32_t kMaxFinger = 1023;

  // False with `error` ("FILE:LINE: what is wrong") on the first bad line, and `out` left
  // empty. Also refused: a finger going down twice, or moving or lifting without being down,
  // and a key name holding a NUL byte.
  static bool Parse(const std::string& content, const std::string& fileName, InputScript& out,
                    std::string& error);
  static bool Load(const std::string& path, InputScript& out, std::string& error);

  // Sorted by frame, file order within a frame.
  const std::vector<ScriptEvent>& GetEvents() const { return events; }
  bool IsEmpty() const { return events.empty(); }
  // The last frame that holds an event, -1 when none.
  int32_t GetLastFrame() const { return events.empty() ? -1 : events.back().frame; }

  // Events of frames up to and including `frame` not handed out yet, in order.
  std::vector<ScriptEvent> TakeDue(int32_t frame);
  // Takes the due events: touches, keys and text are queued into `input` as raw events
  // (fingers as injected fingers, in top-left pixels); focus, quit and close go to `onOther`.
  void FeedFrame(int32_t frame, InputSystem& input, const std::function<void(const ScriptEvent&)>& onOther);

 private:
  std::vector<ScriptEvent> events;
  size_t cursor = 0;
};

}  // namespace engine
