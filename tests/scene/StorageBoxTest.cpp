// The storage box on its demo layout: the button slides it in and out, a finger scrolls the
// column of stored characters, a character dragged out joins the scene and one dropped onto
// the box is stored and stacked. Touches go through the engine's real touch snapshot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/AB2Resources.h"
#include "core/CameraManager.h"
#include "core/Client.h"
#include "core/CoreTypes.h"
#include "core/DepthManager.h"
#include "core/FrameAnimation.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"
#include "scene/Scene.h"
#include "scene/StorageBox.h"
#include "tests/items/framework/TouchTestSupport.h"

namespace {

using items::BaseItem;
using scene::Scene;
using scene::StorageBox;

// Not zero, so a position taken relative to the camera cannot pass for a world position in the
// checks below.
constexpr float CAMERA_X = 20.0f;

// Hooks the scene singleton into the engine's loop, so that each frame run by a case also advances
// the box, the touches and the gliding items. LateUpdate is forwarded separately to keep the
// scene's two phases in the engine's order.
class SceneDriver : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(SceneDriver, engine::Behaviour)

 public:
  void Update() override { Scene::Instance().Update(); }
  void LateUpdate() override { Scene::Instance().LateUpdate(); }
};

// Stands in for the character's own drop decision: let go over the box, it is stored.
class DroppableCharacter : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(DroppableCharacter, BaseItem)

 public:
  // Whether the item is over the box is read before the base call, so the decision rests on the
  // contacts at the moment of release, whatever the base does with them. Attaching comes last, so
  // the base's own drop handling cannot undo it.
  void TouchUp(scene::TouchEventData& t) override {
    const bool overBox = !storageBoxColls.empty();
    BaseItem::TouchUp(t);
    if (overBox) Scene::Instance().AttachItemToLayer(this, 9);
  }
};

class StorageBoxTest : public itemtest::TouchTest {
 protected:
  // Order matters here: resources have to be ready before the box loads its layout, and the depth
  // system can be built only once the box's node exists. Note the two uses of the name storageBox:
  // on the scene it is the StorageBox object, on that object it is the handle to the loaded root
  // node.
  void SetUp() override {
    itemtest::TouchTest::SetUp();
    core::RegisterCoreTypes();
    ASSERT_TRUE(core::AB2Resources::Init());
    // The client component is present, but its start-up sequence is switched off, so the case
    // decides what gets loaded.
    engine::Node::Create("Client")->AddComponent<core::Client>()->runStartup = false;
    engine::Node::Create("SceneDriver")->AddComponent<SceneDriver>();
    core::CameraManager& cam = core::CameraManager::Instance();
    cam.SetBorder(200.0f);
    cam.SetPosition(CAMERA_X, core::CameraManager::ORTHOGRAPHIC_SIZE);
    Scene& s = S();
    s.storageBox = std::make_unique<StorageBox>();
    s.storageBox->Init();
    // The layout arrives some frames after Init, so this runs up to 30 frames and stops as soon as
    // the node is there. If it never comes, the assertion below ends SetUp and gtest skips the
    // case body.
    for (int i = 0; i < 30 && !Box().storageBox; ++i) Frames(1);
    ASSERT_TRUE(Box().storageBox) << "the box layout did not load";
    boxRoot = std::make_unique<items::DepthSystem>(Box().storageBox.Get());
    core::DepthManager::Instance().Init(sceneRoot.get(), nullptr, boxRoot.get());
    // The half width is taken from the test camera before the box is placed, since the closed box
    // sits at the camera's x plus this value.
    Box().screenHalfWidth = cam.wSize;
    Box().SetPositionX(CAMERA_X);
    s.isGameStart = true;
    s.canTouch = true;
  }
  // The box hangs on the scene singleton, not on the fixture, so it has to be dropped by hand or
  // it would reach the next case. It goes before the depth system wrapped around its node, and
  // both go before the resources are reset.
  void TearDown() override {
    S().storageBox.reset();
    boxRoot.reset();
    core::AB2Resources::Reset();
    itemtest::TouchTest::TearDown();
  }

  static Scene& S() { return Scene::Instance(); }
  // Dereferences without a check, so it may be used only after SetUp has created the box and
  // before TearDown drops it.
  static StorageBox& Box() { return *Scene::Instance().storageBox; }
  engine::InputSystem& In() { return eng->GetSystem<engine::InputSystem>(); }
  static float Height() { return static_cast<float>(engine::Screen::GetHeight()); }
  // World to screen through the camera as it stands now, with y counted from the bottom; a point
  // computed before the camera or the box moves is out of date afterwards.
  static engine::Vector2 ScreenOf(float x, float y) {
    const engine::Vector3 p = core::CameraManager::Instance().GetCamera()->WorldToScreenPoint({x, y, 0.0f});
    return {p.x, p.y};
  }
  static engine::Vector2 ScreenOf(const engine::Node* node) {
    const engine::Vector3 p = node->GetPosition();
    return ScreenOf(p.x, p.y);
  }
  // The raw finger id is 3, yet the cases look for the touch in slot 0: the scene's touch ids are
  // slot indexes, not finger ids. The y flip matches the top-down input queue.
  void Finger(engine::RawTouchKind kind, engine::Vector2 at) { In().QueueTouch(kind, 3, at.x, Height() - at.y); }
  // Press and release are queued in separate frames so that each lands in a touch snapshot of its
  // own. The two frames count towards any slide that the tap starts.
  void Tap(engine::Vector2 at) {
    Finger(engine::RawTouchKind::Down, at);
    Frames(1);
    Finger(engine::RawTouchKind::Up, at);
    Frames(1);
  }
  // Taps the button and lets the box slide all the way in.
  void OpenBox() {
    // The button toggles, so this expects a closed box. The slide needs about 30 frames, which 40
    // covers with room to spare. A failed assertion here returns from the helper only; the case
    // itself carries on.
    Tap(ScreenOf(Box().btn.Get()));
    Frames(40);
    ASSERT_TRUE(S().isSBOpen);
  }

  // The script type is what makes the box accept an item into its stack: the cup in a later case
  // lacks it and is ignored.
  std::shared_ptr<scene::ItemData> CharacterKind(const std::string& id) {
    return itemtest::MakeKind(id, [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::CHARACTER;
      k.canDrag = true;
      k.canTouch = true;
    });
  }
  // A character of height 3 lying in the box (layer 9), at local y.
  template <class T = BaseItem>
  T* Stored(const std::string& id, float y) {
    // The model is raised by half its height, so the node's origin is at the feet and the body
    // reaches from y 0 to 3. That is why presses aim 1.5 above an item's position.
    itemtest::ModelSpec spec;
    spec.modelPosition = {0.0f, 1.5f, 0.0f};
    spec.colliderSize = {1.0f, 3.0f};
    T* item = Place<T>(CharacterKind(id), 0.0f, 0.0f, spec);
    // Attach first, then place: attaching puts the item under the box's node, and the local y is
    // meant relative to that parent.
    S().AttachItemToLayer(item, 9);
    item->SetLocalPosition(0.0f, y);
    return item;
  }
  static float LocalY(const BaseItem* item) { return item->GetNode()->GetLocalPosition().y; }
  // Looks in the box's own list, not at the item's saved layer, so cases can check that the two
  // agree.
  static bool Listed(const BaseItem* item) {
    for (const auto& each : Box().items) {
      if (each.Get() == item) return true;
    }
    return false;
  }

  // The depth manager is given a raw pointer to this, so it has to live as long as the case does.
  std::unique_ptr<items::DepthSystem> boxRoot;
};

TEST_F(StorageBoxTest, TheButtonSlidesTheBoxInAndOutWithItsAnimation) {
  StorageBox& box = Box();
  core::FrameAnimation* anim = box.btnAnim.Get();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(box.floorColl.Get(), nullptr);
  // A closed box has its node exactly on the right edge of the view; opening moves it left by
  // difValX.
  const float rightEdge = CAMERA_X + box.screenHalfWidth;
  EXPECT_FLOAT_EQ(box.storageBox->GetPosition().x, rightEdge);
  EXPECT_FALSE(box.floor->IsActiveSelf());
  // The button's name tells what a tap would do next, so it reads "Open" while the box is closed.
  EXPECT_EQ(box.btn->GetName(), "Open");

  Tap(ScreenOf(box.btn.Get()));
  EXPECT_TRUE(Played("sound_btn_1"));
  EXPECT_TRUE(S().isSBOpen);
  EXPECT_EQ(box.btn->GetName(), "Close");
  EXPECT_TRUE(box.floor->IsActiveSelf());
  // The tap took the press: no camera steering, no scrolling finger.
  EXPECT_EQ(S().clrCameraTouchId, -1);
  EXPECT_EQ(S().clrStorageBoxTouchId, -1);
  // Two units in over half a second; the floor takes drops only once fully in.
  Frames(26);
  // Counting the two frames of the tap, 28 of the 30 frames of a half-second slide have passed at
  // 60 a second; an even slide would be at about 1.87 of 2.
  EXPECT_GT(box.difValX, 1.5f);
  EXPECT_LT(box.difValX, 2.0f);
  EXPECT_FALSE(box.floorColl->IsEnabled());
  Frames(2);
  EXPECT_FLOAT_EQ(box.difValX, 2.0f);
  EXPECT_TRUE(box.floorColl->IsEnabled());
  EXPECT_FLOAT_EQ(box.storageBox->GetPosition().x, rightEdge - 2.0f);
  EXPECT_EQ(anim->curFrame, 2);

  Tap(ScreenOf(box.btn.Get()));
  EXPECT_FALSE(S().isSBOpen);
  EXPECT_EQ(box.btn->GetName(), "Open");
  // Closing works the other way round from opening: the floor's collider goes off at once, so
  // nothing can be dropped on a box that is leaving, while the floor itself stays active until the
  // slide has ended.
  EXPECT_FALSE(box.floorColl->IsEnabled());
  EXPECT_TRUE(box.floor->IsActiveSelf());
  Frames(30);
  EXPECT_FLOAT_EQ(box.difValX, 0.0f);
  EXPECT_FLOAT_EQ(box.storageBox->GetPosition().x, rightEdge);
  EXPECT_FALSE(box.floor->IsActiveSelf());
  EXPECT_EQ(anim->curFrame, 0);
}

TEST_F(StorageBoxTest, TheClosedButtonWigglesForTwoSecondsEverySixAfterFiveQuiet) {
  StorageBox& box = Box();
  box.IsOpen(false);
  auto angle = [&] {
    // Euler angles come back between 0 and 360, so a small tilt to the other side reads as a large
    // value: 355 becomes -5, and the size of the tilt can then be compared.
    float z = box.btnTrans->GetLocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  };
  float largest = 0.0f;
  // Five seconds of quiet plus the four still seconds of the first six-second cycle: 540 frames
  // without any tilt.
  for (int i = 0; i < 5 * 60 + 4 * 60; ++i) {
    Frames(1);
    largest = std::max(largest, std::fabs(angle()));
  }
  EXPECT_FLOAT_EQ(largest, 0.0f);
  for (int i = 0; i < 2 * 60; ++i) {
    Frames(1);
    largest = std::max(largest, std::fabs(angle()));
  }
  // The peak is sampled once a frame and may fall between two samples, hence the wide tolerance
  // around 5 degrees.
  EXPECT_NEAR(largest, 5.0f, 0.4f);
  Frames(2);
  EXPECT_NEAR(angle(), 0.0f, 1e-3f);
  // Opening stops it.
  box.IsOpen(true);
  Frames(12 * 60);
  EXPECT_FLOAT_EQ(angle(), 0.0f);
}

TEST_F(StorageBoxTest, TheStackIsLaidOutBottomToTopWithItsScrollRanges) {
  struct Case {
    int count;
    float rest;
    float drag;
  };
  // Each character takes 3.4 units, so five make a stack of 17. The rest limit works out as half
  // the stack less 5.12, never below 0: 8.5 - 5.12 = 3.38 for five, and 0 for two, whose half is
  // just 3.4. Dragging is allowed 3 units beyond rest in either direction.
  const Case cases[] = {{5, 3.38f, 6.38f}, {2, 0.0f, 3.0f}, {0, 0.0f, 3.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<BaseItem*> kids;
    // Given top first; the box orders them by height.
    for (int i = 0; i < c.count; ++i) kids.push_back(Stored("character" + std::to_string(i), 10.0f - i));
    Box().InitStorageBoxItems();
    const float height = 3.4f * static_cast<float>(c.count);
    EXPECT_NEAR(Box().boxHeight, height, 1e-4f);
    EXPECT_NEAR(Box().boxStaticMaxY, c.rest, 1e-4f);
    EXPECT_NEAR(Box().boxStaticMinY, -c.rest, 1e-4f);
    EXPECT_NEAR(Box().boxMoveMaxY, c.drag, 1e-4f);
    EXPECT_NEAR(Box().boxMoveMinY, -c.drag, 1e-4f);
    for (int i = 0; i < c.count; ++i) {
      // The last child made is the lowest, so the list is read backwards. Five characters land at
      // -8.5, -5.1, -1.7, 1.7 and 5.1.
      EXPECT_NEAR(LocalY(kids[static_cast<size_t>(c.count - 1 - i)]), -height / 2.0f + 3.4f * i, 1e-4f);
    }
    EXPECT_FALSE(Box().floor->IsActiveSelf());
    // Clears the box for the next count: the frame lets the destroyed characters go before
    // InitStorageBoxItems gathers the children again.
    for (BaseItem* kid : kids) kid->DestroySelf();
    S().items.clear();
    Frames(1);
  }
}

TEST_F(StorageBoxTest, OnlyNewCharactersGrowTheStack) {
  BaseItem* kid = Stored("character1", 0.0f);
  Box().InitStorageBoxItems();
  BaseItem* cup = Place(itemtest::MakeKind("cup", [](scene::ItemData& k) { k.canDrag = true; }), 3.0f, 1.0f);
  // Neither call may change the stack: the cup is not a character, and the other item is already
  // listed. Taking out the cup, which was never in, has to leave it alone as well.
  Box().AddItem(cup);
  Box().AddItem(kid);
  EXPECT_EQ(Box().items.size(), 1u);
  EXPECT_NEAR(Box().boxHeight, 3.4f, 1e-4f);
  Box().RemoveItem(cup, true);
  EXPECT_EQ(Box().items.size(), 1u);
  Box().RemoveItem(kid, true);
  EXPECT_TRUE(Box().items.empty());
  EXPECT_NEAR(Box().boxHeight, 0.0f, 1e-4f);
}

TEST_F(StorageBoxTest, ACharacterDestroyedWhileStoredLeavesNoGap) {
  BaseItem* bottom = Stored("character1", 0.0f);
  BaseItem* middle = Stored("character2", 1.0f);
  BaseItem* top = Stored("character3", 2.0f);
  Box().InitStorageBoxItems();
  bottom->DestroySelf();
  Frames(1);
  // The destroyed item was never removed from the box explicitly, so this removal has to drop its
  // dead entry too. Were it still counted, the stack would be 6.8 high and the middle one would
  // head for 0 instead of -1.7.
  Box().RemoveItem(top, true);
  ASSERT_EQ(Box().items.size(), 1u);
  EXPECT_NEAR(Box().boxHeight, 3.4f, 1e-4f);
  EXPECT_NEAR(middle->moveEndPoint.y, -1.7f, 1e-4f);
}

TEST_F(StorageBoxTest, AFingerScrollsTheColumnBeyondItsRangeAndItEasesBackOnRelease) {
  for (int i = 0; i < 5; ++i) Stored("character" + std::to_string(i), static_cast<float>(i));
  Box().InitStorageBoxItems();
  OpenBox();
  BaseItem* bottom = Box().items.front().Get();
  const float bottomY = bottom->GetPosition().y;
  // Beside the characters, inside the panel.
  const engine::Vector3 column = Box().box->GetPosition();
  // The characters are 1 wide, so 0.8 from the column's centre misses them and the press goes to
  // the column itself.
  const engine::Vector2 press = ScreenOf(column.x + 0.8f, 0.5f);
  Finger(engine::RawTouchKind::Down, press);
  Frames(1);
  EXPECT_TRUE(S().touchEvtDatas[0].inSBArea);
  EXPECT_EQ(S().touchEvtDatas[0].selectItem.Get(), nullptr);
  EXPECT_EQ(S().clrStorageBoxTouchId, 0);
  EXPECT_EQ(S().clrCameraTouchId, -1);

  // Up by 9.45 units: the finger may take the column 3 beyond its rest range, no further.
  Finger(engine::RawTouchKind::Move, ScreenOf(column.x + 0.8f, 9.9f));
  Frames(1);
  Finger(engine::RawTouchKind::Move, ScreenOf(column.x + 0.8f, 9.95f));
  Frames(1);
  // The target is limited at once, to 3.38 plus 3, while the column eases after it; that is why
  // the position is checked only after another 60 frames, and more loosely.
  EXPECT_NEAR(S().targetSBY, 6.38f, 1e-3f);
  Frames(60);
  EXPECT_NEAR(Box().GetBoxY(), 6.38f, 1e-2f);
  EXPECT_NEAR(bottom->GetPosition().y, bottomY + Box().GetBoxY(), 1e-3f);
  EXPECT_EQ(core::CameraManager::Instance().GetPosition().x, CAMERA_X);

  Finger(engine::RawTouchKind::Up, ScreenOf(column.x + 0.8f, 9.95f));
  Frames(1);
  EXPECT_EQ(S().clrStorageBoxTouchId, -1);
  EXPECT_NEAR(S().targetSBY, 3.38f, 1e-4f);
  // Once it comes to rest, the column sits on the limit itself and the move type goes back to
  // Static, so the position can be checked without a wide tolerance.
  Frames(120);
  EXPECT_EQ(S().sbMoveType, Scene::StorageBoxMoveType::Static);
  EXPECT_FLOAT_EQ(Box().GetBoxY(), 3.38f);
}

TEST_F(StorageBoxTest, ACharacterDraggedOutOfTheBoxJoinsTheSceneAndTheRestCloseUp) {
  BaseItem* low = Stored("character1", 0.0f);
  BaseItem* high = Stored("character2", 1.0f);
  Box().InitStorageBoxItems();
  OpenBox();
  // Read after the box has opened, since the slide carries the stored characters two units to the
  // left.
  const engine::Vector3 lowAt = low->GetPosition();
  Finger(engine::RawTouchKind::Down, ScreenOf(lowAt.x, lowAt.y + 1.5f));
  Frames(1);
  ASSERT_EQ(S().touchEvtDatas[0].selectItem.Get(), low);
  EXPECT_TRUE(S().touchEvtDatas[0].inSBArea);
  // Still over the box: the character stays in it.
  Finger(engine::RawTouchKind::Move, ScreenOf(lowAt.x + 0.5f, lowAt.y + 1.5f));
  Frames(1);
  EXPECT_EQ(low->archiveData->layer, 9);
  EXPECT_TRUE(Listed(low));

  Finger(engine::RawTouchKind::Move, ScreenOf(lowAt.x - 4.0f, lowAt.y + 1.5f));
  Frames(1);
  // Leaving the panel changes everything in the same frame: the saved layer, the parent, the box's
  // list and the touch's area flag. No release is needed.
  EXPECT_EQ(low->archiveData->layer, 0);
  EXPECT_FALSE(S().touchEvtDatas[0].inSBArea);
  EXPECT_FALSE(Listed(low));
  EXPECT_NE(low->GetNode()->GetParent(), Box().itemTrans.Get());
  EXPECT_EQ(S().clrStorageBoxTouchId, -1);
  // The one left glides to the bottom of a stack of one.
  ASSERT_EQ(Box().items.size(), 1u);
  EXPECT_NEAR(Box().boxHeight, 3.4f, 1e-4f);
  // In the stack of two it stood at 0; alone, it belongs at -3.4 / 2. The glide's end point is
  // checked because the item is still on its way.
  EXPECT_NEAR(high->moveEndPoint.y, -1.7f, 1e-4f);
  // Out of the box it follows the finger.
  Finger(engine::RawTouchKind::Move, ScreenOf(lowAt.x - 5.0f, lowAt.y + 1.5f));
  Frames(20);
  EXPECT_NEAR(low->GetPosition().x, lowAt.x - 5.0f, 0.05f);
  Finger(engine::RawTouchKind::Up, ScreenOf(lowAt.x - 5.0f, lowAt.y + 1.5f));
  Frames(2);
  EXPECT_EQ(low->archiveData->layer, 0);
  EXPECT_FALSE(Listed(low));
}

TEST_F(StorageBoxTest, ACharacterDroppedOnTheOpenBoxIsStoredOnTopOfTheStack) {
  BaseItem* stored = Stored("character1", 0.0f);
  Box().InitStorageBoxItems();
  OpenBox();
  itemtest::ModelSpec spec;
  spec.modelPosition = {0.0f, 1.5f, 0.0f};
  spec.colliderSize = {1.0f, 3.0f};
  auto* walker = Place<DroppableCharacter>(CharacterKind("character2"), CAMERA_X - 2.0f, 1.0f, spec);
  Frames(1);
  // The panel's place is taken with the box open, where it can receive a drop.
  const engine::Vector3 panel = Box().floor->GetPosition();
  Finger(engine::RawTouchKind::Down, ScreenOf(CAMERA_X - 2.0f, 2.5f));
  Frames(1);
  ASSERT_EQ(S().touchEvtDatas[0].selectItem.Get(), walker);
  Finger(engine::RawTouchKind::Move, ScreenOf(panel.x, 6.0f));
  // The item trails the finger, so it is given time to reach the panel: TouchUp stores it only if
  // it is touching the box at the moment of release.
  Frames(20);
  Finger(engine::RawTouchKind::Up, ScreenOf(panel.x, 6.0f));
  Frames(2);
  EXPECT_EQ(walker->archiveData->layer, 9);
  EXPECT_EQ(walker->archiveData->mapId, 0);
  EXPECT_EQ(walker->GetNode()->GetParent(), Box().itemTrans.Get());
  ASSERT_EQ(Box().items.size(), 2u);
  // Let go above the stored one, it goes on top: both glide to a stack of two.
  EXPECT_EQ(Box().items.back().Get(), walker);
  EXPECT_NEAR(Box().boxHeight, 6.8f, 1e-4f);
  // The stack grows from 3.4 to 6.8, so its bottom moves from -1.7 to -3.4 and the new character
  // takes the slot 3.4 above, at 0. Its x also goes to 0, in line with the column wherever it was
  // let go.
  EXPECT_NEAR(stored->moveEndPoint.y, -3.4f, 1e-4f);
  EXPECT_NEAR(walker->moveEndPoint.y, 0.0f, 1e-4f);
  EXPECT_NEAR(walker->moveEndPoint.x, 0.0f, 1e-4f);
}

}  // namespace
