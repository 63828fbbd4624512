#pragma once
// Input: a touch snapshot per frame, keyboard state and text input.
//
// Touches come from touch-screen fingers and from the mouse (the left button is a finger),
// and from scripted or injected events; all take the same path: raw events are queued into
// the InputSystem and turned into the frame's snapshot in its OnInput step.
//
// Screen positions in the snapshot are pixels of the drawing target with the origin at the
// BOTTOM left and y growing upwards, the convention of Camera::ScreenToWorldPoint. A raw
// event at top-left pixel (x, y) reads (x, height - y). Raw events (QueueTouch, SDL) use
// top-left pixels like the window system.
//
// Finger ids are small (0 to 11): each new finger takes the lowest id not in use, the mouse
// too (so the mouse is finger 0 unless a touch is already down). An id is free again once
// its Ended or Canceled phase was in a snapshot. With twelve fingers down a thirteenth is
// ignored until it lifts.
//
// Phases: a touch shows Began in the snapshot of the frame it went down, then Moved or
// Stationary, then Ended (or Canceled) in exactly one snapshot. A press and release within
// one frame still shows Began, and Ended in the next snapshot. Keys behave the same way.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/System.h"

namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int32_t fingerId = -1;
  TouchPhase phase = TouchPhase::Canceled;
  // Pixels, origin bottom left.
  Vector2 position;
  // Change of position since the previous snapshot; zero when the touch began.
  Vector2 deltaPosition;
};

// Keys the game names directly; any other key is reachable by its name.
enum class KeyCode : int32_t {
  None = 0,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Return,
  Escape,
  Backspace,
  Tab,
  Space,
  Delete,
  Home,
  End,
  F11,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
};

// The text being composed in an input method, not committed yet.
struct TextComposition {
  std::string text;
  // In characters (code points) from the start of text.
  int32_t cursor = 0;
  int32_t selectionLength = 0;
};

enum class RawTouchKind : int32_t { Down = 0, Move = 1, Up = 2 };

class Input {
 public:
  static constexpr int32_t kMaxTouches = 12;

  // ---- touches ----
  static int32_t GetTouchCount();
  // A touch with fingerId -1 when index is out of range.
  static Touch GetTouch(int32_t index);
  static const std::vector<Touch>& GetTouches();

  // ---- mouse (0 left, 1 right, 2 middle) ----
  static bool GetMouseButton(int32_t button);
  static bool GetMouseButtonDown(int32_t button);
  static bool GetMouseButtonUp(int32_t button);
  // Pixels, origin bottom left.
  static Vector2 GetMousePosition();

  // ---- keyboard ----
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Pressed this frame, or repeated by the keyboard while held (text editing keys).
  static bool GetKeyRepeat(KeyCode key);
  // By key name ("Left", "Return", "A"); false for unknown names.
  static bool GetKey(const std::string& keyName);
  static bool GetKeyDown(const std::string& keyName);
  static bool GetKeyUp(const std::string& keyName);

  // ---- text ----
  // Text committed this frame, one entry per commit.
  static const std::vector<std::string>& GetCommittedText();
  // The same joined into one string.
  static std::string GetInputString();
  static const TextComposition& GetComposition();
  // Turns the input method on for a text field; `screenRect` (pixels, origin bottom left)
  // tells it where the field is.
  static void StartTextInput(const Rect& screenRect = Rect());
  static void StopTextInput();
  static bool IsTextInputActive();
};

class InputSystem final : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;

  // Early in the input phase: other systems read this frame's snapshot.
  int32_t Order() const override { return -1000; }
  void OnInput() override;

  // ---- raw events, taken into the next snapshot ----
  // An injected finger (tests, scripts); x and y are top-left pixels of the target.
  void QueueTouch(RawTouchKind kind, int64_t finger, float x, float y);
  // Mouse button and motion in top-left pixels of the target.
  void QueueMouseButton(int32_t button, bool down, float x, float y);
  void QueueMouseMotion(float x, float y);
  // False (nothing queued) for an unknown key name.
  bool QueueKey(const std::string& keyName, bool down);
  void QueueKey(KeyCode key, bool down);
  void QueueText(const std::string& text);
  void QueueComposition(const std::string& text, int32_t cursor, int32_t selectionLength);
  // Every touch still down ends as Canceled; held keys and buttons are released. Sent on
  // focus loss, since the releases may never arrive.
  void QueueCancelAll();

  // Takes one SDL_Event (passed as void* to keep SDL out of this header). True when it was
  // an input event. The caller still owns the event (and frees SDL_TEXTEDITING_EXT text).
  bool HandleSdlEvent(const void* sdlEvent);
  // Window size in window coordinates, for events in window or normalised coordinates;
  // they are scaled to the target size. Unset: the window is the target.
  void SetWindowSize(int32_t width, int32_t height);

  // ---- this frame's snapshot ----
  const std::vector<Touch>& GetTouches() const { return touches; }
  Vector2 GetMousePosition() const;
  bool GetButton(int32_t code) const;
  bool GetButtonDown(int32_t code) const;
  bool GetButtonUp(int32_t code) const;
  bool GetButtonRepeat(int32_t code) const;
  const std::vector<std::string>& GetCommittedText() const { return committed; }
  const TextComposition& GetComposition() const { return composition; }
  bool IsTextInputActive() const { return textInputActive; }
  void SetTextInputActive(bool active, const Rect& screenRect);

  // Keys and mouse buttons share one table: keys by their key code, mouse buttons by these.
  static int32_t MouseButtonCode(int32_t button);
  static int32_t KeyCodeToCode(KeyCode key);
  // 0 for unknown names.
  static int32_t KeyNameToCode(const std::string& keyName);

 private:
  enum class Source : int32_t { Finger = 0, Mouse = 1, Injected = 2 };
  struct RawKey {
    Source source = Source::Injected;
    int64_t device = 0;
    int64_t finger = 0;
    bool operator==(const RawKey& o) const { return source == o.source && device == o.device && finger == o.finger; }
  };
  enum class RawKind : int32_t { Down, Move, Up, Cancel, CancelAll, Button, Text, Composition };
  struct RawEvent {
    RawKind kind = RawKind::Down;
    RawKey key;
    float x = 0.0f;
    float y = 0.0f;
    int32_t code = 0;
    bool down = false;
    bool repeat = false;
    std::string text;
    int32_t cursor = 0;
    int32_t length = 0;
  };
  struct Tracked {
    RawKey key;
    int32_t id = 0;
    Vector2 pos;           // top-left pixels
    Vector2 snapshotPos;   // pos at the previous snapshot
    bool began = false;
    bool ended = false;
    bool canceled = false;
  };

  void QueueRaw(RawEvent e);
  void ProcessTouchEvents(std::vector<RawEvent>& events);
  void ProcessButtonEvents(std::vector<RawEvent>& events);
  Vector2 WindowToTarget(float x, float y) const;
  Vector2 ToScreen(const Vector2& topLeft) const;

  std::vector<RawEvent> queued;
  std::vector<RawEvent> carriedTouches;
  std::vector<RawEvent> carriedButtons;
  std::vector<Tracked> tracked;
  std::vector<RawKey> ignored;  // fingers beyond the id limit, until they lift
  std::vector<Touch> touches;

  std::vector<int32_t> held;
  std::vector<int32_t> pressedNow;
  std::vector<int32_t> releasedNow;
  std::vector<int32_t> repeatedNow;

  Vector2 rawMouse;       // top-left, latest event
  Vector2 mousePosition;  // bottom-left, this snapshot

  std::vector<std::string> committed;
  TextComposition composition;
  bool textInputActive = false;

  int32_t windowWidth = 0;
  int32_t windowHeight = 0;
};

}  // namespace engine
