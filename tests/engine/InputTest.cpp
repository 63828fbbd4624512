/*
 * Feeds hand-made SDL events and direct Queue calls to the InputSystem, then checks what the
 * static Input functions report after each frame. Events change nothing visible when sent; the
 * next frame turns them into a snapshot, so each test alternates between sending and running
 * frames. A finger shows one phase per snapshot, and events that would need a second phase wait
 * for the following frame. The expected positions come from scaling to a 1280 x 720 target and
 * then flipping y.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "tests/support/EngineTest.h"

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Real SDL events, built by hand: no device or video driver is needed to handle them.
SDL_Event Finger(Uint32 type, SDL_TouchID device, SDL_FingerID finger, float nx, float ny) {
  // SDL reports finger positions as fractions of the window, so 0.25, 0.25 means (320, 180) on the
  // target. The device and finger ids together tell one finger from another.
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = nx;
  e.tfinger.y = ny;
  return e;
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  // Unlike fingers, mouse positions are in window pixels. The which field tells a real mouse from
  // the copies SDL makes of touches, marked SDL_TOUCH_MOUSEID.
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  // A mask of the buttons held during the motion; 0 means the pointer is hovering.
  e.motion.state = state;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  // The scancode stays zero, so these tests rely on keys being recognised by keycode.
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

class InputTest : public testsupport::EngineTest {
 protected:
  InputSystem& In() { return eng->GetSystem<InputSystem>(); }
  // Also demands that the event is claimed as input. That holds for events with no effect too,
  // such as a dropped mouse copy or a late release.
  void Send(const SDL_Event& e) { EXPECT_TRUE(In().HandleSdlEvent(&e)); }

  // The touch with this finger id in the current snapshot, or a touch with id -1.
  static Touch ById(int32_t id) {
    // Searching by id frees the tests from the order of touches in the snapshot. A missing finger
    // fails the caller's checks through its default values instead of crashing.
    for (const Touch& t : Input::GetTouches()) {
      if (t.fingerId == id) return t;
    }
    return Touch();
  }
};

// The target is 1280 x 720; snapshot positions have the origin at the bottom left.
TEST_F(InputTest, FingerGoesThroughEveryPhaseWithBottomLeftPositions) {
  Send(Finger(SDL_FINGERDOWN, 7, 42, 0.25f, 0.25f));  // top-left pixel (320, 180)
  Frames(1);
  ASSERT_EQ(Input::GetTouchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(t.position.x, 320.0f);
  // y is flipped after scaling: 720 - 180 = 540.
  EXPECT_FLOAT_EQ(t.position.y, 540.0f);
  EXPECT_EQ(t.deltaPosition, Vector2());

  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Send(Finger(SDL_FINGERMOTION, 7, 42, 0.3f, 0.2f));   // (384, 144)
  Send(Finger(SDL_FINGERMOTION, 7, 42, 0.5f, 0.125f));  // (640, 90): moves merge
  Frames(1);
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(t.position.x, 640.0f);
  EXPECT_FLOAT_EQ(t.position.y, 630.0f);
  // The delta spans snapshots, not events: 640 - 320 = 320, with the stop at 384 skipped. For y it
  // is 630 - 540 = 90.
  EXPECT_FLOAT_EQ(t.deltaPosition.x, 320.0f);
  EXPECT_FLOAT_EQ(t.deltaPosition.y, 90.0f);  // moved up the screen

  Send(Finger(SDL_FINGERUP, 7, 42, 0.5f, 0.125f));
  Frames(1);
  ASSERT_EQ(Input::GetTouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The release came at the last known position, so the Ended touch has not moved.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2());

  // Ended lasts for one snapshot. After that, asking for touch 0 is an index past the end, which
  // gives the touch with id -1.
  Frames(1);
  EXPECT_EQ(Input::GetTouchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
}

// Three events arrive before a single frame. The first snapshot must still show Began at the
// landing point, 0.5 * 1280 = 640. The motion and the release wait for the second, which shows
// Ended at 0.75 * 1280 = 960 with the whole 320 as its delta; no Moved appears in between.
TEST_F(InputTest, PressAndReleaseInOneFrameShowBeganThenEnded) {
  Send(Finger(SDL_FINGERDOWN, 1, 5, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERMOTION, 1, 5, 0.75f, 0.5f));
  Send(Finger(SDL_FINGERUP, 1, 5, 0.75f, 0.5f));
  Frames(1);
  ASSERT_EQ(Input::GetTouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 640.0f);

  Frames(1);
  ASSERT_EQ(Input::GetTouchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_FLOAT_EQ(t.position.x, 960.0f);
  EXPECT_FLOAT_EQ(t.deltaPosition.x, 320.0f);

  Frames(1);
  EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdsAndReuseThem) {
  Send(Finger(SDL_FINGERDOWN, 3, 1000, 0.1f, 0.1f));
  Send(Finger(SDL_FINGERDOWN, 3, 2000, 0.2f, 0.1f));
  Send(Finger(SDL_FINGERDOWN, 3, 3000, 0.3f, 0.1f));
  // Ids follow landing order, and x identifies the finger: 0.1, 0.2 and 0.3 of 1280 give 128, 256
  // and 384.
  Frames(1);
  ASSERT_EQ(Input::GetTouchCount(), 3);
  EXPECT_FLOAT_EQ(ById(0).position.x, 128.0f);
  EXPECT_FLOAT_EQ(ById(1).position.x, 256.0f);
  EXPECT_FLOAT_EQ(ById(2).position.x, 384.0f);

  // The second finger lifts while a new one lands: id 1 still shows Ended, so the newcomer
  // takes 3.
  Send(Finger(SDL_FINGERUP, 3, 2000, 0.2f, 0.1f));
  Send(Finger(SDL_FINGERDOWN, 3, 4000, 0.4f, 0.1f));
  Frames(1);
  // Four touches, because the lifted finger is still listed for its Ended frame: ids 0 and 2 held,
  // 1 ending, 3 new.
  ASSERT_EQ(Input::GetTouchCount(), 4);
  EXPECT_EQ(ById(1).phase, TouchPhase::Ended);
  EXPECT_EQ(ById(3).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(ById(3).position.x, 512.0f);
  EXPECT_EQ(ById(0).phase, TouchPhase::Stationary);

  // Id 1 is free again for the next finger.
  Send(Finger(SDL_FINGERDOWN, 3, 5000, 0.5f, 0.1f));
  Frames(1);
  ASSERT_EQ(Input::GetTouchCount(), 4);
  EXPECT_EQ(ById(1).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(ById(1).position.x, 640.0f);

  // The same raw finger id on another touch device is another finger.
  Send(Finger(SDL_FINGERDOWN, 4, 1000, 0.6f, 0.1f));
  Frames(1);
  // Raw finger 1000 is still down on device 3 as id 0, so matching on the raw id alone would have
  // taken this landing for that finger.
  EXPECT_EQ(ById(2).phase, TouchPhase::Stationary);
  EXPECT_EQ(ById(4).phase, TouchPhase::Began);
}

TEST_F(InputTest, AThirteenthFingerIsIgnoredUntilItLifts) {
  // Raw fingers 100 to 112 land in order. The first twelve fill ids 0 to 11, which leaves 112
  // without one.
  for (int i = 0; i < 13; ++i) Send(Finger(SDL_FINGERDOWN, 1, 100 + i, 0.05f * static_cast<float>(i), 0.5f));
  Frames(1);
  ASSERT_EQ(Input::GetTouchCount(), 12);
  for (int id = 0; id < 12; ++id) EXPECT_EQ(ById(id).phase, TouchPhase::Began) << id;

  // Its moves and release change nothing; after it lifts the same raw finger can land again.
  Send(Finger(SDL_FINGERMOTION, 1, 112, 0.9f, 0.9f));
  Send(Finger(SDL_FINGERUP, 1, 112, 0.9f, 0.9f));
  // Raw finger 100 holds id 0. The count stays at 12 while that id shows Ended and drops to 11 a
  // frame later, and only then is there room for another finger.
  Send(Finger(SDL_FINGERUP, 1, 100, 0.0f, 0.5f));
  Frames(1);
  EXPECT_EQ(Input::GetTouchCount(), 12);
  EXPECT_EQ(ById(0).phase, TouchPhase::Ended);
  Frames(1);
  EXPECT_EQ(Input::GetTouchCount(), 11);
  Send(Finger(SDL_FINGERDOWN, 1, 112, 0.9f, 0.5f));
  Frames(1);
  EXPECT_EQ(ById(0).phase, TouchPhase::Began);
  // The finger that was ignored before now gets the freed id 0, at 0.9 * 1280 = 1152.
  EXPECT_FLOAT_EQ(ById(0).position.x, 1152.0f);
}

TEST_F(InputTest, LeftMouseButtonIsFingerZero) {
  Send(MouseMotion(50, 60, 0));  // hovering moves no finger
  Frames(1);
  EXPECT_EQ(Input::GetTouchCount(), 0);
  // The mouse position follows hovering even with no touch: y is 720 - 60 = 660.
  EXPECT_EQ(Input::GetMousePosition(), Vector2(50.0f, 660.0f));

  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  Frames(1);
  ASSERT_EQ(Input::GetTouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100.0f, 520.0f));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  // The left button is in the held mask, so this motion drags the finger. Window y falls from 200
  // to 190, which is 10 upwards in the snapshot.
  Send(MouseMotion(110, 190, SDL_BUTTON_LMASK));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10.0f, 10.0f));
  // "Down" is true just in the frame of the press, while GetMouseButton stays true until the
  // release.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Send(MouseButton(SDL_MOUSEBUTTONUP, 110, 190));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // The right button is a button, not a finger.
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
  Frames(1);
  // The left button's touch had its Ended frame above and is gone, so a count of 0 shows that the
  // right button added none.
  EXPECT_EQ(Input::GetTouchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, MouseEventsMadeFromATouchAreNotCountedTwice) {
  // A touch screen sends the finger and a mouse copy of it; the copy is dropped.
  Send(Finger(SDL_FINGERDOWN, 2, 9, 0.5f, 0.5f));
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID));
  Frames(1);
  ASSERT_EQ(Input::GetTouchCount(), 1);
  EXPECT_FALSE(Input::GetMouseButton(0));

  Send(MouseMotion(700, 360, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID));
  Send(MouseButton(SDL_MOUSEBUTTONUP, 700, 360, SDL_TOUCH_MOUSEID));
  Frames(1);
  // Stationary proves both copies were dropped: the motion would have given Moved and the button
  // release Ended.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  // And touches made from the mouse are dropped in favour of the mouse itself.
  Send(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));
  Frames(1);
  // The one touch is the finger from the start of the test, which is still held.
  EXPECT_EQ(Input::GetTouchCount(), 1);
}

TEST_F(InputTest, WindowCoordinatesScaleToTheTarget) {
  // Mouse pixels are doubled by this window size: (100, 50) becomes (200, 100), and y flips to
  // 620. Finger fractions do not depend on it: 0.5 and 0.25 still give 640 and 720 - 180 = 540.
  In().SetWindowSize(640, 360);  // the window is half the 1280 x 720 target
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  Send(Finger(SDL_FINGERDOWN, 1, 1, 0.5f, 0.25f));
  Frames(1);
  EXPECT_EQ(ById(0).position, Vector2(200.0f, 620.0f));
  EXPECT_EQ(ById(1).position, Vector2(640.0f, 540.0f));
}

TEST_F(InputTest, FocusLossCancelsTouchesAndReleasesKeys) {
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  Send(Finger(SDL_FINGERDOWN, 1, 1, 0.5f, 0.5f));
  Send(Key(SDL_KEYDOWN, SDLK_LEFT));
  Frames(1);
  ASSERT_EQ(Input::GetTouchCount(), 2);

  // The cancel is queued like an event and takes effect in the next frame. Both touches stay
  // listed for that frame as Canceled, and the held key reports an ordinary release.
  In().QueueCancelAll();
  Frames(1);
  ASSERT_EQ(Input::GetTouchCount(), 2);
  EXPECT_EQ(ById(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(ById(1).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));

  // Releases that arrive late belong to nothing.
  Send(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
  Send(Finger(SDL_FINGERUP, 1, 1, 0.5f, 0.5f));
  Frames(1);
  EXPECT_EQ(Input::GetTouchCount(), 0);
}

// The cancel is queued in the same frame as the landing. Began is shown first and Canceled a frame
// later, so code that tracks touches sees a start before the end.
TEST_F(InputTest, CancelOfATouchThatJustBeganShowsInTheNextSnapshot) {
  Send(Finger(SDL_FINGERDOWN, 1, 1, 0.5f, 0.5f));
  In().QueueCancelAll();
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Frames(1);
  EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST_F(InputTest, ArrowKeysDownHeldAndUp) {
  Send(Key(SDL_KEYDOWN, SDLK_LEFT));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
  // Lookup by name and by KeyCode read the same key state.
  EXPECT_TRUE(Input::GetKey("Left"));
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));

  // The first press counts as a repeat as well, so code that steps on GetKeyRepeat reacts at once
  // and again on each auto-repeat.
  EXPECT_TRUE(Input::GetKeyRepeat(KeyCode::LeftArrow));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyRepeat(KeyCode::LeftArrow));

  Send(Key(SDL_KEYDOWN, SDLK_LEFT, 1));  // auto-repeat is not a new press
  Send(Key(SDL_KEYDOWN, SDLK_DOWN, 1));  // nor a repeat of a key never pressed
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKeyRepeat(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::DownArrow));
  EXPECT_FALSE(Input::GetKeyRepeat(KeyCode::DownArrow));

  Send(Key(SDL_KEYUP, SDLK_LEFT));
  Send(Key(SDL_KEYDOWN, SDLK_UP));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));

  // A tap within one frame: down now, up in the next frame.
  Send(Key(SDL_KEYDOWN, SDLK_RIGHT));
  Send(Key(SDL_KEYUP, SDLK_RIGHT));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
  // The key counts as held in this snapshot although its release has already been sent.
  EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
  // An unknown name reads as not pressed.
  EXPECT_FALSE(Input::GetKey("NoSuchKey"));
}

TEST_F(InputTest, KeysQueuedByNameTakeTheSamePath) {
  EXPECT_TRUE(In().QueueKey("Down", true));
  // QueueKey reports an unknown name by returning false, where GetKey gives no sign of it.
  EXPECT_FALSE(In().QueueKey("NoSuchKey", true));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::DownArrow));
  EXPECT_TRUE(Input::GetKeyDown("Down"));
}

TEST_F(InputTest, CommittedTextAndCompositionFromSdl) {
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  SDL_strlcpy(edit.edit.text, "xiao", sizeof(edit.edit.text));
  // The cursor sits after the four letters of "xiao".
  edit.edit.start = 4;
  edit.edit.length = 0;
  Send(edit);
  Frames(1);
  EXPECT_EQ(Input::GetComposition().text, "xiao");
  EXPECT_EQ(Input::GetComposition().cursor, 4);
  EXPECT_TRUE(Input::GetCommittedText().empty());

  // The input method commits and clears its composition.
  SDL_Event commit{};
  commit.type = SDL_TEXTINPUT;
  SDL_strlcpy(commit.text.text, "小明", sizeof(commit.text.text));
  // An editing event with empty text is how the composition ends.
  SDL_Event cleared{};
  cleared.type = SDL_TEXTEDITING;
  Send(commit);
  Send(cleared);
  In().QueueText("A");
  Frames(1);
  // Commits stay separate entries in arrival order, the SDL one before the queued one.
  // GetInputString joins them.
  ASSERT_EQ(Input::GetCommittedText().size(), 2u);
  EXPECT_EQ(Input::GetCommittedText()[0], "小明");
  EXPECT_EQ(Input::GetInputString(), "小明A");
  EXPECT_EQ(Input::GetComposition().text, "");

  // Committed text lasts one frame, so a reader that skips a frame misses it.
  Frames(1);
  EXPECT_TRUE(Input::GetCommittedText().empty());
}

TEST_F(InputTest, TextInputCanBeTurnedOnAndOff) {
  EXPECT_FALSE(Input::IsTextInputActive());
  Input::StartTextInput(engine::Rect(100, 100, 300, 40));
  EXPECT_TRUE(Input::IsTextInputActive());
  In().QueueComposition("ni", 2, 0);
  Frames(1);
  EXPECT_EQ(Input::GetComposition().text, "ni");
  Input::StopTextInput();
  EXPECT_FALSE(Input::IsTextInputActive());
  // No frame has run since StopTextInput, so the composition is cleared by the call itself.
  EXPECT_EQ(Input::GetComposition().text, "");
}

TEST_F(InputTest, OtherEventsAreNotInput) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // Called directly, because Send expects the event to be claimed. A null event is refused in the
  // same way.
  EXPECT_FALSE(In().HandleSdlEvent(&e));
  EXPECT_FALSE(In().HandleSdlEvent(nullptr));
}

}  // namespace
