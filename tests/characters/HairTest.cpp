// Front and back hair: depth, sprite, height, colour and visibility.
#include <string>

#include "characters/Hair.h"
#include "tests/characters/PartsTestSupport.h"

namespace {

using characters::Hair;
using partstest::Atlas;
using partstest::ExpectLocal;
using partstest::Shown;

// Both helpers look the node up under the fixture's head, so a case can set the node before
// building a Hair on it and read it back afterwards.
class HairTest : public partstest::PartsTest {
 protected:
  engine::Node* Front() { return head->FindChild("FrontHair"); }
  engine::Node* Back() { return head->FindChild("BackHair"); }
};

TEST_F(HairTest, FrontAndBackHairTakeTheirDepthsAndRememberTheirScale) {
  // The z of 1 must be replaced while y stays at 0.5. Front hair ends at a negative depth and back
  // hair at a positive one, which keeps the head's layers between them.
  Front()->SetLocalPosition({0.0f, 0.5f, 1.0f});
  Back()->SetLocalScale({1.1f, 0.9f, 1.0f});
  Hair front(Front(), Hair::Dir::Front);
  Hair back(Back(), Hair::Dir::Back);
  ExpectLocal(Front(), 0.0f, 0.5f, -0.00004f, "front");
  ExpectLocal(Back(), 0.0f, 0.0f, 0.00014f, "back");
  EXPECT_EQ(front.dir, Hair::Dir::Front);
  EXPECT_EQ(back.dir, Hair::Dir::Back);
  EXPECT_FLOAT_EQ(back.originalScale.x, 1.1f);
  EXPECT_FLOAT_EQ(back.originalScale.y, 0.9f);
  EXPECT_FLOAT_EQ(front.originalScale.x, 1.0f);
}

TEST_F(HairTest, HairShowsItsSpriteAndMeasuresItsTopAboveTheHairNode) {
  // 80 pixels at 100 per unit: 0.8 high, its top 0.4 above the sprite node.
  const scene::BodyData* row = AddBodyRow(Atlas::Hair, "frontHair3", 3, 0.02f, 0.3f, 80.0f);
  Hair front(Front(), Hair::Dir::Front);
  front.SetHair(row);
  EXPECT_EQ(front.hairId, 3);
  EXPECT_EQ(Shown(front.spriteRenderer.Get()), "spr_frontHair3");
  ExpectLocal(front.spriteTrans.Get(), 0.02f, 0.3f, 0.0f);
  // Row offset plus half the sprite height: 0.3 + 0.4 = 0.7.
  EXPECT_FLOAT_EQ(front.hairHeight, 0.7f);

  // A hair sprite missing from the list shows nothing and measures only the node.
  auto missing = std::make_shared<scene::BodyData>();
  missing->id = "frontHair4";
  missing->typeId = 4;
  missing->sprite = "not_in_the_list";
  missing->spriteY = 0.25f;
  front.SetHair(missing.get());
  EXPECT_EQ(Shown(front.spriteRenderer.Get()), "");
  EXPECT_FLOAT_EQ(front.hairHeight, 0.25f);
}

TEST_F(HairTest, TheSameHairAgainChangesNothingAndNoRowClearsTheHair) {
  const scene::BodyData* row = AddBodyRow(Atlas::Hair, "backHair3", 3, 0.0f, 0.1f, 40.0f);
  Hair back(Back(), Hair::Dir::Back);
  back.SetHair(row);
  // With the sprite removed by hand, a second call with the same row must not put it back. The
  // height stays at 0.1 + 0.2 = 0.3, from the 40 pixel sprite.
  back.spriteRenderer->SetSprite(nullptr);
  back.SetHair(row);
  EXPECT_EQ(Shown(back.spriteRenderer.Get()), "");
  EXPECT_FLOAT_EQ(back.hairHeight, 0.3f);

  back.SetHair(nullptr);
  EXPECT_EQ(back.hairId, 0);
  EXPECT_FLOAT_EQ(back.hairHeight, 0.0f);
  EXPECT_EQ(Shown(back.spriteRenderer.Get()), "");

  // After clearing, the same row shows again.
  back.SetHair(row);
  // This works because clearing set the id to 0, so id 3 counts as a change again.
  EXPECT_EQ(Shown(back.spriteRenderer.Get()), "spr_backHair3");
}

TEST_F(HairTest, ColourAndVisibility) {
  Hair front(Front(), Hair::Dir::Front);
  // Until a colour is set, the stored one is opaque black.
  EXPECT_EQ(front.color, engine::Color32(0, 0, 0, 255));
  front.SetHairColor(engine::Color32(200, 120, 40, 255));
  EXPECT_EQ(front.color, engine::Color32(200, 120, 40, 255));
  EXPECT_EQ(engine::Color32(front.spriteRenderer->GetColor()), engine::Color32(200, 120, 40, 255));

  struct Case {
    bool value;
    bool active;
  };
  EXPECT_TRUE(front.IsVisibled());
  // The sequence includes showing hair already shown and hiding hair already hidden, so a repeated
  // call must not toggle it.
  for (const Case& c : {Case{true, true}, Case{false, false}, Case{false, false}, Case{true, true}}) {
    front.SetHairVisible(c.value);
    EXPECT_EQ(Front()->IsActiveSelf(), c.active);
    EXPECT_EQ(front.IsVisibled(), c.active);
  }
}

}  // namespace
