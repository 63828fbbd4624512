// Touch and drag: pick-up into the drag plane, following the finger, zoom, move-up, tilt,
// facing, the drag effect and sound, and quick and double taps on the test clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GamePoolManager.h"
#include "core/consts/PathConst.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "tests/items/framework/TouchTestSupport.h"

namespace {

using items::BaseItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

// Drives items with simulated fingers and counted frames, and compares where they end up. Down,
// Move and Up deliver touch events at once, while following, zoom, tilt and the model shift
// advance in Frames, at 1/60 s each. Tests therefore send an event, check the flags and targets it
// sets, run enough frames for the motion to settle and then check positions. The follow closes a
// fraction of the gap per frame and does not land exactly, which is why positions are compared
// within this tolerance.
constexpr float EPS = 1e-3f;

// Dragging is switched on before the caller's edit runs, so an edit can still override it. The
// edit is tested first because calling an empty std::function throws.
std::shared_ptr<scene::ItemData> Draggable(const std::string& id, const std::function<void(scene::ItemData&)>& edit = {}) {
  return MakeKind(id, [&](scene::ItemData& k) {
    k.canDrag = true;
    if (edit) edit(k);
  });
}

// Both overrides run the base handling before they count, so the item keeps its normal reaction,
// such as the quick-tap sound, while the test sees how often each was called.
class TapCounter : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TapCounter, BaseItem)

 public:
  void DoubleTouch(scene::TouchEventData& t) override {
    BaseItem::DoubleTouch(t);
    ++doubles;
  }
  void QuicklyTouch(scene::TouchEventData& t) override {
    BaseItem::QuicklyTouch(t);
    ++quicks;
  }
  int doubles = 0;
  int quicks = 0;
};

class BaseItemTouchTest : public itemtest::TouchTest {};

// Follows one drag from pick-up to release. The collider is a trigger just while the item is held,
// so the flag is checked on both sides of the drop.
TEST_F(BaseItemTouchTest, APickedUpItemRisesIntoTheDragPlaneFollowsTheFingerAndStaysWhereReleased) {
  BaseItem* ball = Place(Draggable("ball"), 0.0f, 0.0f);
  Down(ball, 0.0f, 0.0f);
  EXPECT_TRUE(ball->isDrag);
  EXPECT_EQ(ball->dragIndex, 1);
  EXPECT_TRUE(ball->coll->IsTrigger());
  EXPECT_TRUE(Played("sound_drag"));

  Move(2.0f, 1.0f);
  Frames(1);
  // One frame closes a third of the way (1/60 s at 20 per second).
  EXPECT_NEAR(ball->GetPosition().x, 2.0f / 3.0f, EPS);
  // After 40 more frames the gap is about 2 × (2/3)^41, far below the tolerance.
  Frames(40);
  EXPECT_NEAR(ball->GetPosition().x, 2.0f, EPS);
  EXPECT_NEAR(ball->GetPosition().y, 1.0f, EPS);
  // The first drag index places the item 0.001 in front of z = -5. The log line further down
  // prints the same z with two decimals, as -5.00.
  EXPECT_NEAR(ball->GetPosition().z, -5.001f, 1e-5f);
  // The pick-up zoom ends at 12 % larger.
  EXPECT_NEAR(ball->GetLocalScale().x, 1.12f, 1e-4f);
  EXPECT_NEAR(ball->GetLocalScale().y, 1.12f, 1e-4f);

  Up();
  EXPECT_FALSE(ball->isDrag);
  EXPECT_FALSE(ball->coll->IsTrigger());
  // Nothing below: logged, left where released, its record there too.
  EXPECT_TRUE(log.Contains("物品未找到可以放置的地表ball 地图ID：0 位置：(2.00, 1.00, -5.00)"));
  EXPECT_NEAR(ball->archiveData->x, 2.0f, EPS);
  EXPECT_NEAR(ball->archiveData->y, 1.0f, EPS);
  EXPECT_EQ(ball->archiveData->layer, 0);
  // These frames let the zoom return to 1 and show that the position no longer follows the finger
  // after the release.
  Frames(20);
  EXPECT_NEAR(ball->GetLocalScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(ball->GetPosition().x, 2.0f, EPS);
}

// The kind's offset decides how a grab off the centre is treated. Without one, the item keeps its
// distance to the finger, so (0, 0.5) stays (0, 0.5). With 0.5, x is brought over the finger and y
// is raised from where it was: an item at (-0.75, 0.25) ends at (0, 0.75).
TEST_F(BaseItemTouchTest, TheMoveUpCentresTheItemOverTheFingerAndLiftsItByTheKindsOffset) {
  struct Case {
    const char* what;
    float itemX, itemY, dragY;
    bool movesUp;
    float endX, endY;  // relative to the finger at (0, 0)
  };
  const Case cases[] = {
      {"grabbed at the centre, no offset", 0.0f, 0.0f, 0.0f, false, 0.0f, 0.0f},
      {"grabbed below the centre, no offset", 0.0f, 0.5f, 0.0f, false, 0.0f, 0.5f},
      {"grabbed 1 right of the finger, lifted 0.5", 1.0f, 0.0f, 0.5f, true, 0.0f, 0.5f},
      {"grabbed left and low, lifted 0.5", -0.75f, 0.25f, 0.5f, true, 0.0f, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BaseItem* toy = Place(Draggable("toy", [&](scene::ItemData& k) { k.dragY = c.dragY; }), c.itemX, c.itemY);
    Down(toy, 0.0f, 0.0f);
    EXPECT_EQ(toy->dragMoveAnimType == BaseItem::DragMoveAnimType::MoveUp, c.movesUp);
    Frames(40);
    // The move-up has to end by itself and return to the static state, or it would go on steering
    // an item that should just follow the finger.
    EXPECT_EQ(toy->dragMoveAnimType, BaseItem::DragMoveAnimType::Static);
    EXPECT_NEAR(toy->GetPosition().x, c.endX, EPS);
    EXPECT_NEAR(toy->GetPosition().y, c.endY, EPS);
    Up();
    toy->DestroySelf();
    Frames(1);
  }
}

// A quick tap is judged by the time from down to up, and a double tap by the time between two ups.
// With a hold of 2 frames and a gap of 7, the ups lie 9 frames or 0.15 s apart and count as
// double; with a gap of 16 they lie 18 frames or 0.3 s apart and do not.
TEST_F(BaseItemTouchTest, QuickTapsAndDoubleTapsAreTimedOnTheEngineClock) {
  struct Case {
    int holdFrames;  // down to up
    int gapFrames;   // from the first up to the second down
    bool quick;
    bool doubleTap;
  };
  const Case cases[] = {
      {3, 30, true, false},   // 0.05 s: quick
      {5, 30, true, false},   // 0.083 s: quick
      {12, 30, false, false}, // 0.2 s: a press
      {2, 7, true, true},     // ups 0.15 s apart: double
      {2, 16, true, false},   // ups 0.3 s apart
  };
  auto kind = MakeKind("bell", [](scene::ItemData& k) {
    k.canTouch = true;
    k.clickSound = {"sound_btn_1"};
    k.quicklyClickSound = {"sound_eat"};
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.holdFrames << " / " << c.gapFrames);
    auto* bell = Place<TapCounter>(kind, 0.0f, 0.0f);
    Frames(30);
    engine::Audio::ClearPlayedSounds();
    // The first tap only sets the clock for the second.
    Down(bell, 0.0f, 0.0f);
    // The first tap is held for 2 frames and is itself quick, so the quick count is set back to 0
    // before the tap under test.
    Frames(2);
    Up();
    Frames(c.gapFrames);
    bell->quicks = 0;
    engine::Audio::ClearPlayedSounds();
    Down(bell, 0.0f, 0.0f);
    // The click sound belongs to the press and is due before any release, whereas the quick sound
    // can be decided only at the up.
    EXPECT_TRUE(Played("sound_btn_1"));
    Frames(c.holdFrames);
    Up();
    EXPECT_EQ(bell->quicks, c.quick ? 1 : 0);
    EXPECT_EQ(Played("sound_eat"), c.quick);
    EXPECT_EQ(bell->doubles, c.doubleTap ? 1 : 0);
    // A fixed item does not move.
    EXPECT_FALSE(bell->isDrag);
    EXPECT_NEAR(bell->GetPosition().x, 0.0f, EPS);
    bell->DestroySelf();
    Frames(1);
  }
}

// Drag indices run from 1 to 100 and then start over, which keeps the z of dragged items within a
// bounded range however long the game runs. The loop relies on the count starting afresh for this
// test.
TEST_F(BaseItemTouchTest, The101stPickUpGetsDragIndexOneAgain) {
  BaseItem* ball = Place(Draggable("ball"), 0.0f, 0.0f);
  for (int i = 1; i <= 100; ++i) {
    Down(ball, 0.0f, 0.0f);
    ASSERT_EQ(ball->dragIndex, i);
    Up();
  }
  Down(ball, 0.0f, 0.0f);
  EXPECT_EQ(ball->dragIndex, 1);
  Frames(1);
  EXPECT_NEAR(ball->GetPosition().z, -5.001f, 1e-5f);
  Up();
}

// Each finger has its own touch record that holds its item, so moving or lifting one must not
// affect the other. The second pick gets the higher index and with it the smaller z.
TEST_F(BaseItemTouchTest, TwoFingersDragTwoItemsAtOnceAndTheLaterPickIsNearer) {
  BaseItem* a = Place(Draggable("a"), 0.0f, 0.0f);
  BaseItem* b = Place(Draggable("b"), 3.0f, 0.0f);
  scene::TouchEventData second{1};
  Down(a, 0.0f, 0.0f, finger);
  Down(b, 3.0f, 0.0f, second);
  Move(1.0f, 2.0f, finger);
  Move(4.0f, -1.0f, second);
  Frames(40);
  EXPECT_NEAR(a->GetPosition().x, 1.0f, EPS);
  EXPECT_NEAR(a->GetPosition().y, 2.0f, EPS);
  EXPECT_NEAR(b->GetPosition().x, 4.0f, EPS);
  EXPECT_NEAR(b->GetPosition().y, -1.0f, EPS);
  EXPECT_LT(b->GetPosition().z, a->GetPosition().z);
  Up(second);
  EXPECT_FALSE(b->isDrag);
  EXPECT_TRUE(a->isDrag);
  // After the second finger is lifted, the first still steers its item, while the released one
  // stays at x = 4.
  Move(-1.0f, 0.0f, finger);
  Frames(40);
  EXPECT_NEAR(a->GetPosition().x, -1.0f, EPS);
  EXPECT_NEAR(b->GetPosition().x, 4.0f, EPS);
  Up(finger);
}

// The short way is +20 degrees; the long way would be -340 and pass through angles such as 180.
TEST_F(BaseItemTouchTest, ARotationFrom350To10GoesTheShortWayThroughZero) {
  BaseItem* sign = Place(MakeKind("sign"), 0.0f, 0.0f);
  sign->SetLocalRotation(0.0f, 0.0f, 350.0f);
  sign->RotateToAngle(10.0f);
  EXPECT_EQ(sign->rotateAnimType, BaseItem::RotateAnimType::Rotation);
  // The limit of 120 frames turns a rotation that never settles into a failed check below instead
  // of an endless loop.
  for (int i = 0; i < 120 && sign->rotateAnimType != BaseItem::RotateAnimType::Static; ++i) {
    Frames(1);
    float z = sign->GetLocalRotation().z;
    // Angles are read back within one turn, so the allowed path is two bands, from 350 up and from
    // 0 to 10, with a small margin at both ends.
    ASSERT_TRUE(z >= 349.9f || z <= 10.01f) << z;
  }
  EXPECT_EQ(sign->rotateAnimType, BaseItem::RotateAnimType::Static);
  // The stored angle is compared exactly, since the animation sets it to the target when it
  // finishes rather than leaving the last step's value.
  EXPECT_EQ(sign->curAngle, 10.0f);
  EXPECT_NEAR(sign->GetLocalRotation().z, 10.0f, 1e-4f);
}

TEST_F(BaseItemTouchTest, AFlippableItemFacesTheWayTheFingerMovesBeyondAFifthOfAUnit) {
  BaseItem* duck = Place(Draggable("duck", [](scene::ItemData& k) { k.canFlip = true; }), 0.0f, 0.0f);
  Down(duck, 0.0f, 0.0f);
  struct Step {
    float x;
    int dirX;
  };
  // A move to -0.1 is too short to turn the item, and -0.4 turns it. Going back to -0.3 is a
  // change of just 0.1 and keeps the facing, so a trembling finger does not make the item flicker;
  // 0.0 is far enough to turn it again.
  const Step steps[] = {{-0.1f, 1}, {-0.4f, -1}, {-0.3f, -1}, {0.0f, 1}, {0.15f, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.x);
    Move(s.x, 0.0f);
    // No frame runs between the moves, so the facing must change in the move event itself.
    EXPECT_EQ(duck->archiveData->dirX, s.dirX);
    EXPECT_EQ(duck->GetLocalScale().x < 0.0f, s.dirX < 0);
  }
  Up();
}

// At 80 degrees the model's offset changes axis: (0, 0.5) becomes a target of (0.5, 0). The drop
// has to restore both the angle and the original offset.
TEST_F(BaseItemTouchTest, ASteepDragTiltShiftsTheModelAndTheDropTurnsItBack) {
  ModelSpec spec;
  spec.modelPosition = {0.0f, 0.5f, 0.0f};
  BaseItem* broom = Place(Draggable("broom", [](scene::ItemData& k) { k.dragAngle = 80; }), 0.0f, 0.0f, spec);
  Down(broom, 0.0f, 0.0f);
  EXPECT_EQ(broom->targetModelOffsetX, 0.5f);
  EXPECT_EQ(broom->targetModelOffsetY, 0.0f);
  Frames(1);
  // 4 units per second on each axis.
  EXPECT_NEAR(broom->model->GetLocalPosition().x, 4.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(broom->model->GetLocalPosition().y, 0.5f - 4.0f / 60.0f, 1e-4f);
  Frames(60);
  EXPECT_NEAR(broom->GetLocalRotation().z, 80.0f, 0.4f);
  EXPECT_NEAR(broom->model->GetLocalPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(broom->model->GetLocalPosition().y, 0.0f, 1e-5f);
  Up();
  Frames(60);
  float z = broom->GetLocalRotation().z;
  // An angle that settles near 0 may read as slightly below 360, so both sides of zero are
  // accepted.
  EXPECT_TRUE(z < 0.4f || z > 359.6f) << z;
  EXPECT_NEAR(broom->model->GetLocalPosition().x, 0.0f, 1e-5f);
  EXPECT_NEAR(broom->model->GetLocalPosition().y, 0.5f, 1e-5f);
}

TEST_F(BaseItemTouchTest, TheDragEffectLoopsUnderItsPointWhileDraggedAndRunsOutAfter) {
  engine::Node* fxModel = engine::Node::Create("efc_spark");
  fxModel->AddComponent<engine::ParticleSystem>();
  fxModel->SetActive(false);
  const std::string path = core::PathConst::EFFECT + "efc_spark";
  // The pool must be registered before the drag under the same path the item looks up, the effect
  // folder followed by the kind's effect name.
  ASSERT_TRUE(core::GamePoolManager::Instance().InitPrefabPool(path, fxModel, 1, 5, 5, 1));
  ModelSpec spec;
  spec.children = {"DragEfc"};
  BaseItem* wand = Place(Draggable("wand", [](scene::ItemData& k) { k.dragEfc = "efc_spark"; }), 0.0f, 0.0f, spec);
  engine::Node* holder = wand->model->FindChild("DragEfc");
  Down(wand, 0.0f, 0.0f);
  ASSERT_TRUE(wand->dragEfc);
  EXPECT_EQ(wand->dragEfc->GetParent(), holder);
  EXPECT_NEAR(wand->dragEfc->GetLocalPosition().z, -0.0004f, 1e-7f);
  auto* fx = wand->dragEfc->GetComponent<engine::ParticleSystem>();
  EXPECT_TRUE(fx->GetLooping());
  Up();
  // On release the looping ends but the node stays under its holder, so particles already in the
  // air can fade instead of vanishing.
  EXPECT_FALSE(fx->GetLooping());
  EXPECT_EQ(wand->dragEfc->GetParent(), holder);
  // The next drag restarts the same effect.
  engine::Node* first = wand->dragEfc.Get();
  Down(wand, 0.0f, 0.0f);
  EXPECT_EQ(wand->dragEfc.Get(), first);
  EXPECT_TRUE(fx->GetLooping());
  // Reuse matters here: if each drag took another effect from the pool, the holder would gather
  // one child per pick-up.
  EXPECT_EQ(holder->GetChildren().size(), 1u);
  Up();
}

TEST_F(BaseItemTouchTest, ReleasingOverTheStorageBoxAreaSkipsTheDropButClearsTheContacts) {
  BaseItem* doll = Place(MakeKind("doll"), 0.0f, 0.0f);
  bool offered = false;
  // The callback does no more than note that the hand was asked for a place, which a normal drop
  // would do.
  AddPart(doll, items::ItemComponentTrigger::Type::RightHand, "hand", [&](BaseItem*, items::ItemComponentTrigger*) {
    offered = true;
    return doll->model.Get();
  });
  BaseItem* cup = Place(Draggable("cup", [](scene::ItemData& k) { k.canHold = true; }), 0.0f, 0.0f);
  // The touch is filled in by hand instead of through Down, so that the area flag is already set
  // when the item receives it. Init comes first because the fields are set on top of a fresh
  // record.
  finger.Init(false);
  finger.inSBArea = true;
  finger.curPos = {0.0f, 0.0f};
  finger.selectItem = cup;
  cup->TouchDown(finger);
  Frames(2);
  ASSERT_EQ(partCalls, std::vector<std::string>{"enter hand"});
  log.lines.clear();
  Up();
  EXPECT_FALSE(offered);
  // Skipping the drop must not skip the exit call. The part was told that the cup entered, and
  // without the matching exit it would go on treating the cup as present.
  EXPECT_EQ(partCalls, (std::vector<std::string>{"enter hand", "exit hand"}));
  EXPECT_FALSE(log.Contains("物品未找到可以放置的地表"));
  EXPECT_TRUE(cup->itemCompColls.empty());
  EXPECT_FALSE(cup->coll->IsTrigger());
}

}  // namespace
