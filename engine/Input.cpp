/*
 * Turns raw input events into one snapshot per frame and answers the static Input queries from it.
 * SDL events and the Queue calls both end up in queued, with positions already in top-left target
 * pixels and keys as integer codes. OnInput empties that list, sorting it into touch events,
 * button events and text, and the two Process methods then update the tracked fingers and held
 * codes. A finger or button that has already changed in a frame has its later events carried to
 * the next one, so a quick tap is not lost. The queries read the stored results and fall back to
 * empty values when there is no engine.
 */
#include "engine/Input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Gives null when there is no engine, which lets the Input functions below return a neutral answer
// instead of failing.
InputSystem* System() {
  Engine* e = Engine::TryGet();
  return e ? &e->GetSystem<InputSystem>() : nullptr;
}

// The static vector gives callers that receive a reference something that outlives the call when
// there is no system.
const std::vector<Touch>& NoTouches() {
  static const std::vector<Touch> none;
  return none;
}

const std::vector<std::string>& NoText() {
  static const std::vector<std::string> none;
  return none;
}

bool Contains(const std::vector<int32_t>& v, int32_t x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Closes the gap and keeps the order of the remaining codes; a code that is not in the list leaves
// it unchanged.
void Remove(std::vector<int32_t>& v, int32_t x) { v.erase(std::remove(v.begin(), v.end(), x), v.end()); }

}  // namespace

// ---------------------------------------------------------------- InputSystem

InputSystem::InputSystem() = default;

// SDL may already have been shut down when the system is destroyed, so the video subsystem is
// checked before calling into it.
InputSystem::~InputSystem() {
  if (textInputActive && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

// Buttons 0, 1 and 2 become -1, -2 and -3. SDL key codes are not negative, so the two kinds cannot
// collide in the shared held list, and 0 stays free to mean no key.
int32_t InputSystem::MouseButtonCode(int32_t button) { return -1 - button; }

// Maps to SDL key codes, the same numbers that KeyNameToCode and real key events produce, so a key
// asked for by enum or by name finds the same entry in the held list.
int32_t InputSystem::KeyCodeToCode(KeyCode key) {
  switch (key) {
    case KeyCode::None: return 0;
    case KeyCode::LeftArrow: return SDLK_LEFT;
    case KeyCode::RightArrow: return SDLK_RIGHT;
    case KeyCode::UpArrow: return SDLK_UP;
    case KeyCode::DownArrow: return SDLK_DOWN;
    case KeyCode::Return: return SDLK_RETURN;
    case KeyCode::Escape: return SDLK_ESCAPE;
    case KeyCode::Backspace: return SDLK_BACKSPACE;
    case KeyCode::Tab: return SDLK_TAB;
    case KeyCode::Space: return SDLK_SPACE;
    case KeyCode::Delete: return SDLK_DELETE;
    case KeyCode::Home: return SDLK_HOME;
    case KeyCode::End: return SDLK_END;
    case KeyCode::F11: return SDLK_F11;
    case KeyCode::LeftShift: return SDLK_LSHIFT;
    case KeyCode::RightShift: return SDLK_RSHIFT;
    case KeyCode::LeftControl: return SDLK_LCTRL;
    case KeyCode::RightControl: return SDLK_RCTRL;
    case KeyCode::LeftAlt: return SDLK_LALT;
    case KeyCode::RightAlt: return SDLK_RALT;
  }
  // A value outside the listed cases counts as no key; QueueKey drops code 0 and the GetButton
  // queries answer false for it.
  return 0;
}

// SDL returns its unknown key code, which is 0, for a name it does not recognise, so an empty name
// and an unknown one give the same result.
int32_t InputSystem::KeyNameToCode(const std::string& keyName) {
  if (keyName.empty()) return 0;
  return static_cast<int32_t>(SDL_GetKeyFromName(keyName.c_str()));
}

void InputSystem::QueueRaw(RawEvent e) { queued.push_back(std::move(e)); }

// The Injected source is part of the key, so a scripted finger 0 is never confused with the mouse
// or with a real finger 0.
void InputSystem::QueueTouch(RawTouchKind kind, int64_t finger, float x, float y) {
  RawEvent e;
  e.kind = kind == RawTouchKind::Down ? RawKind::Down : kind == RawTouchKind::Move ? RawKind::Move : RawKind::Up;
  e.key = {Source::Injected, 0, finger};
  e.x = x;
  e.y = y;
  QueueRaw(std::move(e));
}

// Takes effect in two ways for the left button: as a button code and as a touch under the fixed
// mouse key. The two events go through separate processing in OnInput, so both GetMouseButton and
// GetTouches see the press. Buttons outside 0 to 2 are dropped before the mouse position is
// touched.
void InputSystem::QueueMouseButton(int32_t button, bool down, float x, float y) {
  if (button < 0 || button > 2) return;
  rawMouse = {x, y};
  RawEvent b;
  b.kind = RawKind::Button;
  b.code = MouseButtonCode(button);
  b.down = down;
  QueueRaw(b);
  if (button == 0) {
    RawEvent t;
    t.kind = down ? RawKind::Down : RawKind::Up;
    t.key = {Source::Mouse, 0, 0};
    t.x = x;
    t.y = y;
    QueueRaw(std::move(t));
  }
}

// The position is stored at once but reaches GetMousePosition only when the next OnInput copies it
// into the snapshot.
void InputSystem::QueueMouseMotion(float x, float y) {
  rawMouse = {x, y};
  // Only a held left button makes the mouse finger move; a stray move is dropped later.
  RawEvent t;
  t.kind = RawKind::Move;
  t.key = {Source::Mouse, 0, 0};
  t.x = x;
  t.y = y;
  QueueRaw(std::move(t));
}

bool InputSystem::QueueKey(const std::string& keyName, bool down) {
  int32_t code = KeyNameToCode(keyName);
  if (code == 0) {
    Log::Warning("input: unknown key name '%s'", keyName.c_str());
    return false;
  }
  RawEvent e;
  e.kind = RawKind::Button;
  e.code = code;
  e.down = down;
  QueueRaw(std::move(e));
  return true;
}

// KeyCode::None has code 0 and queues nothing; no warning is logged here, unlike the overload that
// takes a name.
void InputSystem::QueueKey(KeyCode key, bool down) {
  int32_t code = KeyCodeToCode(key);
  if (code == 0) return;
  RawEvent e;
  e.kind = RawKind::Button;
  e.code = code;
  e.down = down;
  QueueRaw(std::move(e));
}

void InputSystem::QueueText(const std::string& text) {
  if (text.empty()) return;
  RawEvent e;
  e.kind = RawKind::Text;
  e.text = text;
  QueueRaw(std::move(e));
}

// Empty text is queued too, unlike in QueueText, because it is how a finished or abandoned
// composition gets cleared. Negative cursor or length values are raised to 0.
void InputSystem::QueueComposition(const std::string& text, int32_t cursor, int32_t selectionLength) {
  RawEvent e;
  e.kind = RawKind::Composition;
  e.text = text;
  e.cursor = std::max(0, cursor);
  e.length = std::max(0, selectionLength);
  QueueRaw(std::move(e));
}

// Only a marker is queued. OnInput adds the button releases and ProcessTouchEvents cancels the
// touches, so events queued before it are still handled first.
void InputSystem::QueueCancelAll() {
  RawEvent e;
  e.kind = RawKind::CancelAll;
  QueueRaw(std::move(e));
}

// A size of 0 in either direction counts as unset, and WindowToTarget then passes positions
// through unscaled.
void InputSystem::SetWindowSize(int32_t width, int32_t height) {
  windowWidth = std::max(0, width);
  windowHeight = std::max(0, height);
}

// Scales each axis on its own. With a window 800 wide and a target 1600 wide, x = 400 becomes 400
// * 1600 / 800 = 800.
Vector2 InputSystem::WindowToTarget(float x, float y) const {
  if (windowWidth <= 0 || windowHeight <= 0) return {x, y};
  return {x * static_cast<float>(Screen::GetWidth()) / static_cast<float>(windowWidth),
          y * static_cast<float>(Screen::GetHeight()) / static_cast<float>(windowHeight)};
}

// Flips y only: in a target 720 high, a top-left y of 100 becomes 620. It is applied when the
// snapshot is built, so tracked positions stay in top-left pixels until then.
Vector2 InputSystem::ToScreen(const Vector2& topLeft) const {
  return {topLeft.x, static_cast<float>(Screen::GetHeight()) - topLeft.y};
}

// True means the event type was recognised as input, not that something was queued: duplicates
// made by SDL and unsupported mouse buttons are dropped but still return true. The argument must
// point to an SDL_Event, as the cast cannot check it.
bool InputSystem::HandleSdlEvent(const void* sdlEvent) {
  if (!sdlEvent) return false;
  const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
  switch (ev.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches that SDL made up from the mouse are already handled as the mouse.
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      // Finger positions are normalised to the window.
      float w = static_cast<float>(windowWidth > 0 ? windowWidth : Screen::GetWidth());
      float h = static_cast<float>(windowHeight > 0 ? windowHeight : Screen::GetHeight());
      Vector2 p = WindowToTarget(ev.tfinger.x * w, ev.tfinger.y * h);
      RawEvent e;
      e.kind = ev.type == SDL_FINGERDOWN ? RawKind::Down : ev.type == SDL_FINGERUP ? RawKind::Up : RawKind::Move;
      e.key = {Source::Finger, static_cast<int64_t>(ev.tfinger.touchId), static_cast<int64_t>(ev.tfinger.fingerId)};
      e.x = p.x;
      e.y = p.y;
      QueueRaw(std::move(e));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Mouse events that SDL made up from a touch: the touch itself counts.
      if (ev.button.which == SDL_TOUCH_MOUSEID) return true;
      int32_t button = ev.button.button == SDL_BUTTON_LEFT     ? 0
                       : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                       : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                               : -1;
      // Extra mouse buttons, such as side buttons, have no code in the table and are swallowed
      // here.
      if (button < 0) return true;
      Vector2 p = WindowToTarget(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      QueueMouseButton(button, ev.type == SDL_MOUSEBUTTONDOWN, p.x, p.y);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;
      Vector2 p = WindowToTarget(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      // Without the left button there is no mouse finger to move, so only the pointer position is
      // updated and no event is queued.
      if (ev.motion.state & SDL_BUTTON_LMASK) {
        QueueMouseMotion(p.x, p.y);
      } else {
        rawMouse = p;
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      RawEvent e;
      e.kind = RawKind::Button;
      e.code = static_cast<int32_t>(ev.key.keysym.sym);
      e.down = ev.type == SDL_KEYDOWN;
      // The repeat flag keeps keyboard auto-repeat apart from a real press; ProcessButtonEvents
      // relies on it so that a held key does not count as pressed again.
      e.repeat = ev.key.repeat != 0;
      if (e.code != 0) QueueRaw(std::move(e));
      return true;
    }
    case SDL_TEXTINPUT: {
      // The text is NUL-terminated within its fixed buffer.
      size_t n = 0;
      while (n < sizeof(ev.text.text) && ev.text.text[n] != '\0') ++n;
      QueueText(std::string(ev.text.text, n));
      return true;
    }
    case SDL_TEXTEDITING: {
      size_t n = 0;
      while (n < sizeof(ev.edit.text) && ev.edit.text[n] != '\0') ++n;
      QueueComposition(std::string(ev.edit.text, n), ev.edit.start, ev.edit.length);
      return true;
    }
    case SDL_TEXTEDITING_EXT: {
      // SDL passes this text by pointer. It is copied into a string here, so the queued event does
      // not depend on the caller's buffer after this call.
      QueueComposition(ev.editExt.text ? std::string(ev.editExt.text) : std::string(), ev.editExt.start,
                       ev.editExt.length);
      return true;
    }
    default:
      return false;
  }
}

// The flag is set before the video check, so IsTextInputActive also answers correctly when SDL
// video is not running. Turning input off drops the unfinished composition at once, without
// waiting for the next OnInput.
void InputSystem::SetTextInputActive(bool active, const Rect& screenRect) {
  textInputActive = active;
  if (!active) composition = TextComposition();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (active) {
    // An empty rectangle, the default of Input::StartTextInput, leaves SDL's previous text area in
    // place.
    if (screenRect.width > 0.0f && screenRect.height > 0.0f) {
      // Bottom-left screen rectangle to the window's top-left one.
      float sx = windowWidth > 0 ? static_cast<float>(windowWidth) / static_cast<float>(Screen::GetWidth()) : 1.0f;
      float sy = windowHeight > 0 ? static_cast<float>(windowHeight) / static_cast<float>(Screen::GetHeight()) : 1.0f;
      SDL_Rect r;
      r.x = static_cast<int>(screenRect.x * sx);
      // The top edge in window terms is the distance from the target's top down to yMax. With a
      // target 1000 high, a window 500 high and yMax 150, this gives (1000 - 150) * 0.5 = 425.
      r.y = static_cast<int>((static_cast<float>(Screen::GetHeight()) - screenRect.yMax()) * sy);
      r.w = static_cast<int>(screenRect.width * sx);
      r.h = static_cast<int>(screenRect.height * sy);
      SDL_SetTextInputRect(&r);
    }
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

// Events carried from the last frame go first, so they stay ahead of newer ones for the same
// finger or key. Order is kept within the touch list and within the button list, but not between
// the two.
void InputSystem::OnInput() {
  std::vector<RawEvent> touchEvents;
  std::vector<RawEvent> buttonEvents;
  // Swapping also empties the carry lists, which the Process methods refill with whatever must
  // wait for the next frame.
  touchEvents.swap(carriedTouches);
  buttonEvents.swap(carriedButtons);
  // Committed text lasts for a single frame, while composition keeps its value until a new
  // composition event replaces it or text input is turned off.
  committed.clear();

  std::vector<RawEvent> fresh;
  fresh.swap(queued);
  for (RawEvent& e : fresh) {
    switch (e.kind) {
      case RawKind::Down:
      case RawKind::Move:
      case RawKind::Up:
      case RawKind::Cancel:
        touchEvents.push_back(std::move(e));
        break;
      case RawKind::CancelAll: {
        // Expands against what is down when it is handled, keeping its place in the order.
        touchEvents.push_back(e);
        // The releases take the ordinary button path, so they show up in releasedNow like real
        // ones. The held list is only read here; ProcessButtonEvents changes it later.
        for (int32_t code : held) {
          RawEvent up;
          up.kind = RawKind::Button;
          up.code = code;
          up.down = false;
          buttonEvents.push_back(up);
        }
        break;
      }
      case RawKind::Button:
        buttonEvents.push_back(std::move(e));
        break;
      case RawKind::Text:
        committed.push_back(std::move(e.text));
        break;
      case RawKind::Composition:
        composition.text = std::move(e.text);
        composition.cursor = e.cursor;
        composition.selectionLength = e.length;
        break;
    }
  }

  ProcessTouchEvents(touchEvents);
  ProcessButtonEvents(buttonEvents);
  mousePosition = ToScreen(rawMouse);
}

// Runs in three steps: retire touches that ended in the last snapshot, apply the events in order,
// then build the new snapshot. Ended touches stay in tracked until the next call, which keeps
// their id from being given to another finger in the same frame.
void InputSystem::ProcessTouchEvents(std::vector<RawEvent>& events) {
  // Touches whose end was shown last frame leave; their ids are free again.
  tracked.erase(std::remove_if(tracked.begin(), tracked.end(), [](const Tracked& t) { return t.ended || t.canceled; }),
                tracked.end());
  for (Tracked& t : tracked) t.began = false;

  // A finger whose touch began or ended this frame keeps its further events for the next
  // frame, so every phase is seen in a snapshot of its own.
  std::vector<RawKey> deferred;
  auto isDeferred = [&](const RawKey& k) { return std::find(deferred.begin(), deferred.end(), k) != deferred.end(); };
  auto findActive = [&](const RawKey& k) -> Tracked* {
    for (Tracked& t : tracked) {
      if (t.key == k && !t.ended && !t.canceled) return &t;
    }
    return nullptr;
  };
  auto isIgnored = [&](const RawKey& k) { return std::find(ignored.begin(), ignored.end(), k) != ignored.end(); };

  for (size_t i = 0; i < events.size(); ++i) {
    RawEvent& e = events[i];
    if (e.kind == RawKind::CancelAll) {
      // The ignored fingers may never report their release after a cancel, so the list is emptied
      // rather than left to block those keys.
      ignored.clear();
      for (Tracked& t : tracked) {
        if (t.ended || t.canceled) continue;
        RawEvent c;
        c.kind = RawKind::Cancel;
        c.key = t.key;
        // A touch that began this frame must first be seen as Began, so its cancel waits for the
        // next frame. Marking the key as deferred also holds back its later events, which keeps
        // them behind that cancel.
        if (t.began || isDeferred(t.key)) {
          carriedTouches.push_back(c);
          if (!isDeferred(t.key)) deferred.push_back(t.key);
        } else {
          t.canceled = true;
          deferred.push_back(t.key);
        }
      }
      continue;
    }
    // Example: Down, Move and Up arrive in one frame. Down creates the touch and defers its key,
    // so Move and Up are carried. In the next frame Move sets the position, then Up ends the
    // touch, and the snapshot shows Ended with the whole distance as its delta.
    if (isDeferred(e.key)) {
      carriedTouches.push_back(std::move(e));
      continue;
    }
    Tracked* t = findActive(e.key);
    switch (e.kind) {
      case RawKind::Down: {
        if (t) {
          t->pos = {e.x, e.y};  // a repeated press is a move
          break;
        }
        // A finger that was turned away stays out until it lifts, even if an id has become free in
        // the meantime.
        if (isIgnored(e.key)) break;
        bool sameKeyEnded = std::any_of(tracked.begin(), tracked.end(), [&](const Tracked& x) { return x.key == e.key; });
        if (sameKeyEnded) {
          deferred.push_back(e.key);
          carriedTouches.push_back(std::move(e));
          break;
        }
        int32_t id = -1;
        // Takes the lowest id that no tracked touch holds, counting those that ended this frame.
        // With ids 0 and 2 in use the new finger gets 1.
        for (int32_t candidate = 0; candidate < Input::kMaxTouches && id < 0; ++candidate) {
          bool used = std::any_of(tracked.begin(), tracked.end(), [&](const Tracked& x) { return x.id == candidate; });
          if (!used) id = candidate;
        }
        if (id < 0) {
          ignored.push_back(e.key);
          break;
        }
        Tracked n;
        n.key = e.key;
        n.id = id;
        n.pos = n.snapshotPos = {e.x, e.y};
        n.began = true;
        tracked.push_back(n);
        deferred.push_back(e.key);
        break;
      }
      case RawKind::Move:
        // Moves of a finger that is not tracked, such as one beyond the limit, have no effect.
        if (t) t->pos = {e.x, e.y};
        break;
      case RawKind::Up:
        if (!t) {
          // Lifting ends the ignored state, so the finger's next press can get an id.
          ignored.erase(std::remove(ignored.begin(), ignored.end(), e.key), ignored.end());
          break;
        }
        t->pos = {e.x, e.y};
        t->ended = true;
        deferred.push_back(e.key);
        break;
      case RawKind::Cancel:
        if (t) {
          t->canceled = true;
          deferred.push_back(e.key);
        }
        break;
      default:
        break;
    }
  }

  touches.clear();
  for (Tracked& t : tracked) {
    Touch out;
    out.fingerId = t.id;
    out.position = ToScreen(t.pos);
    // Began is tested first. Since later events of a new finger are deferred, a touch is not shown
    // as ended in the same snapshot.
    if (t.began) {
      out.phase = TouchPhase::Began;
    } else if (t.canceled) {
      out.phase = TouchPhase::Canceled;
    } else if (t.ended) {
      out.phase = TouchPhase::Ended;
    } else {
      // Only the positions at the two snapshots are compared, so a finger that moved and came back
      // within one frame reads as Stationary.
      out.phase = t.pos == t.snapshotPos ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    // The y difference is reversed because positions are still top-left here: moving up from y =
    // 100 to y = 90 gives a delta of +10. A new touch keeps the default delta.
    if (!t.began) out.deltaPosition = {t.pos.x - t.snapshotPos.x, t.snapshotPos.y - t.pos.y};
    t.snapshotPos = t.pos;
    touches.push_back(out);
  }
}

// Lets each code change state at most once per frame. Down, Up, Down of one key in a single frame
// gives a press now, a release in the next frame and a press in the one after, so both edges stay
// visible to the queries.
void InputSystem::ProcessButtonEvents(std::vector<RawEvent>& events) {
  pressedNow.clear();
  releasedNow.clear();
  repeatedNow.clear();
  std::vector<int32_t> changed;
  for (RawEvent& e : events) {
    // Auto-repeat changes no state; it only counts while the key is held.
    if (e.repeat) {
      if (Contains(held, e.code) && !Contains(repeatedNow, e.code)) repeatedNow.push_back(e.code);
      continue;
    }
    // Once a code has changed, its later presses and releases must all wait; letting one through
    // would put it ahead of those already carried.
    if (Contains(changed, e.code)) {
      carriedButtons.push_back(std::move(e));
      continue;
    }
    bool isHeld = Contains(held, e.code);
    // A press of a code already held, or a release of one that is not, matches neither branch and
    // is dropped without marking the code as changed.
    if (e.down && !isHeld) {
      held.push_back(e.code);
      pressedNow.push_back(e.code);
      changed.push_back(e.code);
    } else if (!e.down && isHeld) {
      Remove(held, e.code);
      releasedNow.push_back(e.code);
      changed.push_back(e.code);
    }
  }
}

Vector2 InputSystem::GetMousePosition() const { return mousePosition; }
bool InputSystem::GetButton(int32_t code) const { return code != 0 && Contains(held, code); }
bool InputSystem::GetButtonDown(int32_t code) const { return code != 0 && Contains(pressedNow, code); }
bool InputSystem::GetButtonUp(int32_t code) const { return code != 0 && Contains(releasedNow, code); }
// The first press counts as well as the repeats, so a text field can use this one query for both a
// single step and a held key.
bool InputSystem::GetButtonRepeat(int32_t code) const {
  return code != 0 && (Contains(pressedNow, code) || Contains(repeatedNow, code));
}

// ---------------------------------------------------------------- Input facade

int32_t Input::GetTouchCount() {
  InputSystem* s = System();
  return s ? static_cast<int32_t>(s->GetTouches().size()) : 0;
}

Touch Input::GetTouch(int32_t index) {
  const std::vector<Touch>& all = GetTouches();
  if (index < 0 || index >= static_cast<int32_t>(all.size())) return Touch();
  return all[static_cast<size_t>(index)];
}

// The reference points into the system's own list, which the next OnInput rebuilds; copy the
// touches to keep them longer than a frame.
const std::vector<Touch>& Input::GetTouches() {
  InputSystem* s = System();
  return s ? s->GetTouches() : NoTouches();
}

// The range check comes before the conversion because other numbers would turn into codes that
// belong to no mouse button, or even to keys: button -66 would give code 65.
bool Input::GetMouseButton(int32_t button) {
  InputSystem* s = System();
  return s && button >= 0 && button <= 2 && s->GetButton(InputSystem::MouseButtonCode(button));
}

bool Input::GetMouseButtonDown(int32_t button) {
  InputSystem* s = System();
  return s && button >= 0 && button <= 2 && s->GetButtonDown(InputSystem::MouseButtonCode(button));
}

bool Input::GetMouseButtonUp(int32_t button) {
  InputSystem* s = System();
  return s && button >= 0 && button <= 2 && s->GetButtonUp(InputSystem::MouseButtonCode(button));
}

Vector2 Input::GetMousePosition() {
  InputSystem* s = System();
  return s ? s->GetMousePosition() : Vector2();
}

bool Input::GetKey(KeyCode key) {
  InputSystem* s = System();
  return s && s->GetButton(InputSystem::KeyCodeToCode(key));
}

bool Input::GetKeyDown(KeyCode key) {
  InputSystem* s = System();
  return s && s->GetButtonDown(InputSystem::KeyCodeToCode(key));
}

bool Input::GetKeyUp(KeyCode key) {
  InputSystem* s = System();
  return s && s->GetButtonUp(InputSystem::KeyCodeToCode(key));
}

bool Input::GetKeyRepeat(KeyCode key) {
  InputSystem* s = System();
  return s && s->GetButtonRepeat(InputSystem::KeyCodeToCode(key));
}

// The name is looked up through SDL on every call. An unknown or empty name gives code 0, for
// which GetButton answers false.
bool Input::GetKey(const std::string& keyName) {
  InputSystem* s = System();
  return s && s->GetButton(InputSystem::KeyNameToCode(keyName));
}

bool Input::GetKeyDown(const std::string& keyName) {
  InputSystem* s = System();
  return s && s->GetButtonDown(InputSystem::KeyNameToCode(keyName));
}

bool Input::GetKeyUp(const std::string& keyName) {
  InputSystem* s = System();
  return s && s->GetButtonUp(InputSystem::KeyNameToCode(keyName));
}

const std::vector<std::string>& Input::GetCommittedText() {
  InputSystem* s = System();
  return s ? s->GetCommittedText() : NoText();
}

// Joins the commits in the order they arrived, with nothing between them: "ab" and "c" give "abc".
// The result is a copy and stays valid after the frame.
std::string Input::GetInputString() {
  std::string joined;
  for (const std::string& t : GetCommittedText()) joined += t;
  return joined;
}

const TextComposition& Input::GetComposition() {
  static const TextComposition none;
  InputSystem* s = System();
  return s ? s->GetComposition() : none;
}

// Does nothing without an engine; the request is not remembered for later.
void Input::StartTextInput(const Rect& screenRect) {
  if (InputSystem* s = System()) s->SetTextInputActive(true, screenRect);
}

void Input::StopTextInput() {
  if (InputSystem* s = System()) s->SetTextInputActive(false, Rect());
}

bool Input::IsTextInputActive() {
  InputSystem* s = System();
  return s && s->IsTextInputActive();
}

}  // namespace engine
