// The look arms and legs share: skin sprites from two body rows, and clothing from the
// left or right groups of a tops (arm) or pants (leg) row, or from template nodes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "characters/Hand.h"
#include "characters/Leg.h"
#include "scene/PantsData.h"
#include "scene/TopsData.h"
#include "tests/characters/LimbTestSupport.h"

namespace {

using characters::Hand;
using characters::Leg;
using limbtest::Renderer;

// Runs each case once for Hand and once for Leg. What differs between them, namely the row type,
// the table it goes into and the node paths, is chosen at compile time from IS_ARM, so the cases
// themselves can stay free of arm or leg branches.
template <class Limb>
class LimbLookTest : public limbtest::LimbTest {
 protected:
  static constexpr bool IS_ARM = std::is_same_v<Limb, Hand>;
  using Row = std::conditional_t<IS_ARM, scene::TopsData, scene::PantsData>;

  // This hides the base template of the same name, so the call inside has to name the base class;
  // unqualified, it would find this function, which takes no template argument.
  std::unique_ptr<Limb> MakeLimb(typename Limb::Dir dir = Limb::Dir::Left) {
    return limbtest::LimbTest::MakeLimb<Limb>(dir);
  }

  // The tops or pants row id; its left lower piece may be named otherwise.
  void AddClothingRow(int32_t id, const std::string& leftLower = "leftLower") {
    auto row = std::make_shared<Row>();
    row->id = id;
    // The four pieces have different names and offsets, so mixing up sides or upper and lower
    // shows in the sprite and in the position.
    chartables::SetLimbGroups(*row, {.leftUpper = "leftUpper",
                                     .leftLower = leftLower,
                                     .rightUpper = "rightUpper",
                                     .rightLower = "rightLower",
                                     .leftUpperAt = {0.1f, 0.2f},
                                     .leftLowerAt = {0.3f, 0.4f},
                                     .rightUpperAt = {-0.1f, -0.2f},
                                     .rightLowerAt = {-0.3f, -0.4f}});
    // Has to be decided at compile time: a row has the type of one table only, and the push into
    // the other table must not be compiled for it.
    if constexpr (IS_ARM) {
      Model().topsConfig.push_back(row);
    } else {
      Model().pantsConfig.push_back(row);
    }
  }

  static std::string UpperPath() { return IS_ARM ? "UpperArm" : "UpperLeg"; }
  static std::string LowerPath() { return IS_ARM ? "UpperArm/LowerArm" : "UpperLeg/LowerLeg"; }
  engine::SpriteRenderer* UpperSkin() const { return Renderer(node, UpperPath() + "/Sprite"); }
  engine::SpriteRenderer* LowerSkin() const { return Renderer(node, LowerPath() + "/Sprite"); }
  engine::SpriteRenderer* UpperClothing() const { return Renderer(node, UpperPath() + "/Clothing/Sprite"); }
  engine::SpriteRenderer* LowerClothing() const { return Renderer(node, LowerPath() + "/Clothing/Sprite"); }
};

using Limbs = ::testing::Types<Hand, Leg>;
TYPED_TEST_SUITE(LimbLookTest, Limbs);

// In a typed test the fixture is a dependent base class, which is why its members are reached
// through this-> here and in the cases below. The number handed to BodyRow, not the text id, is
// what ends up in bodyId and decides whether a call is a repeat.
TYPED_TEST(LimbLookTest, SetBodyShowsBothSkinSpritesOnceForAnId) {
  this->AddBodySprites({"up1", "low1", "up2"});
  auto limb = this->MakeLimb();
  auto upper = this->BodyRow("upper1", 1, "up1", 0.5f, 0.6f);
  auto lower = this->BodyRow("lower1", 1, "low1", 0.7f, 0.8f);
  const engine::Color32 skin{200, 150, 100, 255};
  limb->SetBody(upper.get(), lower.get(), skin);
  engine::SpriteRenderer* upperSprite = this->UpperSkin();
  engine::SpriteRenderer* lowerSprite = this->LowerSkin();
  EXPECT_EQ(limb->bodyId, 1);
  EXPECT_EQ(upperSprite->GetSprite(), this->BodySprite("up1"));
  EXPECT_EQ(lowerSprite->GetSprite(), this->BodySprite("low1"));
  EXPECT_EQ(upperSprite->GetNode()->GetLocalPosition(), engine::Vector3(0.5f, 0.6f, 0.0f));
  EXPECT_EQ(lowerSprite->GetNode()->GetLocalPosition(), engine::Vector3(0.7f, 0.8f, 0.0f));
  EXPECT_EQ(upperSprite->GetColor(), engine::Color(skin));
  EXPECT_EQ(lowerSprite->GetColor(), engine::Color(skin));

  // The same id again, with another sprite and colour: nothing changes.
  auto other = this->BodyRow("upper1", 1, "up2", 0.0f, 0.0f);
  // The colour is skipped together with the sprites when the id repeats, so recolouring a limb
  // that keeps its body has to go through SetColor, which has no such check.
  limb->SetBody(other.get(), lower.get(), engine::Color32{1, 2, 3, 255});
  EXPECT_EQ(upperSprite->GetSprite(), this->BodySprite("up1"));
  EXPECT_EQ(upperSprite->GetColor(), engine::Color(skin));
  // A missing row changes nothing either.
  auto next = this->BodyRow("upper2", 2, "up2", 0.0f, 0.0f);
  // Both rows are needed: the valid upper row is not applied on its own, and bodyId stays 1, so
  // the refused id does not count as shown.
  limb->SetBody(next.get(), nullptr, skin);
  EXPECT_EQ(limb->bodyId, 1);
  EXPECT_EQ(upperSprite->GetSprite(), this->BodySprite("up1"));
  // Colour goes through SetColor.
  limb->SetColor(engine::Color32{1, 2, 3, 255});
  EXPECT_EQ(upperSprite->GetColor(), engine::Color(engine::Color32{1, 2, 3, 255}));
  EXPECT_EQ(lowerSprite->GetColor(), engine::Color(engine::Color32{1, 2, 3, 255}));
}

TYPED_TEST(LimbLookTest, ClothingComesFromTheRowGroupOfTheLimbsSide) {
  this->AddClothingSprites({"leftUpper", "leftLower", "rightUpper", "rightLower"});
  this->AddClothingRow(4);
  struct Case {
    typename TypeParam::Dir dir;
    const char* upper;
    float ux, uy;
    const char* lower;
    float lx, ly;
  };
  const Case cases[] = {
      {TypeParam::Dir::Left, "leftUpper", 0.1f, 0.2f, "leftLower", 0.3f, 0.4f},
      {TypeParam::Dir::Right, "rightUpper", -0.1f, -0.2f, "rightLower", -0.3f, -0.4f},
  };
  // Both sides read the same row 4, so only the limb's dir decides which group is used. The
  // renderers are fetched inside the loop because each pass builds a new tree.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upper);
    auto limb = this->MakeLimb(c.dir);
    limb->SetClothing(4);
    engine::SpriteRenderer* upper = this->UpperClothing();
    engine::SpriteRenderer* lower = this->LowerClothing();
    EXPECT_EQ(limb->clothingId, 4);
    EXPECT_EQ(upper->GetSprite(), this->ClothingSprite(c.upper));
    EXPECT_EQ(upper->GetNode()->GetLocalPosition(), engine::Vector3(c.ux, c.uy, 0.0f));
    EXPECT_EQ(lower->GetSprite(), this->ClothingSprite(c.lower));
    EXPECT_EQ(lower->GetNode()->GetLocalPosition(), engine::Vector3(c.lx, c.ly, 0.0f));
  }
}

TYPED_TEST(LimbLookTest, ClothingIdRules) {
  this->AddClothingSprites({"leftUpper", "leftLower"});
  this->AddClothingRow(4);
  // Shares its upper piece with row 4 and differs only in the empty lower name.
  this->AddClothingRow(5, "");
  auto limb = this->MakeLimb();
  engine::SpriteRenderer* upper = this->UpperClothing();
  engine::SpriteRenderer* lower = this->LowerClothing();

  limb->SetClothing(4);
  // The same id again does not redraw.
  upper->SetSprite(nullptr);
  // Clearing the sprite by hand beforehand makes a redraw visible: had the call looked the row up
  // again, leftUpper would be back.
  limb->SetClothing(4);
  EXPECT_EQ(upper->GetSprite(), nullptr);

  // A missing row changes nothing and says nothing.
  this->log.lines.clear();
  // This differs from SetShoes, which logs a missing row. The lower piece is the one checked
  // because the upper one was emptied by hand above.
  limb->SetClothing(99);
  EXPECT_EQ(limb->clothingId, 4);
  EXPECT_EQ(lower->GetSprite(), this->ClothingSprite("leftLower"));
  EXPECT_TRUE(this->log.lines.empty());

  // An empty name shows no sprite and leaves the sprite node where it was.
  limb->SetClothing(5);
  // The upper sprite was still empty from the manual clearing, so its return shows that the new id
  // was really drawn.
  EXPECT_EQ(upper->GetSprite(), this->ClothingSprite("leftUpper"));
  EXPECT_EQ(lower->GetSprite(), nullptr);
  EXPECT_EQ(lower->GetNode()->GetLocalPosition(), engine::Vector3(0.3f, 0.4f, 0.0f));

  // Id 0 needs no row: it is stored as the worn id and empties both pieces.
  limb->SetClothing(0);
  EXPECT_EQ(limb->clothingId, 0);
  EXPECT_EQ(upper->GetSprite(), nullptr);
  EXPECT_EQ(lower->GetSprite(), nullptr);
}

// Clothing taken from a row is placed at z 0, whereas a template's Sprite child passes on all
// three coordinates, here including z 0.3.
TYPED_TEST(LimbLookTest, ClothingFromTemplatesTakesTheWholePosition) {
  auto limb = this->MakeLimb();
  engine::Node* piece = engine::Node::Create("PieceTemplate", this->layer);
  engine::Node* pieceSprite = chartables::AddSpriteNode(piece);
  pieceSprite->GetComponent<engine::SpriteRenderer>()->SetSprite(this->MakeSprite("piece"));
  pieceSprite->SetLocalPosition({0.1f, 0.2f, 0.3f});
  engine::SpriteRenderer* upper = this->UpperClothing();
  engine::SpriteRenderer* lower = this->LowerClothing();
  // Gives the lower piece something to lose, so that the null template below can be seen to clear
  // it.
  lower->SetSprite(this->MakeSprite("old"));

  // No row 8 exists in the table; with templates the id only serves to recognise a repeat.
  limb->SetClothing(8, piece, nullptr);
  EXPECT_EQ(limb->clothingId, 8);
  EXPECT_EQ(upper->GetSprite()->name, "piece");
  EXPECT_EQ(upper->GetNode()->GetLocalPosition(), engine::Vector3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(lower->GetSprite(), nullptr);

  // The id worn already copies nothing.
  upper->SetSprite(nullptr);
  // This time a lower template is given too, yet the lower piece stays empty, because the id is
  // compared before either template is used.
  limb->SetClothing(8, piece, piece);
  EXPECT_EQ(upper->GetSprite(), nullptr);
  EXPECT_EQ(lower->GetSprite(), nullptr);
}

}  // namespace
