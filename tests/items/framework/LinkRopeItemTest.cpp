// Corded tools: a tool without a home behaves as a free item; let go away from home it
// springs back to the home's place point (or the point it names instead), a sixth of the way
// per frame at 60 frames per second, and snaps; left in a character's hand it stays there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/CharacterItem.h"
#include "items/framework/LinkRopeItem.h"
#include "tests/characters/CharacterTestSupport.h"

namespace {

using items::BaseItem;
using items::LinkRopeItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

// Item roots here touch the left lower arm of a character at the origin and nothing else.
constexpr float LEFT_ARM_X = -1.3f;
constexpr float ARM_Y = 0.6f;

class LinkRopeItemTest : public chartest::CharacterTest {
 protected:
  // The machine at (x, 0) with its place point at local (0.5, 1) of its platform.
  BaseItem* MakeHome(float x) {
    ModelSpec spec;
    spec.children = {"Platform/Point", "Hook"};
    BaseItem* home = Place(MakeKind("scanner", [](scene::ItemData& k) { k.canPlaceTypes = {6666}; }), x, 0.0f, spec);
    home->model->Find("Platform/Point")->SetLocalPosition({0.5f, 1.0f, 0.0f});
    home->model->FindChild("Hook")->SetLocalPosition({-0.5f, 0.2f, 0.0f});
    return home;
  }
  LinkRopeItem* MakeTool(const std::string& homeId, float x) {
    auto kind = MakeKind("probe", [&](scene::ItemData& k) {
      k.canDrag = true;
      k.canHold = true;
      k.scriptParams = homeId;
    });
    ModelSpec spec;
    auto* tool = Place<LinkRopeItem>(kind, x, 0.0f, spec);
    tool->ResetState();
    return tool;
  }
  void DropAt(BaseItem* item, float x, float y) {
    DragTo(item, x, y);
    Up();
  }
};

TEST_F(LinkRopeItemTest, AToolWithoutAHomeStaysWhereItIsLetGo) {
  LinkRopeItem* tool = MakeTool("nowhere", 4.0f);
  EXPECT_EQ(tool->placeItem.Get(), nullptr);
  EXPECT_EQ(tool->parentItem.Get(), nullptr);
  DropAt(tool, 7.0f, 2.0f);
  const engine::Vector3 dropped = tool->GetPosition();
  Frames(30);
  EXPECT_EQ(tool->parentItem.Get(), nullptr);
  EXPECT_NEAR(tool->GetPosition().x, dropped.x, 1e-4f);
}

TEST_F(LinkRopeItemTest, LetGoAwayFromHomeTheToolSpringsBackToThePlacePointAndSnaps) {
  BaseItem* home = MakeHome(0.0f);
  home->archiveData->x = 0.0f;
  home->archiveData->y = 0.0f;
  LinkRopeItem* tool = MakeTool("scanner", 4.0f);
  engine::Node* point = home->GetPlacePoint();
  // Hung on the home's point at once.
  EXPECT_EQ(tool->parentItem.Get(), home);
  EXPECT_EQ(tool->attachType, BaseItem::AttachType::PlacePoint);
  EXPECT_NEAR(tool->GetPosition().x, point->GetPosition().x, 1e-4f);

  DropAt(tool, 5.0f, 2.0f);
  EXPECT_EQ(tool->parentItem.Get(), home);
  EXPECT_EQ(tool->GetNode()->GetParent(), point);
  EXPECT_TRUE(tool->needBack);
  EXPECT_FLOAT_EQ(tool->archiveData->x, 0.0f);
  const engine::Vector3 start = tool->GetLocalPosition();
  ASSERT_GT(std::fabs(start.x), 1.0f);
  Frames(1);
  const engine::Vector3 next = tool->GetLocalPosition();
  EXPECT_NEAR(next.x, start.x * (1.0f - 10.0f / 60.0f), 1e-3f);
  EXPECT_NEAR(next.y, start.y * (1.0f - 10.0f / 60.0f), 1e-3f);
  Frames(60);
  EXPECT_FALSE(tool->needBack);
  EXPECT_FLOAT_EQ(tool->GetLocalPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(tool->GetLocalPosition().y, 0.0f);
  EXPECT_NEAR(tool->GetPosition().x, point->GetPosition().x, 1e-4f);
}

TEST_F(LinkRopeItemTest, ASetOriginalPointTakesThePlaceOfThePlacePoint) {
  BaseItem* home = MakeHome(0.0f);
  LinkRopeItem* tool = MakeTool("scanner", 4.0f);
  engine::Node* hook = home->model->FindChild("Hook");
  tool->originalPoint = hook;
  DropAt(tool, 5.0f, 2.0f);
  EXPECT_EQ(tool->parentItem.Get(), home);
  EXPECT_EQ(tool->GetNode()->GetParent(), hook);
  Frames(90);
  EXPECT_FALSE(tool->needBack);
  EXPECT_NEAR(tool->GetPosition().x, hook->GetPosition().x, 1e-4f);
  EXPECT_NEAR(tool->GetPosition().y, hook->GetPosition().y, 1e-4f);
}

TEST_F(LinkRopeItemTest, AToolLeftInACharactersHandStaysThereUntilTakenAwayByOtherMeans) {
  characters::CharacterItem* kid = MakeCharacter();
  BaseItem* home = MakeHome(6.0f);
  LinkRopeItem* tool = MakeTool("scanner", 6.0f);
  DropAt(tool, LEFT_ARM_X, ARM_Y);
  StepSeconds(1.2f);
  EXPECT_EQ(tool->parentItem.Get(), kid);
  EXPECT_EQ(tool->attachType, BaseItem::AttachType::LeftHandTake);
  EXPECT_FALSE(tool->needBack);
  // Taken from the hand by anything but a drag, it goes home.
  kid->ReleaseAttachItem(tool);
  EXPECT_EQ(tool->parentItem.Get(), home);
  EXPECT_TRUE(tool->needBack);
  Frames(90);
  EXPECT_NEAR(tool->GetPosition().x, home->GetPlacePoint()->GetPosition().x, 1e-4f);
}

}  // namespace
