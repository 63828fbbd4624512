// The operating-room display: the slide down and up from wherever the model is, the up
// button, the menu and its games on fresh copies of their templates, the first hit of a
// tap, and the operating bed's calls.
#include <gtest/gtest.h>

#include <string>

#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Collider2D.h"
#include "minigames/Game1Component.h"
#include "minigames/Game2Component.h"
#include "minigames/Game3Component.h"
#include "minigames/Game4Component.h"
#include "minigames/Game5Component.h"
#include "minigames/Game6Component.h"
#include "minigames/Game7Component.h"
#include "minigames/MainComponent.h"
#include "items/framework/OperationDisplay.h"
#include "tests/minigames/DisplayTestSupport.h"

namespace {

using minigames::OperationDisplayerItem;
using minitest::Type;
using State = OperationDisplayerItem::State;

// Adds nothing to the shared fixture. The cases build a display with MakeDisplay, open or close it
// by a call, a tap or the bed, then step time with Seconds or Frames and read back state, type,
// screen node and model height. Two things are watched apart: the screen, which changes at once
// with the type, and the model, which takes time to travel between MAX_Y and MIN_Y unless
// SetRunningState puts it down directly. Cases that check a slide must therefore let time pass
// first.
class OperationDisplayerItemTest : public minitest::DisplayTest {};

TEST_F(OperationDisplayerItemTest, ALoadedDisplayStaysWhereItsModelIsUntilOpened) {
  MakeDisplay();
  EXPECT_EQ(display->state, State::Closing);
  EXPECT_EQ(display->type, Type::None);
  EXPECT_EQ(ScreenNode(), nullptr);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(ModelY(), OperationDisplayerItem::MAX_Y);
}

// The model starts at 14.3 and drops 5 units a second, so one second leaves it at 9.3 while the
// menu has been up since the call.
TEST_F(OperationDisplayerItemTest, OpeningSlidesDownAtFiveUnitsASecondWithTheMenuShowing) {
  MakeDisplay();
  display->OpenDisplayer();
  EXPECT_EQ(display->state, State::Running);
  EXPECT_EQ(display->type, Type::Main);
  ASSERT_NE(ScreenAs<minigames::MainComponent>(), nullptr);
  // The screen needs this link back to its display: a menu that lacks it ignores touches, as a
  // later case shows.
  EXPECT_EQ(display->selectScript->displayer.Get(), display);
  Seconds(1.0f);
  EXPECT_NEAR(ModelY(), 14.3f - 5.0f, 1e-3f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(ModelY(), OperationDisplayerItem::MIN_Y);
  // More time after arrival shows that the slide holds at MIN_Y instead of running past it.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(ModelY(), OperationDisplayerItem::MIN_Y);
}

TEST_F(OperationDisplayerItemTest, AClosePartWayDownGoesBackUpFromWhereTheModelIs) {
  MakeDisplay();
  display->OpenDisplayer();
  Seconds(1.0f);
  // About 9.3 after one second. Closing must climb from here: 0.2 s at 5 units a second adds 1.0,
  // giving 10.3, where a climb from MIN_Y would give another height.
  const float reached = ModelY();
  display->CloseDisplayer();
  EXPECT_EQ(display->state, State::Closing);
  EXPECT_EQ(display->type, Type::None);
  EXPECT_EQ(display->selectScript.Get(), nullptr);
  Seconds(0.2f);
  EXPECT_NEAR(ModelY(), reached + 1.0f, 1e-3f);
  // Some 4 units remain, which take 0.8 s, so two seconds also test the stop at MAX_Y.
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(ModelY(), OperationDisplayerItem::MAX_Y);
}

// Unlike OpenDisplayer, which slides, this sets the height within the call, so it is checked
// before a frame has run.
TEST_F(OperationDisplayerItemTest, SetRunningStatePutsTheModelDownAtOnceAndNoFrameMovesIt) {
  MakeDisplay();
  display->SetRunningState();
  EXPECT_FLOAT_EQ(ModelY(), OperationDisplayerItem::MIN_Y);
  EXPECT_EQ(display->type, Type::Main);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(ModelY(), OperationDisplayerItem::MIN_Y);
}

TEST_F(OperationDisplayerItemTest, SetStateShowsTheMenuWhenRunningAndNoScreenWhenClosing) {
  MakeDisplay();
  display->SetState(State::Running);
  EXPECT_EQ(display->type, Type::Main);
  // No frame runs between the two states, so the model never leaves the top, and the half second
  // below must not move it either.
  display->SetState(State::Closing);
  EXPECT_EQ(display->type, Type::None);
  EXPECT_EQ(ScreenNode(), nullptr);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(ModelY(), OperationDisplayerItem::MAX_Y);
}

TEST_F(OperationDisplayerItemTest, TheUpButtonClosesTheDisplayInTheMiddleOfAGame) {
  MakeDisplay();
  OpenGame(Type::Game2);
  ASSERT_EQ(display->type, Type::Game2);
  engine::Node* game = ScreenNode();
  // The reference reads null once the node is destroyed, so it can be asked after the frame. The
  // raw pointer is used only while the node still exists.
  engine::Ref<engine::Node> gameRef(game);
  engine::Audio::ClearPlayedSounds();
  // Only the press is sent here. The checks that follow come before the release, so the button
  // must act on touch down.
  DownOn(display->btnUp.Get());
  EXPECT_EQ(display->state, State::Closing);
  EXPECT_EQ(display->type, Type::None);
  EXPECT_TRUE(Played("sound_btn_1"));
  // Hidden at once, gone at the end of the frame.
  EXPECT_FALSE(game->IsActiveSelf());
  Frames(1);
  Up();
  EXPECT_EQ(gameRef.Get(), nullptr);
  // At 5 units a second this covers 12.5 units, more than the whole way up, so the model has
  // reached its stop wherever the close began.
  Seconds(2.5f);
  EXPECT_FLOAT_EQ(ModelY(), OperationDisplayerItem::MAX_Y);
  // Closed, a tap reaches no screen.
  TapOn(display->btnUp.Get());
  EXPECT_EQ(display->type, Type::None);
  display->OpenDisplayer();
  EXPECT_EQ(display->type, Type::Main);
}

TEST_F(OperationDisplayerItemTest, EachOptionOpensItsGameOnAFreshCopyAndTheBackButtonReturnsToTheMenu) {
  MakeDisplay();
  display->SetRunningState();
  struct Case {
    Type type;
    std::string templateName;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*isScreen)(minigames::OperationComponent*);
  };
  const Case cases[] = {
      {Type::Game1, "Game1", [](minigames::OperationComponent* c) { return dynamic_cast<minigames::Game1Component*>(c) != nullptr; }},
      {Type::Game2, "Game2", [](minigames::OperationComponent* c) { return dynamic_cast<minigames::Game2Component*>(c) != nullptr; }},
      {Type::Game3, "Game3", [](minigames::OperationComponent* c) { return dynamic_cast<minigames::Game3Component*>(c) != nullptr; }},
      {Type::Game4, "Game4", [](minigames::OperationComponent* c) {
         // A Game8Component also passes the cast to Game4Component, so this row has to rule it out
         // or the wrong game would be accepted.
         return dynamic_cast<minigames::Game4Component*>(c) != nullptr && !dynamic_cast<minigames::Game8Component*>(c);
       }},
      {Type::Game5, "Game5", [](minigames::OperationComponent* c) { return dynamic_cast<minigames::Game5Component*>(c) != nullptr; }},
      {Type::Game6, "Game6", [](minigames::OperationComponent* c) { return dynamic_cast<minigames::Game6Component*>(c) != nullptr; }},
      {Type::Game7, "Game7", [](minigames::OperationComponent* c) { return dynamic_cast<minigames::Game7Component*>(c) != nullptr; }},
      {Type::Game8, "Game8", [](minigames::OperationComponent* c) { return dynamic_cast<minigames::Game8Component*>(c) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateName);
    // Each pass expects the menu to be showing. The back button at the end of the pass restores it
    // for the next row, so a failure there would upset the rows after it.
    engine::Ref<engine::Node> menu(ScreenNode());
    engine::Audio::ClearPlayedSounds();
    // The options are named by number, one less than the type's value: the option "1" opens Game1,
    // whose value is therefore 2.
    TapOn(Part(std::to_string(static_cast<int32_t>(c.type) - 1)));
    ASSERT_EQ(display->type, c.type);
    EXPECT_TRUE(c.isScreen(display->selectScript.Get()));
    EXPECT_EQ(display->selectScript->displayer.Get(), display);
    EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
    engine::Node* game = ScreenNode();
    // The template stays under the model beside its copy, still hidden, so it can be cloned again.
    // Showing the template itself would carry one round's changes into the next.
    engine::Node* source = display->model->FindChild(c.templateName);
    ASSERT_NE(game, source);
    EXPECT_EQ(game->GetParent(), display->model.Get());
    EXPECT_TRUE(game->IsActiveInHierarchy());
    EXPECT_FALSE(source->IsActiveSelf());
    EXPECT_EQ(game->GetLocalPosition(), minitest::SCREEN_POSITION);
    EXPECT_EQ(game->GetLocalScale(), minitest::SCREEN_SCALE);
    EXPECT_EQ(menu.Get(), nullptr) << "the menu copy is gone";
    engine::Audio::ClearPlayedSounds();
    TapOn(Part("BtnBack"));
    EXPECT_EQ(display->type, Type::Main);
    EXPECT_TRUE(Played("sound_btn_1"));
    ASSERT_NE(ScreenAs<minigames::MainComponent>(), nullptr);
  }
}

TEST_F(OperationDisplayerItemTest, ChoosingAGameAgainLaysItOutAnew) {
  MakeDisplay();
  OpenGame(Type::Game4);
  // The position is kept by value, since the copy it came from is gone when the two layouts are
  // compared. A copy that was put away and shown again would still have its tile here.
  const engine::Vector3 first = Part("Tile1")->GetLocalPosition();
  engine::Ref<engine::Node> firstCopy(ScreenNode());
  TapOn(Part("BtnBack"));
  OpenGame(Type::Game4);
  EXPECT_EQ(firstCopy.Get(), nullptr);
  EXPECT_NE(Part("Tile1")->GetLocalPosition(), first);
}

TEST_F(OperationDisplayerItemTest, ChangingToTheTypeShownKeepsTheScreenAndItsProgress) {
  MakeDisplay();
  OpenGame(Type::Game2);
  auto* game = ScreenAs<minigames::Game2Component>();
  // This wound takes five stitches, so one tap leaves the game part way through, with progress
  // that a rebuilt screen would lose.
  TapOn(game->wound1.Get());
  ASSERT_EQ(game->wound1Sutures.size(), 1u);
  engine::Node* copy = ScreenNode();
  display->ChangeType(Type::Game2);
  // A replaced screen would be destroyed by the end of a frame, so the pointers are compared only
  // after one has passed.
  Frames(1);
  EXPECT_EQ(ScreenNode(), copy);
  EXPECT_EQ(ScreenAs<minigames::Game2Component>(), game);
  EXPECT_EQ(game->wound1Sutures.size(), 1u);
}

TEST_F(OperationDisplayerItemTest, TheFirstHitOfATapIsTheNearerPieceThenTheOlderOne) {
  struct Case {
    const char* name;
    // Offset of the up button from the option in z. The smaller z is nearer: -0.01 lets the button
    // win and closes the display, 0.01 lets the option win and opens Game1.
    float upZ;
    Type after;
  };
  // At equal depth the button wins because it came with the model, while the menu copy was made
  // later by SetRunningState.
  for (const Case& c : {Case{"up button nearer", -0.01f, Type::None}, Case{"option nearer", 0.01f, Type::Game1},
                        Case{"same depth, the older piece", 0.0f, Type::None}}) {
    SCOPED_TRACE(c.name);
    MakeDisplay();
    display->SetRunningState();
    // The up button over the menu's first option, in front of it or behind it.
    engine::Node* option = Part("1");
    engine::Node* up = display->btnUp.Get();
    const engine::Vector3 at = option->GetPosition();
    up->SetPosition({at.x, at.y, at.z + c.upZ});
    TapAt({at.x, at.y});
    EXPECT_EQ(display->type, c.after);
    // Each row builds its own display, so the old one leaves the scene's list before it is
    // destroyed, and the frame lets the destruction finish before the next is made.
    scene::Scene::Instance().items.clear();
    display->DestroySelf();
    Frames(1);
  }
}

TEST_F(OperationDisplayerItemTest, ATouchIsNotADragAndReachesNoScreenWhileClosing) {
  MakeDisplay();
  display->SetRunningState();
  display->CloseDisplayer();
  // The menu copy went with the close, so the option inside the template is used to find the point
  // to touch.
  engine::Node* option = display->model->FindChild("Main")->FindChild("1");
  // Where the menu would be.
  const engine::Vector3 at = option->GetPosition();
  DownAt({at.x, at.y});
  // With no screen to take the touch, the display must not start a drag either, or later moves
  // would be handled as part of one.
  EXPECT_FALSE(display->isDrag);
  Frames(1);
  Up();
  EXPECT_EQ(display->type, Type::None);
}

TEST_F(OperationDisplayerItemTest, AScreenWithoutItsDisplayIgnoresTouches) {
  MakeDisplay();
  // Cloned by hand instead of through ChangeType, so nothing sets the menu's displayer and it
  // stays null.
  engine::Node* copy = display->model->FindChild("Main")->Clone(display->model.Get(), false);
  copy->SetActive(true);
  auto* menu = copy->AddComponent<minigames::MainComponent>();
  const engine::Vector3 at = copy->FindChild("1")->GetPosition();
  finger.curPos = {at.x, at.y};
  // Called directly, because the display would not pass a touch on to a screen it does not hold.
  menu->TouchDown(finger);
  EXPECT_EQ(display->type, Type::None);
  EXPECT_FALSE(Played("sound_btn_1"));
}

// Stands in for the operating bed: it opens the scene's display when a character is laid on
// it and closes it when the character leaves, through the display's operations.
class StandInBed : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(StandInBed, items::BaseItem)

 public:
  // The base class decides first: a refused attach returns false and leaves the display alone.
  // Items other than characters attach without touching it. For a character, updatePosition
  // chooses between putting the display down at once and letting it slide, and a scene without a
  // display is accepted.
  bool AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType type, bool updatePosition) override {
    if (!BaseItem::AttachItem(item, depthType, type, updatePosition)) return false;
    if (!items::IsCharacter(item)) return true;
    if (items::OperationDisplay* screen = items::FindOperationDisplay()) {
      if (updatePosition) {
        screen->SetRunningState();
      } else {
        screen->OpenDisplayer();
      }
    }
    return true;
  }
  void ReleaseAttachItem(items::BaseItem* item) override {
    // Worked out before the base call, because parentItem may no longer name this bed afterwards.
    // An item that lies elsewhere must not close the display.
    const bool character = items::IsCharacter(item) && item->parentItem.Get() == this;
    BaseItem::ReleaseAttachItem(item);
    if (!character) return;
    if (items::OperationDisplay* screen = items::FindOperationDisplay()) screen->CloseDisplayer();
  }
};

// Runs the same open, close and put-down operations as the cases above, but through attaching and
// releasing a character, the way a bed would use them.
TEST_F(OperationDisplayerItemTest, ACharacterLaidOnTheBedOpensTheDisplayAndTakenOffClosesIt) {
  MakeDisplay();
  itemtest::ModelSpec bedSpec;
  bedSpec.children = {"LiePoint", "Platform"};
  auto* bed = Add<StandInBed>(itemtest::MakeKind("bed", [](scene::ItemData& k) { k.lieType = 1; }), 4.0f, 0.0f,
                              bedSpec);
  auto character = itemtest::MakeKind("character", [](scene::ItemData& k) {
    k.scriptType = core::ItemScriptTypeConst::CHARACTER;
    k.canDrag = true;
  });
  auto* child = Add(character, 6.0f, 0.0f);
  // With updatePosition false the bed calls OpenDisplayer, so the model slides: half a second
  // brings it to 11.8.
  ASSERT_TRUE(bed->AttachItem(child, items::DepthType::Front, items::BaseItem::AttachType::LieCenter, false));
  EXPECT_EQ(display->state, State::Running);
  EXPECT_EQ(display->type, Type::Main);
  Seconds(0.5f);
  EXPECT_NEAR(ModelY(), 14.3f - 2.5f, 1e-3f);

  // Picked up off the bed: the display closes from where it is.
  Down(child, child->GetPosition().x, child->GetPosition().y);
  // Picking the child up releases it from the bed, and ReleaseAttachItem calls CloseDisplayer. The
  // climb starts at 11.8 and gains 1.0 in 0.2 s, giving 12.8.
  EXPECT_EQ(display->state, State::Closing);
  EXPECT_EQ(display->type, Type::None);
  Seconds(0.2f);
  EXPECT_NEAR(ModelY(), 14.3f - 2.5f + 1.0f, 1e-3f);
  Up();

  // Laid down with its position set at once: the display is down at once.
  ASSERT_TRUE(bed->AttachItem(child, items::DepthType::Front, items::BaseItem::AttachType::LieCenter, true));
  EXPECT_FLOAT_EQ(ModelY(), OperationDisplayerItem::MIN_Y);
  EXPECT_EQ(display->type, Type::Main);
}

}  // namespace
