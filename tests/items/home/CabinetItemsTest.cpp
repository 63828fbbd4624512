// The opening cabinets: two door boxes from four shape children, the sliding leaves outer
// then inner (2 s each) with the state switched at once, and the drawer's contents scaled
// with its front animation up to their kind's own scale, with or without an animation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "items/home/DoubleDoorCabinetItem.h"
#include "items/home/DoubleSlidingDoorItem.h"
#include "items/home/DrawerItem.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace {

using items::BaseItem;
using items::ContainerItem;
using items::DoubleDoorCabinetItem;
using items::DoubleSlidingDoorItem;
using items::DrawerItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

class CabinetItemsTest : public itemtest::ItemBaseTest {
 protected:
  // A container of class T on a model with `children`, finished by `decorate`, reset as after
  // loading.
  template <class T>
  T* Make(std::vector<std::string> children, const std::function<void(engine::Node*)>& decorate, int32_t state = 0,
          const std::string& params = "") {
    ModelSpec spec;
    spec.children = std::move(children);
    engine::Node* root = BuildModel("cabinet", spec);
    decorate(root->FindChild("Model"));
    auto kind = MakeKind("cabinet", [&](scene::ItemData& k) {
      k.canTouch = true;
      k.canPlaceTypes = {6666};
      k.clickSound = {"sound_cabinet_open", "sound_cabinet_close"};
      k.scriptParams = params;
    });
    auto* item = root->AddComponent<T>();
    auto data = BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    data->index = nextIndex++;
    data->mapId = 1;
    data->state = state;
    item->Init(data);
    scene::Scene::Instance().items.emplace_back(item);
    item->ResetState();
    return item;
  }
  static void DoorShapes(engine::Node* model) {
    itemtest::AddBox(model, {0.0f, 0.0f}, {1.0f, 1.0f});
    itemtest::AddBox(model, {0.0f, 0.0f}, {1.0f, 1.0f});
    itemtest::AddBox(model->FindChild("OpenLeft"), {-1.5f, 0.0f}, {0.2f, 2.0f});
    itemtest::AddBox(model->FindChild("OpenRight"), {1.5f, 0.0f}, {0.3f, 2.0f});
    itemtest::AddBox(model->FindChild("CloseLeft"), {-0.5f, 0.0f}, {1.0f, 2.0f});
    itemtest::AddBox(model->FindChild("CloseRight"), {0.5f, 0.0f}, {1.1f, 2.0f});
  }
  static std::vector<std::string> DoorNodes() { return {"OpenLeft", "OpenRight", "CloseLeft", "CloseRight"}; }
  static void ExpectDoors(const items::DoorBoxes& doors, bool open) {
    EXPECT_FLOAT_EQ(doors.leftDoorBox->GetOffset().x, open ? -1.5f : -0.5f);
    EXPECT_FLOAT_EQ(doors.leftDoorBox->GetSize().x, open ? 0.2f : 1.0f);
    EXPECT_FLOAT_EQ(doors.rightDoorBox->GetOffset().x, open ? 1.5f : 0.5f);
    EXPECT_FLOAT_EQ(doors.rightDoorBox->GetSize().x, open ? 0.3f : 1.1f);
  }
  // A ball of kind scale `scale` inside the container.
  BaseItem* PutBall(ContainerItem* box, float scale) {
    BaseItem* ball = Place(MakeKind("ball", [&](scene::ItemData& k) {
                             k.canDrag = true;
                             k.scale = scale;
                           }),
                           0.0f, 0.0f);
    EXPECT_TRUE(box->AttachItem(ball, items::DepthType::Ahead, BaseItem::AttachType::Place, true));
    return ball;
  }
};

TEST_F(CabinetItemsTest, TheTwoDoorBoxesTakeTheirShapesWithTheState) {
  auto* cabinet = Make<DoubleDoorCabinetItem>(DoorNodes(), &DoorShapes);
  ExpectDoors(cabinet->doors, false);
  EXPECT_EQ(cabinet->doors.leftDoorBox.Get(), cabinet->coll.Get());
  Tap(cabinet);
  EXPECT_EQ(cabinet->state, ContainerItem::State::Open);
  ExpectDoors(cabinet->doors, true);
  EXPECT_TRUE(Played("sound_cabinet_open"));
  EXPECT_EQ(Packed(cabinet).value("33", -1), 1);

  // One box only: the error, and the box stays as it was.
  auto* broken = Make<DoubleDoorCabinetItem>(DoorNodes(), [](engine::Node* model) {
    itemtest::AddBox(model->FindChild("OpenLeft"), {-1.5f, 0.0f}, {0.2f, 2.0f});
  });
  EXPECT_TRUE(log.Contains("双开门柜配置错误！"));
  Tap(broken);
  EXPECT_FLOAT_EQ(broken->coll->GetSize().x, 1.0f);
}

TEST_F(CabinetItemsTest, TheSlidingDoorSlidesItsOuterThenItsInnerLeavesTwoSecondsEach) {
  std::vector<std::string> nodes = DoorNodes();
  for (const char* leaf : {"LeftDoor/Door", "RightDoor/Door"}) nodes.push_back(leaf);
  auto* door = Make<DoubleSlidingDoorItem>(nodes, &DoorShapes, 0, "1,3,0.5,2");
  auto leaves = [&] {
    return std::vector<float>{door->leftDoor1->GetLocalPosition().x, door->leftDoor2->GetLocalPosition().x,
                              door->rightDoor1->GetLocalPosition().x, door->rightDoor2->GetLocalPosition().x};
  };
  EXPECT_EQ(leaves(), (std::vector<float>{-1.0f, 2.0f, 1.0f, -2.0f}));
  PlayedNow();
  Tap(door);
  // The state and the boxes at once, with the open sound and the button sound.
  EXPECT_EQ(door->state, ContainerItem::State::Open);
  ExpectDoors(door->doors, true);
  EXPECT_EQ(PlayedNow(), (std::vector<std::string>{"sound_cabinet_open", "sound_btn_1"}));
  Seconds(1.0f);
  EXPECT_NEAR(leaves()[0], -2.0f, 0.03f);
  EXPECT_NEAR(leaves()[1], 2.0f, 1e-5f);
  // A tap while the leaves move does nothing.
  Tap(door);
  EXPECT_EQ(door->state, ContainerItem::State::Open);
  Seconds(1.0f);
  EXPECT_NEAR(leaves()[0], -3.0f, 1e-4f);
  EXPECT_NEAR(leaves()[2], 3.0f, 1e-4f);
  EXPECT_EQ(door->animStage, 1);
  Seconds(1.0f);
  EXPECT_NEAR(leaves()[1], 1.25f, 0.03f);
  Seconds(1.05f);
  EXPECT_EQ(door->anim, ContainerItem::Anim::Static);
  const std::vector<float> open = leaves();
  EXPECT_NEAR(open[1], 0.5f, 1e-4f);
  EXPECT_NEAR(open[3], -0.5f, 1e-4f);
  // Closing moves the outer leaves first as well.
  Tap(door);
  EXPECT_EQ(door->state, ContainerItem::State::Close);
  Seconds(1.9f);
  EXPECT_EQ(door->animStage, 0);
  EXPECT_NEAR(leaves()[0], -1.0f, 0.15f);
  EXPECT_NEAR(leaves()[1], 0.5f, 1e-4f);

  // Saved open, it shows open leaves without moving; wrong distances keep the defaults.
  auto* saved = Make<DoubleSlidingDoorItem>(nodes, &DoorShapes, 1, "1,3,0.5");
  EXPECT_EQ(saved->anim, ContainerItem::Anim::Static);
  EXPECT_FLOAT_EQ(saved->leftDoor1->GetLocalPosition().x, -12.35f);
  EXPECT_FLOAT_EQ(saved->rightDoor2->GetLocalPosition().x, -0.35f);
  ExpectDoors(saved->doors, true);
}

TEST_F(CabinetItemsTest, TheDrawerGrowsItsContentsToTheirOwnScaleAndShrinksThemAway) {
  // Four frames of 0.25 s: one second.
  auto* drawer = Make<DrawerItem>({"Front", "Back", "Platform", "Open", "Close"}, [](engine::Node* model) {
    core::FrameAnimation* front = itemtest::AddFrameAnim(model->FindChild("Front"), 4);
    front->interval = 0.25f;
    itemtest::AddFrameAnim(model->FindChild("Back"), 4)->interval = 0.25f;
    itemtest::AddBox(model->FindChild("Platform"), {0.0f, 0.0f}, {1.0f, 0.2f});
  });
  EXPECT_FLOAT_EQ(drawer->totalAnimTimer, 1.0f);
  BaseItem* ball = PutBall(drawer, 0.8f);
  drawer->ResetState();
  EXPECT_FLOAT_EQ(ball->GetLocalScale().y, 0.0f);
  EXPECT_FALSE(drawer->platform->IsActiveSelf());
  EXPECT_FALSE(ball->coll->IsEnabled());

  Tap(drawer);
  // Touchable at once, growing from nothing.
  EXPECT_TRUE(ball->coll->IsEnabled());
  EXPECT_TRUE(drawer->platform->IsActiveSelf());
  Seconds(0.5f);
  EXPECT_NEAR(ball->GetLocalScale().y, 0.5f * 0.8f, 0.03f);
  Seconds(0.6f);
  EXPECT_EQ(drawer->state, ContainerItem::State::Open);
  EXPECT_NEAR(ball->GetLocalScale().y, 0.8f, 1e-4f);
  EXPECT_EQ(itemtest::ShownFrame(drawer->backMask.Get()), "f3");

  Tap(drawer);
  // Closing takes the colliders at once and shrinks the contents over the animation.
  EXPECT_FALSE(ball->coll->IsEnabled());
  Seconds(0.5f);
  EXPECT_NEAR(ball->GetLocalScale().y, 0.5f * 0.8f, 0.03f);
  Seconds(0.6f);
  EXPECT_EQ(drawer->state, ContainerItem::State::Close);
  EXPECT_FLOAT_EQ(ball->GetLocalScale().y, 0.0f);
  EXPECT_FALSE(drawer->platform->IsActiveSelf());
}

TEST_F(CabinetItemsTest, ADrawerWithoutAFrontAnimationIsLoggedAndSwitchesAtOnce) {
  auto* drawer = Make<DrawerItem>({"Front", "Platform", "Open", "Close"}, [](engine::Node*) {});
  EXPECT_TRUE(log.Contains("未配置前面的帧动画"));
  BaseItem* ball = PutBall(drawer, 1.0f);
  Tap(drawer);
  EXPECT_EQ(drawer->state, ContainerItem::State::Open);
  EXPECT_FALSE(drawer->isPlayAnim);
  EXPECT_FLOAT_EQ(ball->GetLocalScale().y, 1.0f);
  EXPECT_TRUE(drawer->platform->IsActiveSelf());
}

TEST_F(CabinetItemsTest, AFrontAnimationOfNoLengthGivesTheEndScale) {
  auto* drawer = Make<DrawerItem>({"Front", "Platform", "Open", "Close"}, [](engine::Node* model) {
    itemtest::AddFrameAnim(model->FindChild("Front"), 2)->interval = 0.0f;
  });
  EXPECT_FLOAT_EQ(drawer->totalAnimTimer, 0.0f);
  BaseItem* ball = PutBall(drawer, 0.8f);
  Tap(drawer);
  Frames(3);
  EXPECT_FALSE(drawer->isPlayAnim);
  EXPECT_NEAR(ball->GetLocalScale().y, 0.8f, 1e-4f);
  EXPECT_TRUE(std::isfinite(ball->GetLocalScale().x));
}

}  // namespace
