// The UI event system: raycast order, routing touches to controls, drags, buttons, sliders
// and text fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/UITestFixture.h"

namespace engine::uitest {
namespace {

// Drives the UI event system and its controls by queuing raw touches, text and keys and running
// frames of a headless engine. Queued input counts only once a frame runs, so each check of its
// effect comes after a Frame, Tap, Type or Key call. What happened is read back through listeners,
// through an EventRecorder on the node, or from the state of the control. The canvases are 200 x
// 100 at one unit per pixel, so rectangles and touch points share the same numbers. The input
// field tests have their own fixture, which keeps every reported change and finished edit in
// lists.
class UIEventsTest : public UIFixture {};

// Reduces hits to node names, in hit order, so that a whole raycast can be compared in one check.
// A hit without a node gives "?" instead of a null access.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
  std::vector<std::string> out;
  for (const RaycastResult& r : hits) out.push_back(r.node ? r.node->GetName() : "?");
  return out;
}

TEST_F(UIEventsTest, RaycastListsTopMostFirst) {
  struct Case {
    const char* name;
    bool bRaycastTarget;
    bool cBlocksRaycasts;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"all targets", true, true, {"C", "B", "A"}},
      {"B not a raycast target", false, true, {"C", "A"}},
      {"C under a group that blocks no raycasts", true, false, {"B", "A"}},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so that the canvas of the case before adds no hits of its own.
    Start(200, 100);
    Canvas* canvas = MakeCanvas();
    Node* root = canvas->GetNode();
    ui::Image* a = MakeImage(root, "A", {0, 0, 100, 100}, Color::White());
    ui::Image* b = MakeImage(a->GetNode(), "B", {10, 10, 50, 50}, Color::White());  // child: over A
    ui::Image* cImg = MakeImage(root, "C", {20, 20, 50, 50}, Color::White());        // later sibling: over both
    // Taking B out must not shield A: the ray goes on to the parent behind it.
    b->SetRaycastTarget(c.bRaycastTarget);
    // The group sits on C itself, so A and B, which are outside it, stay hittable.
    cImg->GetNode()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(c.cBlocksRaycasts);
    Frame();
    // (30, 30) lies in all three images: A covers 0 to 100, B 10 to 60 and C 20 to 70 on both
    // axes.
    EXPECT_EQ(Names(EventSystem::RaycastAll({30, 30})), c.expected) << c.name;
    // x = 150 is on the canvas but right of A's edge at 100; the canvas itself is no hit.
    EXPECT_EQ(Names(EventSystem::RaycastAll({150, 50})), std::vector<std::string>{}) << c.name;
  }
}

TEST_F(UIEventsTest, HigherSortingOrderCanvasIsHitFirst) {
  Canvas* top = MakeCanvas("Top", 5);
  Canvas* bottom = MakeCanvas("Bottom", 0);  // made later, still under
  MakeImage(top->GetNode(), "T", {0, 0, 50, 50}, Color::White());
  MakeImage(bottom->GetNode(), "B", {0, 0, 50, 50}, Color::White());
  Frame();
  // Both images cover (10, 10), so the sorting orders 5 and 0 alone decide against the order of
  // creation.
  EXPECT_EQ(Names(EventSystem::RaycastAll({10, 10})), (std::vector<std::string>{"T", "B"}));
}

TEST_F(UIEventsTest, ATouchOverAButtonClicksItAndIsOverUI) {
  Canvas* canvas = MakeCanvas();
  ui::Image* img = MakeImage(canvas->GetNode(), "Btn", {10, 10, 60, 30}, Color::White());
  auto* button = img->GetNode()->AddComponent<ui::Button>();
  int32_t clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  bool overSeenInUpdate = false;
  // The scene asks during its update, after the UI took the touch.
  struct Probe : Behaviour {
    ENGINE_COMPONENT_NO_FIELDS(Probe, Behaviour)
   public:
    // Points at a local of the test. It has to be set before a frame brings a touch over the UI,
    // as Update writes through it without a null check.
    bool* seen = nullptr;
    void Update() override {
      for (const Touch& t : Input::GetTouches()) {
        // Asks with the engine's finger id from the touch, not with the raw finger number that was
        // queued.
        if (t.phase == TouchPhase::Began && EventSystem::IsPointerOverGameObject(t.fingerId)) *seen = true;
      }
    }
  };
  // The probe sits on a node outside the canvas, as game code would, so it takes no part in the UI
  // hits itself.
  Node::Create("Scene")->AddComponent<Probe>()->seen = &overSeenInUpdate;

  // The first finger down takes id 0.
  Down(3, 40, 20);
  Frame();
  EXPECT_TRUE(overSeenInUpdate);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  // The press alone must not click; the click belongs to the release.
  EXPECT_EQ(clicks, 0);
  Up(3, 40, 20);
  Frame();
  EXPECT_EQ(clicks, 1);

  // Elsewhere: not over UI, no click.
  overSeenInUpdate = false;
  // Raw finger 4 goes down after finger 3 was lifted, so id 0 is free again and the checks below
  // still ask for 0.
  Down(4, 150, 80);
  Frame();
  EXPECT_FALSE(overSeenInUpdate);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
  Up(4, 150, 80);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(9));  // unknown finger
}

TEST_F(UIEventsTest, APressStaysWithItsControl) {
  Canvas* canvas = MakeCanvas();
  ui::Image* img = MakeImage(canvas->GetNode(), "Btn", {10, 10, 60, 30}, Color::White());
  auto* rec = img->GetNode()->AddComponent<EventRecorder>();

  // Press, slide off, release outside: up but no click.
  Down(1, 20, 20);
  Frame();
  Move(1, 21, 20);  // under the drag threshold: no drag
  Frame();
  // Leaves the button, whose right edge is at x = 70, and passes the drag threshold in the same
  // frame: "exit" is sent first, then "begin" and "drag".
  Move(1, 150, 80);
  Frame();
  Up(1, 150, 80);
  Frame();
  // "up" and "end" still reach the pressed node although the release is over empty screen. There
  // is no last "exit" because the pointer had already left.
  EXPECT_EQ(rec->events, (std::vector<std::string>{"enter", "down", "init", "exit", "begin", "drag", "up", "end"}));

  // Press, slide off and back, release over it: the click comes.
  rec->events.clear();
  // The 130 pixel slide below would otherwise start a drag and mix "begin", "drag" and "end" into
  // the list.
  EventSystem::SetPixelDragThreshold(1000);
  Down(1, 20, 20);
  Frame();
  Move(1, 150, 80);
  Frame();
  // Coming back sends a second "enter"; the press is still held by the button, so a release here
  // counts as a click.
  Move(1, 30, 20);
  Frame();
  Up(1, 30, 20);
  Frame();
  EXPECT_EQ(rec->events, (std::vector<std::string>{"enter", "down", "init", "exit", "enter", "up", "click", "exit"}));
}

TEST_F(UIEventsTest, DragEventsComeInOrderWithDeltas) {
  Canvas* canvas = MakeCanvas();
  ui::Image* img = MakeImage(canvas->GetNode(), "Handle", {0, 0, 100, 100}, Color::White());
  auto* rec = img->GetNode()->AddComponent<EventRecorder>();
  Down(2, 10, 10);
  Frame();
  Move(2, 15, 10);  // 5 px: below the 10 px threshold
  Frame();
  // 20 px from the press point, so the drag starts, and "begin" and the first "drag" come in this
  // one frame.
  Move(2, 30, 10);
  Frame();
  Move(2, 30, 40);
  Frame();
  Up(2, 30, 40);
  Frame();
  // The node that is dragged is also the one pressed and released on, so it still gets its click,
  // between "up" and "end".
  EXPECT_EQ(rec->events,
            (std::vector<std::string>{"enter", "down", "init", "begin", "drag", "drag", "up", "click", "end", "exit"}));
  // Fatal on purpose: the lines below index into the lists.
  ASSERT_EQ(rec->dragDeltas.size(), 2u);
  // The delta counts from the pointer's last position, not from the press: 30 - 15 = 15, although
  // the drag has covered 20. The 5 px moved under the threshold are not made up for.
  EXPECT_EQ(rec->dragDeltas[0], Vector2(15, 0));
  EXPECT_EQ(rec->dragDeltas[1], Vector2(0, 30));
  EXPECT_EQ(rec->dragPositions[1], Vector2(30, 40));
}

TEST_F(UIEventsTest, DraggingAParentCancelsTheChildButtonsClick) {
  Canvas* canvas = MakeCanvas();
  ui::Image* panel = MakeImage(canvas->GetNode(), "Panel", {0, 0, 200, 100}, Color::White());
  auto* drag = panel->GetNode()->AddComponent<EventRecorder>();
  ui::Image* img = MakeImage(panel->GetNode(), "Btn", {10, 10, 60, 30}, Color::White());
  auto* button = img->GetNode()->AddComponent<ui::Button>();
  int32_t clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Down(1, 20, 20);
  Frame();
  EXPECT_TRUE(button->IsPressed());
  // 20 px is over the threshold of 10, yet x = 40 is still on the button (10 to 70). The click is
  // therefore lost to the drag and not to leaving the button.
  Move(1, 40, 20);
  Frame();
  // The button lets go as soon as the parent's drag begins, not only at the release.
  EXPECT_FALSE(button->IsPressed());
  Up(1, 40, 20);
  Frame();
  EXPECT_EQ(clicks, 0);
  // The panel got the drag but not the down (the button took it).
  EXPECT_EQ(drag->events, (std::vector<std::string>{"enter", "init", "begin", "drag", "end", "exit"}));
}

TEST_F(UIEventsTest, EventsBubbleToTheNearestHandlerAndTriggersClearAtOnce) {
  Canvas* canvas = MakeCanvas();
  ui::Image* parent = MakeImage(canvas->GetNode(), "Parent", {0, 0, 100, 100}, Color::White());
  MakeImage(parent->GetNode(), "Child", {10, 10, 20, 20}, Color::White());
  auto* trigger = parent->GetNode()->AddComponent<EventTrigger>();
  std::vector<std::string> got;
  trigger->AddListener(EventTriggerType::PointerDown, [&](BaseEventData& e) {
    // A fatal assertion returns only from this lambda; the test goes on and then fails at the
    // comparison of the list.
    ASSERT_NE(e.AsPointer(), nullptr);
    got.push_back("down " + std::to_string(e.AsPointer()->pointerId));
  });
  trigger->AddListener(EventTriggerType::PointerClick, [&](BaseEventData&) { got.push_back("click"); });
  trigger->AddListener(EventTriggerType::PointerClick, [&](BaseEventData&) { got.push_back("click 2"); });
  trigger->AddListener(EventTriggerType::PointerUp, [&](BaseEventData&) { got.push_back("up"); });
  Tap(15, 15);  // on the child, which has no handlers
  // The id is the engine's 0, not the raw finger 1 that Tap uses. The two click listeners run in
  // the order they were added.
  EXPECT_EQ(got, (std::vector<std::string>{"down 0", "up", "click", "click 2"}));
  trigger->ClearTriggers();
  got.clear();
  Tap(15, 15);
  EXPECT_TRUE(got.empty());
}

TEST_F(UIEventsTest, ButtonListenersCanBeRemovedAndDisabledButtonsDoNotClick) {
  Canvas* canvas = MakeCanvas();
  ui::Image* img = MakeImage(canvas->GetNode(), "Btn", {0, 0, 50, 50}, Color::White());
  auto* button = img->GetNode()->AddComponent<ui::Button>();
  std::vector<int> calls;
  button->onClick.AddListener([&] { calls.push_back(1); });
  // The returned id is the handle for removing just this listener.
  const int32_t second = button->onClick.AddListener([&] { calls.push_back(2); });
  button->onClick.AddListener([&] { throw std::runtime_error("listener fault"); });
  button->onClick.AddListener([&] { calls.push_back(4); });
  EXPECT_TRUE(button->onClick.RemoveListener(second));
  // The result tells whether a listener was removed, so a spent id gives false.
  EXPECT_FALSE(button->onClick.RemoveListener(second));
  Tap(10, 10);
  EXPECT_EQ(calls, (std::vector<int>{1, 4}));  // the throwing one is logged, the rest go on

  calls.clear();
  button->SetInteractable(false);
  Tap(10, 10);
  // The button is made interactable again first, so that only the group on the canvas above it can
  // stop the next tap.
  button->SetInteractable(true);
  auto* group = canvas->GetNode()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap(10, 10);
  EXPECT_TRUE(calls.empty());

  // With both switches back on, the silence after the next tap can only come from the removed
  // listeners.
  group->SetInteractable(true);
  button->onClick.RemoveAllListeners();
  Tap(10, 10);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(button->onClick.GetListenerCount(), 0);
}

TEST(UIEventListenerTest, AStatefulListenerKeepsItsStateBetweenCalls) {
  UIEvent<> clicked;
  std::vector<int32_t> seen;
  // The counter lives inside the stored listener. If Invoke ran a fresh copy each time, every call
  // would push 1.
  clicked.AddListener([&seen, count = 0]() mutable { seen.push_back(++count); });
  clicked.Invoke();
  clicked.Invoke();
  clicked.Invoke();
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(UIEventsTest, AButtonMayDestroyItselfInItsClick) {
  Canvas* canvas = MakeCanvas();
  ui::Image* img = MakeImage(canvas->GetNode(), "Btn", {0, 0, 50, 50}, Color::White());
  auto* button = img->GetNode()->AddComponent<ui::Button>();
  // The Ref turns false when its node is destroyed. After the tap the test may ask only this; img
  // and button then point at destroyed components.
  Ref<Node> node(img->GetNode());
  // The node goes away while its own click is being sent, so the event has to stop before the next
  // listener and must not touch the button again.
  button->onClick.AddListener([&] { Object::DestroyImmediate(node.Get()); });
  button->onClick.AddListener([&] { ADD_FAILURE() << "called after its button was destroyed"; });
  Tap(10, 10);
  EXPECT_FALSE(node);
  Tap(10, 10);  // nothing left to hit
}

TEST_F(UIEventsTest, SliderClampsAndRounds) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // Values outside the range go to the nearer end (1 in 2..4 gives 2), whole numbers round to the
  // nearest (3.4 gives 3, 3.6 gives 4), and NaN must still come out as a number in range.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},      {0, 1, false, 7, 1},
      {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4},    {-5, 5, false, 0, 0},
      {2, 4, false, 1, 2},         {0, 1, false, NAN, 0},
  };
  Canvas* canvas = MakeCanvas();
  Node* n = Node::Create("Slider", canvas->GetNode());
  auto* slider = n->AddComponent<ui::Slider>();
  for (const Case& c : cases) {
    // One slider serves all cases and carries its state along, so range and rounding are set
    // before the value that is judged by them.
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->GetValue(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST_F(UIEventsTest, DraggingTheSliderHandleMovesTheValueAndTheFill) {
  Canvas* canvas = MakeCanvas();
  ui::Image* bg = MakeImage(canvas->GetNode(), "Slider", {0, 40, 200, 20}, Color::White());
  auto* slider = bg->GetNode()->AddComponent<ui::Slider>();
  Node* fillArea = Node::Create("Fill Area", bg->GetNode());
  auto* fillAreaRect = fillArea->AddComponent<RectTransform>();
  // Both areas stretch over the whole slider, so a horizontal anchor of 0 to 1 in them stands for
  // its 200 pixels.
  fillAreaRect->SetAnchorMin({0, 0});
  fillAreaRect->SetAnchorMax({1, 1});
  fillAreaRect->SetSizeDelta({0, 0});
  ui::Image* fill = MakeImage(fillArea, "Fill", {0, 0, 0, 0}, Color(1, 0, 0, 1));
  // Full height and no width at value 0; the slider widens the fill as the value grows.
  fill->GetRectTransform()->SetAnchorMax({0, 1});
  Node* handleArea = Node::Create("Handle Area", bg->GetNode());
  auto* handleAreaRect = handleArea->AddComponent<RectTransform>();
  handleAreaRect->SetAnchorMin({0, 0});
  handleAreaRect->SetAnchorMax({1, 1});
  handleAreaRect->SetSizeDelta({0, 0});
  ui::Image* handle = MakeImage(handleArea, "Handle", {0, 0, 0, 0}, Color(0, 1, 0, 1));
  handle->GetRectTransform()->SetAnchorMax({0, 1});
  // With the pivot in the middle, the handle is centred on the value's place and stays 10 wide.
  handle->GetRectTransform()->SetPivot({0.5f, 0.5f});
  handle->GetRectTransform()->SetSizeDelta({10, 0});
  slider->SetFillRect(fill->GetRectTransform());
  slider->SetHandleRect(handle->GetRectTransform());
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  Frame();

  // Press on the handle (value 0, at the left end) a little right of its centre, then drag.
  Down(1, 2, 50);
  Frame();
  // At value 0 the handle covers x from -5 to 5, so x = 2 grabs it 2 px off centre. Grabbing it
  // must not move the value.
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
  Move(1, 102, 50);
  Frame();
  // The grab offset is kept through the drag: (102 - 2) / 200 = 0.5. Without it the value would be
  // 0.51.
  EXPECT_NEAR(slider->GetValue(), 0.5f, 1e-4f);
  Move(1, 400, 50);  // past the end: clamped
  Frame();
  EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
  Up(1, 400, 50);
  Frame();
  // Only the two moves changed the value; neither the press on the handle nor the release reports
  // anything.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_NEAR(changes[0], 0.5f, 1e-4f);

  // A press beside the handle jumps there.
  Tap(50, 50);
  // The handle was at the right end, so no offset applies: 50 / 200 = 0.25.
  EXPECT_NEAR(slider->GetValue(), 0.25f, 1e-4f);
  Frame();
  // The fill ends at 0.25 * 200 = 50, and the handle is centred there, from 45 to 55.
  EXPECT_TRUE(RectNear(fill->GetRectTransform()->GetScreenRect(), {0, 40, 50, 20}));
  EXPECT_TRUE(RectNear(handle->GetRectTransform()->GetScreenRect(), {45, 40, 10, 20}));
}

// Gives each test an unfocused, empty field with a text and a placeholder child. The field reports
// into `changes` and `ended`, which nothing clears, so a test sees everything since its start.
class UIInputFieldTest : public UIFixture {
 protected:
  void SetUp() override {
    // Has to come first: it makes the engine that the nodes below belong to and the input system
    // that Type and Key use.
    UIFixture::SetUp();
    Canvas* canvas = MakeCanvas();
    ui::Image* bg = MakeImage(canvas->GetNode(), "Name", {10, 10, 180, 30}, Color::White());
    field = bg->GetNode()->AddComponent<ui::InputField>();
    Node* label = Node::Create("Text", bg->GetNode());
    auto* lr = label->AddComponent<RectTransform>();
    lr->SetAnchorMin({0, 0});
    lr->SetAnchorMax({1, 1});
    lr->SetSizeDelta({0, 0});
    text = label->AddComponent<ui::Text>();
    Node* ph = Node::Create("Placeholder", bg->GetNode());
    placeholder = ph->AddComponent<ui::Text>();
    placeholder->SetText("请输入名字");
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    // The listeners hold a pointer to this fixture. That holds up because TearDown drops the
    // engine while the fixture still exists.
    field->onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
    field->onEndEdit.AddListener([this](const std::string& v) { ended.push_back(v); });
  }

  // The whole string arrives in one frame, so an accepted call reports one change, not one per
  // character.
  void Type(const std::string& s) {
    input->QueueText(s);
    Frame();
  }
  // Press and release fall in separate frames, which leaves the key up again for the next call.
  void Key(KeyCode key) {
    input->QueueKey(key, true);
    Frame();
    input->QueueKey(key, false);
    Frame();
  }

  ui::InputField* field = nullptr;
  ui::Text* text = nullptr;
  ui::Text* placeholder = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ended;
};

TEST_F(UIInputFieldTest, ClickFocusesAndTypedTextIsInserted) {
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->GetText(), "");
  // (50, 20) is inside the field, which covers 10 to 190 by 10 to 40.
  Tap(50, 20);
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(Input::IsTextInputActive());
  Type("Li");
  Type("张三");
  EXPECT_EQ(field->GetText(), "Li张三");
  EXPECT_EQ(text->GetText(), "Li张三");
  EXPECT_FALSE(placeholder->IsEnabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"Li", "Li张三"}));
  // Deletes a character, not a byte: the last one takes three bytes in UTF-8.
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->GetText(), "Li张");
  // Return finishes the edit: focus and text input go away and the final text is reported once.
  Key(KeyCode::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(Input::IsTextInputActive());
  EXPECT_EQ(ended, (std::vector<std::string>{"Li张"}));
}

TEST_F(UIInputFieldTest, CompositionShowsButIsNotTextUntilCommitted) {
  Tap(50, 20);
  input->QueueComposition("zhang", 5, 0);
  Frame();
  EXPECT_EQ(field->GetText(), "");
  // The unfinished composition is shown by the text component only; the field's own text stays
  // empty and no change is reported.
  EXPECT_EQ(text->GetText(), "zhang");
  EXPECT_FALSE(placeholder->IsEnabled());
  EXPECT_TRUE(changes.empty());
  // The composition is emptied ahead of the committed text in the same frame, so "zhang" does not
  // stay on show beside it.
  input->QueueComposition("", 0, 0);
  input->QueueText("张");
  Frame();
  EXPECT_EQ(field->GetText(), "张");
  EXPECT_EQ(text->GetText(), "张");
}

TEST_F(UIInputFieldTest, CharacterLimitCountsCharacters) {
  field->SetCharacterLimit(4);
  Tap(50, 20);
  // Six characters in 18 bytes against a limit of 4: the input is cut to the first four
  // characters, not refused as a whole.
  Type("张三李四王五");
  EXPECT_EQ(field->GetText(), "张三李四");
  Type("x");
  EXPECT_EQ(field->GetText(), "张三李四");
  // The "x" was dropped at the limit, so it reported no change.
  EXPECT_EQ(changes.size(), 1u);
  // Line breaks and control characters never enter the text.
  field->SetCharacterLimit(0);
  // Text set by code goes through the same filter as typed text: the tab, carriage return and line
  // feed drop out.
  field->SetText("a\tb\r\nc");
  EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(UIInputFieldTest, APressElsewhereEndsTheEditAndEscapeRestores) {
  Tap(50, 20);
  Type("abc");
  // y = 80 is above the field's top edge at 40. Losing focus this way keeps the text and reports
  // the end of the edit.
  Tap(100, 80);  // empty screen
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
  Tap(50, 20);
  Type("def");
  // Escape goes back to the text the field had when this edit began, so only "def" is undone.
  Key(KeyCode::Escape);
  EXPECT_EQ(field->GetText(), "abc");
  EXPECT_FALSE(field->IsFocused());
  // Not interactable: a click does not focus.
  field->SetInteractable(false);
  Tap(50, 20);
  EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace engine::uitest
