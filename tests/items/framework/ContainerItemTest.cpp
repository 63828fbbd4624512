// Containers opened and closed by taps, with and without a lid animation: when the state
// changes, the collision box, the inner platform and the items inside, the sounds by the
// number of click sounds, and the saved state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "items/framework/ContainerItem.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace {

using items::BaseItem;
using items::ContainerItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

// Drives a container through opening and closing and checks that shape, platform, contents, lid
// and sounds agree with its state. MakeBox builds the model, sets the wanted state before Init,
// registers the box in the scene and ends with ResetState; PutBall then adds something inside.
// With an animated lid a tap only starts a movement, shown by anim, and the state follows when it
// ends; without one the state changes within the tap. The scene's item list is shared, so a loop
// that builds several boxes has to empty it between cases.
const engine::Vector2 OPEN_SIZE{2.0f, 1.5f};
const engine::Vector2 OPEN_OFFSET{0.0f, 0.25f};
const engine::Vector2 CLOSE_SIZE{2.0f, 1.0f};
const engine::Vector2 CLOSE_OFFSET{0.0f, 0.0f};
// Three lid frames at 0.2 s: the lid reaches its last frame two intervals after the tap.
constexpr int32_t LID_FRAMES = 3;
// Two intervals of 0.2 s are 24 ticks at 60 a second, so 26 leaves two to spare. It is even so
// that its halves, 13 and 13, add up to the whole.
constexpr int32_t ANIM_TICKS = 26;

class ContainerItemTest : public itemtest::ItemBaseTest {
 protected:
  std::shared_ptr<scene::ItemData> BoxKind(std::vector<std::string> sounds) {
    return MakeKind("toybox", [&](scene::ItemData& k) {
      k.canTouch = true;
      k.canPlaceTypes = {1};
      k.clickSound = std::move(sounds);
    });
  }
  // A container with "Open", "Close", a "Platform" and a front mask, animated or not.
  ContainerItem* MakeBox(std::vector<std::string> sounds, bool animated, int32_t state = 0) {
    ModelSpec spec;
    // The model's own box is 1.0 wide while Open and Close are both 2.0, so the width tells
    // whether one of those shapes was taken over.
    spec.colliderSize = {1.0f, 1.0f};
    spec.children = {"Front", "Open", "Close", "Platform"};
    engine::Node* root = BuildModel("toybox", spec);
    engine::Node* model = root->FindChild("Model");
    itemtest::AddBox(model->FindChild("Open"), OPEN_OFFSET, OPEN_SIZE);
    itemtest::AddBox(model->FindChild("Close"), CLOSE_OFFSET, CLOSE_SIZE);
    itemtest::AddBox(model->FindChild("Platform"), {0.0f, 0.0f}, {1.6f, 0.2f});
    // Front is the node the item holds as frontMask, so animating it makes the mask the lid.
    if (animated) itemtest::AddFrameAnim(model->FindChild("Front"), LID_FRAMES);
    auto* box = root->AddComponent<ContainerItem>();
    auto data = BaseItem::CreateBasicData(BoxKind(std::move(sounds)), 0, 0.0f, 0.0f, false);
    data->index = nextIndex++;
    data->mapId = 1;
    data->state = state;
    box->Init(data);
    scene::Scene::Instance().items.emplace_back(box);
    box->ResetState();
    return box;
  }
  // A ball put into the box's platform.
  BaseItem* PutBall(ContainerItem* box) {
    BaseItem* ball = Place(MakeKind("ball", [](scene::ItemData& k) { k.canDrag = true; }), 0.0f, 0.0f);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a method that returns a pointer.
    EXPECT_TRUE(box->AttachItem(ball, items::DepthType::Ahead, BaseItem::AttachType::Place, true));
    return ball;
  }
  static bool PlatformOn(ContainerItem* box) {
    // Calls front() on the platforms, so the box must have been built with a Platform child.
    return box->platforms.front()->GetComponent<engine::BoxCollider2D>()->IsEnabled();
  }
  // Open and Close have the same width, so it is the height, 1.5 against 1.0, and the vertical
  // offset, 0.25 against 0, that tell them apart.
  static void ExpectShape(ContainerItem* box, engine::Vector2 offset, engine::Vector2 size) {
    EXPECT_FLOAT_EQ(box->coll->GetSize().x, size.x);
    EXPECT_FLOAT_EQ(box->coll->GetSize().y, size.y);
    EXPECT_FLOAT_EQ(box->coll->GetOffset().y, offset.y);
  }
};

TEST_F(ContainerItemTest, TheLidAnimationOpensAndClosesAndTheStateFollowsAtItsEnd) {
  struct Case {
    std::vector<std::string> sounds;
    const char* openSound;
    const char* closeSound;
  };
  // Two entries are the opening and the closing sound in that order. A single entry is used for
  // neither, and the null pointers turn into an expected count of 0.
  for (const Case& c : std::vector<Case>{{{"sound_cabinet_open", "sound_cabinet_close"}, "sound_cabinet_open",
                                          "sound_cabinet_close"},
                                         {{"sound_cabinet_open"}, nullptr, nullptr}}) {
    SCOPED_TRACE(c.sounds.size());
    ContainerItem* box = MakeBox(c.sounds, true);
    engine::Node* lid = box->frontMask.Get();
    // The ball goes in while the box is closed; attaching works all the same, but its collider is
    // then off, as the checks below show.
    BaseItem* ball = PutBall(box);
    ExpectShape(box, CLOSE_OFFSET, CLOSE_SIZE);
    EXPECT_FALSE(PlatformOn(box));
    EXPECT_FALSE(ball->coll->IsEnabled());
    EXPECT_EQ(itemtest::ShownFrame(lid), "f0");
    engine::Audio::ClearPlayedSounds();

    Tap(box);
    EXPECT_EQ(box->anim, ContainerItem::Anim::Open);
    // During the movement anim runs ahead of state: until the lid arrives, the box still counts as
    // closed and keeps the closed shape.
    EXPECT_EQ(box->state, ContainerItem::State::Close);
    // Only the open sound, never the base click sound at touch down.
    EXPECT_EQ(PlayCount("sound_cabinet_open"), c.openSound ? 1 : 0);
    Frames(ANIM_TICKS / 2);
    // A tap while the lid moves changes nothing.
    Tap(box);
    EXPECT_EQ(box->anim, ContainerItem::Anim::Open);
    EXPECT_EQ(box->state, ContainerItem::State::Close);
    ExpectShape(box, CLOSE_OFFSET, CLOSE_SIZE);
    Frames(ANIM_TICKS / 2);
    EXPECT_EQ(box->anim, ContainerItem::Anim::Static);
    EXPECT_EQ(box->state, ContainerItem::State::Open);
    // Frames count from 0, so f2 is the last of the three.
    EXPECT_EQ(itemtest::ShownFrame(lid), "f2");
    ExpectShape(box, OPEN_OFFSET, OPEN_SIZE);
    EXPECT_TRUE(PlatformOn(box));
    EXPECT_TRUE(ball->coll->IsEnabled());
    // An animated lid stays visible while the box is open, as it shows the opened picture; a front
    // without animation is hidden instead.
    EXPECT_TRUE(lid->IsActiveSelf());
    EXPECT_EQ(Packed(box).value("33", -1), 1);

    Frames(20);
    Tap(box);
    EXPECT_EQ(box->anim, ContainerItem::Anim::Close);
    EXPECT_EQ(PlayCount("sound_cabinet_close"), c.closeSound ? 1 : 0);
    Frames(ANIM_TICKS);
    EXPECT_EQ(box->state, ContainerItem::State::Close);
    EXPECT_EQ(itemtest::ShownFrame(lid), "f0");
    ExpectShape(box, CLOSE_OFFSET, CLOSE_SIZE);
    EXPECT_FALSE(PlatformOn(box));
    EXPECT_FALSE(ball->coll->IsEnabled());
    // A closed box leaves the key out altogether, so a reader has to take a missing 33 as closed.
    EXPECT_FALSE(Packed(box).contains("33"));
    if (c.sounds.size() == 1) {
      // The counts above look for two names only; the empty list rules out other sounds as well.
      EXPECT_TRUE(engine::Audio::GetPlayedSounds().empty());
    }
    // The list holds a reference to the box, so it is emptied before the box and the ball are
    // destroyed and the next case starts with an empty scene.
    scene::Scene::Instance().items.clear();
    box->DestroySelf();
    ball->DestroySelf();
    Frames(1);
  }
}

TEST_F(ContainerItemTest, WithoutALidAnimationATapSwitchesAtOnceAndTheFrontMaskHidesWhileOpen) {
  ContainerItem* box = MakeBox({"sound_cabinet_open", "sound_cabinet_close"}, false);
  engine::Node* front = box->frontMask.Get();
  EXPECT_TRUE(front->IsActiveSelf());
  Tap(box);
  // No frame runs between the tap and these checks, so the switch happens within the tap itself.
  EXPECT_EQ(box->state, ContainerItem::State::Open);
  EXPECT_EQ(box->anim, ContainerItem::Anim::Static);
  EXPECT_FALSE(front->IsActiveSelf());
  ExpectShape(box, OPEN_OFFSET, OPEN_SIZE);
  EXPECT_TRUE(PlatformOn(box));
  Frames(30);
  Tap(box);
  EXPECT_EQ(box->state, ContainerItem::State::Close);
  EXPECT_TRUE(front->IsActiveSelf());
  ExpectShape(box, CLOSE_OFFSET, CLOSE_SIZE);
  EXPECT_TRUE(Played("sound_cabinet_open"));
  EXPECT_TRUE(Played("sound_cabinet_close"));
}

TEST_F(ContainerItemTest, AnOpenBoxIsSavedAndComesBackOpenWithItsLidOnTheLastFrame) {
  ContainerItem* box = MakeBox({}, true);
  Tap(box);
  Frames(ANIM_TICKS);
  // Fatal, because saving a box that had not opened would make the rest of the test meaningless.
  ASSERT_EQ(box->state, ContainerItem::State::Open);
  const nlohmann::ordered_json obj = Packed(box);
  auto restored = BaseItem::UnpackData(obj, box->archiveData->itemData);
  ContainerItem* again = MakeBox({}, true, restored->state);
  EXPECT_EQ(again->state, ContainerItem::State::Open);
  // No frames have run since the restored box was built, so its lid is put on the last frame
  // without playing.
  EXPECT_EQ(itemtest::ShownFrame(again->frontMask.Get()), "f2");
  ExpectShape(again, OPEN_OFFSET, OPEN_SIZE);
  // A tap closes the restored box.
  Tap(again);
  EXPECT_EQ(again->anim, ContainerItem::Anim::Close);
}

TEST_F(ContainerItemTest, MissingOpenAndCloseNodesAreLoggedAndTheBoxKeepsItsOwnShape) {
  // The empty spec has no child nodes, so both shapes are missing and each is logged by name.
  ContainerItem* box = MakeItem<ContainerItem>(BoxKind({}), ModelSpec{});
  EXPECT_TRUE(log.Contains("物件toybox 未配置Open"));
  EXPECT_TRUE(log.Contains("物件toybox 未配置Close"));
  box->ResetState();
  Tap(box);
  EXPECT_EQ(box->state, ContainerItem::State::Open);
  // Still 1.0 and not the 2.0 of an open shape: the state changes although there is no box to take
  // over.
  EXPECT_FLOAT_EQ(box->coll->GetSize().x, 1.0f);
}

}  // namespace
