// Falls with their rebounds, hops, glides and slides on the 1/60 test clock, and items in
// water: the fall into it, the bobbing, the water look of the sprites and leaving again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/ShaderConst.h"
#include "engine/Audio.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "tests/items/framework/TouchTestSupport.h"

namespace {

using items::BaseItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;
using Move = BaseItem::MoveAnimType;

// Tolerance for positions checked in mid-motion, where sixty small steps a second add rounding.
// Resting positions are checked to 1e-5 instead, since an item that has arrived is expected right
// at its target.
constexpr float EPS = 2e-3f;

// Counts its completion calls, so a test can tell a fall that ends through the hook from one whose
// bounces die out.
class FallingItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FallingItem, BaseItem)

 public:
  void FreeFallComplete() override { ++completes; }
  int completes = 0;
};

// A slide whose surface runs down to the left: flat left of the foot, then rising as
// 0.4 × d^1.5 to the right of it.
class SlopeItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SlopeItem, BaseItem)

 public:
  float GetSlideY(engine::Vector2 foot, float curX) override {
    // At or left of the foot the height stays flat. This also keeps pow away from a negative base,
    // which with the exponent 1.5 would give NaN. Further right, 1.25 from the foot gives 0.4 ×
    // 1.25^1.5, about 0.56.
    if (curX <= foot.x) return foot.y;
    return foot.y + 0.4f * std::pow(curX - foot.x, 1.5f);
  }
};

class BaseItemMoveTest : public itemtest::TouchTest {
 protected:
  std::string ShaderOf(BaseItem* item, size_t i = 0) {
    // at() throws on an index the item has no sprite for, so a wrong index fails the test instead
    // of reading past the end.
    return item->sprites.at(i)->GetMaterial()->GetShaderName();
  }
  // Scans the whole list of played sounds for an exact clip name. The result is a running total,
  // so an expected 1 also proves that the clip was not repeated.
  int PlayCount(const std::string& clip) {
    const auto& sounds = engine::Audio::GetPlayedSounds();
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                          [&](const engine::PlayedSound& s) { return s.clip == clip; }));
  }
  // A water item at the origin and a lit duck above it.
  BaseItem* MakePond() {
    return Place(MakeKind("pond", [](scene::ItemData& k) { k.scriptType = core::ItemScriptTypeConst::WATER; }), 0.0f,
                 0.0f);
  }
  BaseItem* MakeDuck(float x, float y, int32_t floatType = core::GameConst::FLOAT_IN_WATER) {
    // The kind carries a floatRange of 0.5, while the floating test expects 0.1 on the item
    // itself. The item's value is therefore worked out when it enters the water and must not be
    // taken for the kind's.
    BaseItem* duck = Place(MakeKind("duck",
                                    [floatType](scene::ItemData& k) {
                                      k.canDrag = true;
                                      k.floatType = floatType;
                                      k.floatRange = 0.5f;
                                    }),
                           x, y);
    // A known dry shader, set before any contact with water, gives the tests something to compare
    // against when the item enters the water and when it leaves.
    duck->sprites.at(0)->GetMaterial()->SetShader(core::ShaderConst::Lit);
    return duck;
  }
  // Puts the duck into the pond at surface height 1, as a drop into the water does.
  void Drop(BaseItem* duck, BaseItem* pond, bool mute = false) {
    // These steps set by hand what CheckWater is expected to set for a real drop: the float data,
    // a waterHeight of 1 and the pond as parent with attach type Place. The mute flag goes to
    // CalculateFloatData and decides whether the splash is heard.
    duck->CalculateFloatData(pond, {0.0f, 1.0f}, 0.0f, mute);
    duck->SetArchiveDataPosition({0.0f, 1.0f});
    duck->waterHeight = 1.0f;
    pond->AttachItem(duck, items::DepthType::Front, BaseItem::AttachType::Place, false);
  }
};

// A fall of 3 units with rebounds: lands after 27 frames (0.45 s), bounces at 40 % of the
// landing speed (5.4) and comes to rest at the landing point.
TEST_F(BaseItemMoveTest, AFallWithReboundsLandsBouncesAndComesToRest) {
  auto* item = Place<FallingItem>(MakeKind("ball"), 0.0f, 3.0f);
  item->FreeFall({0.0f, 3.0f}, {0.0f, 0.0f}, true);
  // The record holds the landing height as soon as the fall is started, before a single frame has
  // run.
  EXPECT_FLOAT_EQ(item->archiveData->y, 0.0f);

  struct Case {
    int frame;
    float y;
  };
  // Falling: y = 3 − 15 t²; after the landing at frame 27, rising: y = 5.4 t − 15 t².
  const Case cases[] = {{1, 3.0f - 15.0f / 3600.0f}, {13, 2.29583f}, {26, 0.18333f},
                        {27, 0.0f},                 {33, 0.39f},    {38, 0.48583f}};
  // Frames already run. Each case runs the difference to its own frame, so the cases must stay in
  // ascending order.
  int at = 0;
  for (const Case& c : cases) {
    Frames(c.frame - at);
    at = c.frame;
    EXPECT_NEAR(item->GetPosition().y, c.y, EPS) << "frame " << c.frame;
    EXPECT_EQ(item->CurMoveAnimType(), Move::FreeFall) << "frame " << c.frame;
  }
  EXPECT_EQ(item->reboundNum, 1);
  // The pull is 30 units per second squared, so 0.45 s of falling gives 13.5, and 40 % of that is
  // 5.4.
  EXPECT_NEAR(item->moveYInitV, 5.4f, EPS);

  float highest = 0.0f;
  // Two seconds are ample for the bounces to die out: the first lasts 2 × 5.4 / 30 = 0.36 s and
  // the following ones are shorter.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    highest = std::max(highest, item->GetPosition().y);
  }
  // The first bounce peaks at 5.4² / 60 = 0.486, so a higher reading would mean that a later
  // bounce had gained speed.
  EXPECT_LT(highest, 0.49f);
  EXPECT_TRUE(item->IsStatic());
  EXPECT_NEAR(item->GetPosition().y, 0.0f, 1e-5f);
  EXPECT_NEAR(item->GetPosition().x, 0.0f, 1e-5f);
  // The first landing and the rebounds after it share one put-down sound.
  EXPECT_EQ(PlayCount("sound_put_down"), 1);
  // Bounces that die out end without the completion hook.
  EXPECT_EQ(item->completes, 0);
}

TEST_F(BaseItemMoveTest, AFallWithoutReboundEndsAtItsLandingAndCallsTheHook) {
  auto* item = Place<FallingItem>(MakeKind("cup"), 0.0f, 3.0f);
  item->FreeFall({0.0f, 3.0f}, {0.0f, 0.0f}, false);
  // One frame short of the landing: the cup is still about 0.18 up and the hook must not have run
  // yet.
  Frames(26);
  EXPECT_EQ(item->completes, 0);
  Frames(1);
  EXPECT_TRUE(item->IsStatic());
  EXPECT_EQ(item->completes, 1);
  EXPECT_NEAR(item->GetPosition().y, 0.0f, 1e-5f);
  // Half a second more shows that the finished fall neither moves the item, nor calls the hook
  // again, nor repeats the sound.
  Frames(30);
  EXPECT_NEAR(item->GetPosition().y, 0.0f, 1e-5f);
  EXPECT_EQ(item->completes, 1);
  EXPECT_EQ(PlayCount("sound_put_down"), 1);
}

TEST_F(BaseItemMoveTest, ADiagonalFallFollowsTheLineAndBothCoordinatesArriveTogether) {
  auto* item = Place<FallingItem>(MakeKind("cup"), 0.0f, 3.0f);
  item->FreeFall({0.0f, 3.0f}, {3.0f, 0.0f}, false);
  // The limit of 60 frames keeps a fall that never ends from hanging the test; the IsStatic check
  // after the loop then reports it.
  for (int i = 0; i < 60 && !item->IsStatic(); ++i) {
    Frames(1);
    const engine::Vector3 p = item->GetPosition();
    // The path from (0, 3) to (3, 0) is the line x + y = 3. The sum stays 3 in the landing frame
    // too, provided both coordinates reach the target together.
    EXPECT_NEAR(p.x + p.y, 3.0f, EPS) << "off the line at frame " << i;
  }
  EXPECT_TRUE(item->IsStatic());
  EXPECT_NEAR(item->GetPosition().x, 3.0f, 1e-5f);
  EXPECT_NEAR(item->GetPosition().y, 0.0f, 1e-5f);
  EXPECT_EQ(item->completes, 1);
}

TEST_F(BaseItemMoveTest, AFallThatStartsWhereItEndsLandsAtOnceOrHopsInPlace) {
  auto* still = Place<FallingItem>(MakeKind("cup"), 1.0f, 1.0f);
  // An earlier fall's acceleration must not carry over.
  still->FreeFall({1.0f, 4.0f}, {1.0f, 1.0f}, false);
  // Replaces the first fall before any frame has run. With no distance to cover, it must end in
  // the next frame, and the single completion counted below belongs to this fall alone.
  still->FreeFall({1.0f, 1.0f}, {1.0f, 1.0f}, false);
  Frames(1);
  EXPECT_TRUE(still->IsStatic());
  EXPECT_EQ(still->completes, 1);
  EXPECT_NEAR(still->GetPosition().y, 1.0f, 1e-5f);

  auto* hop = Place<FallingItem>(MakeKind("ball"), 2.0f, 1.0f);
  // With rebounds allowed, the same zero distance gives a small hop in place. Like other bounces
  // that die out, it ends without the hook.
  hop->FreeFall({2.0f, 1.0f}, {2.0f, 1.0f}, true);
  float highest = 1.0f;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    highest = std::max(highest, hop->GetPosition().y);
  }
  // Up at 3 units per second against 30: about 0.15 high, too low to bounce again.
  EXPECT_NEAR(highest, 1.15f, 0.01f);
  EXPECT_TRUE(hop->IsStatic());
  EXPECT_NEAR(hop->GetPosition().y, 1.0f, 1e-5f);
  EXPECT_EQ(hop->completes, 0);
}

TEST_F(BaseItemMoveTest, ABounceRisesOneAndAQuarterUnitsAndLandsAfterOneSecond) {
  BaseItem* item = Place(MakeKind("frog"), 2.0f, 1.0f);
  item->StartBounce();
  float highest = 0.0f;
  int frames = 0;
  // StartBounce has to leave the item non-static at once. Otherwise the loop would not run and the
  // lower limit on frames below would fail.
  while (!item->IsStatic() && frames < 120) {
    Frames(1);
    ++frames;
    highest = std::max(highest, item->GetPosition().y);
    EXPECT_NEAR(item->GetPosition().x, 2.0f, 1e-5f);
  }
  // The start height of 1 plus a rise of 1.25. Going up and down by that much in one second
  // matches a launch at 5 units per second against a pull of 10: 5 × 0.5 − 5 × 0.25 = 1.25.
  EXPECT_NEAR(highest, 2.25f, 0.01f);
  // A second is 60 frames; the margin leaves room for rounding in the summed time and for the
  // frame that detects the landing.
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 62);
  EXPECT_NEAR(item->GetPosition().y, 1.0f, 1e-5f);
  EXPECT_EQ(PlayCount("sound_put_down"), 0);
}

TEST_F(BaseItemMoveTest, AGlideToALocalPointEasesOutAndArrivesAfterOneSecond) {
  BaseItem* shelf = Place(MakeKind("shelf"), 5.0f, 5.0f);
  BaseItem* item = Place(MakeKind("book"), 0.0f, 0.0f);
  item->SetParent(shelf->GetNode());
  // Set after the parenting, so the glide starts at the shelf's own origin. As the shelf stands at
  // (5, 5), a glide that mixed up local and world coordinates would miss the expected values by
  // far.
  item->SetLocalPosition(0.0f, 0.0f);
  // A depth other than zero, to show that the glide changes x and y and leaves the local z alone.
  core::ZPTransform::SetLocalZ(item->GetNode(), -0.25f);
  item->MoveToLocalPosition({2.0f, 1.0f});

  // Each frame covers moveTime of what is left.
  float x = 0.0f;
  for (int frame = 1; frame <= 59; ++frame) {
    Frames(1);
    // The share taken grows with time: frame 1 covers 1/60 of 2, reaching 0.033, and frame 2
    // covers 2/60 of the remaining 1.967, reaching 0.099. A change in the order of advancing the
    // time and moving would shift the whole series.
    x += (2.0f - x) * (static_cast<float>(frame) / 60.0f);
    EXPECT_NEAR(item->GetLocalPosition().x, x, EPS) << "frame " << frame;
    // The target is (2, 1), so y stays at half of x along the way.
    EXPECT_NEAR(item->GetLocalPosition().y, x / 2.0f, EPS) << "frame " << frame;
  }
  EXPECT_EQ(item->CurMoveAnimType(), Move::MoveToLocalPoint);
  // Frame 60 brings moveTime to about 1; the second frame allows for a sum that rounds to just
  // below it.
  Frames(2);
  EXPECT_TRUE(item->IsStatic());
  EXPECT_NEAR(item->GetLocalPosition().x, 2.0f, 1e-5f);
  EXPECT_NEAR(item->GetLocalPosition().y, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(item->GetLocalPosition().z, -0.25f);
}

TEST_F(BaseItemMoveTest, AGlideToANodeFollowsItAndStopsWhenTheNodeGoes) {
  BaseItem* item = Place(MakeKind("book"), 0.0f, 0.0f);
  engine::Node* hand = engine::Node::Create("Hand", layer);
  hand->SetPosition({3.0f, -1.0f, 0.0f});
  // The glide is set up through its fields: a target, a moveTime of zero so that the easing starts
  // from its beginning, and then the animation type that makes the item move.
  item->moveToTrans = hand;
  item->moveTime = 0.0f;
  item->moveAnimType = Move::MoveToTransform;
  Frames(30);
  const float x = item->GetPosition().x;
  EXPECT_GT(x, 2.0f);
  EXPECT_LT(x, 3.0f);
  // The straight line from the origin to the hand at (3, −1) gives y = −x / 3 at every point.
  EXPECT_NEAR(item->GetPosition().y, -x / 3.0f, EPS);
  Frames(31);
  EXPECT_TRUE(item->IsStatic());
  EXPECT_NEAR(item->GetPosition().x, 3.0f, 1e-5f);
  EXPECT_NEAR(item->GetPosition().y, -1.0f, 1e-5f);

  item->moveToTrans = hand;
  item->moveAnimType = Move::MoveToTransform;
  // The target goes while the glide is still set. The item must come to rest within two frames
  // instead of staying in a move it cannot finish.
  engine::Object::Destroy(hand);
  Frames(2);
  EXPECT_TRUE(item->IsStatic());
}

TEST_F(BaseItemMoveTest, ASlideFollowsTheSlideItemsSurfaceDownToItsFoot) {
  auto* slide = Place<SlopeItem>(MakeKind("slide"), 0.0f, 0.0f);
  // On the surface 2.25 right of the foot: 0.4 × 2.25^1.5 = 1.35 high.
  BaseItem* item = Place(MakeKind("doll"), 2.25f, 1.35f);
  item->StartSlide({0.0f, 0.0f}, true, slide);

  struct Case {
    int frame;
    float x;
  };
  // x = 2.25 − 4 t², on the curve.
  const Case cases[] = {{15, 2.0f}, {30, 1.25f}, {42, 0.29f}};
  int at = 0;
  for (const Case& c : cases) {
    Frames(c.frame - at);
    at = c.frame;
    const engine::Vector3 p = item->GetPosition();
    EXPECT_NEAR(p.x, c.x, EPS) << "frame " << c.frame;
    // The height is worked out from the expected x and not from the measured one, so an error in x
    // cannot hide an error in y.
    EXPECT_NEAR(p.y, 0.4f * std::pow(c.x, 1.5f), EPS) << "frame " << c.frame;
    EXPECT_EQ(item->CurMoveAnimType(), Move::Slide);
  }
  // The foot is reached after 0.75 s, as 4 × 0.75² = 2.25, which is frame 45. Running on to frame
  // 47 leaves a margin for rounding.
  Frames(5);
  EXPECT_TRUE(item->IsStatic());
  EXPECT_TRUE(item->isArrivePoint);
  EXPECT_NEAR(item->GetPosition().y, 0.0f, 1e-5f);
  // x runs on past the foot in the arriving frame, the surface holds y.
  EXPECT_LE(item->GetPosition().x, 0.0f);
  // If rounding delays the arrival to frame 46, x is 2.25 − 4 × (46/60)², about −0.10, which this
  // limit still admits.
  EXPECT_GT(item->GetPosition().x, -0.15f);

  // Without a slide item the item drops to the target's height at once.
  BaseItem* other = Place(MakeKind("doll"), 4.0f, 2.0f);
  other->StartSlide({4.0f, 0.5f}, false, nullptr);
  Frames(1);
  EXPECT_TRUE(other->IsStatic());
  EXPECT_NEAR(other->GetPosition().y, 0.5f, 1e-5f);
}

TEST_F(BaseItemMoveTest, AnItemDroppedIntoWaterSplashesFloatsAndBobsWithTheWaterLook) {
  BaseItem* pond = MakePond();
  BaseItem* duck = MakeDuck(0.0f, 3.0f);
  Drop(duck, pond);
  Frames(1);

  // Height 1 (collider), so it floats with half of it under the surface.
  EXPECT_TRUE(duck->inWater);
  EXPECT_TRUE(duck->ParentIsWater());
  EXPECT_NEAR(duck->floatRange, 0.1f, 1e-5f);
  // Surface height 1 less half of the item's height of 1.
  EXPECT_NEAR(duck->floatY, 0.5f, 1e-5f);
  EXPECT_EQ(ShaderOf(duck), core::ShaderConst::WATER);
  // The shader needs the surface height to match the water line, so the material must carry the
  // same value as the item's waterHeight.
  EXPECT_FLOAT_EQ(duck->sprites.at(0)->GetMaterial()->GetFloat("_WaterHeight"), 1.0f);
  // The record keeps the drop point on the surface, not the floating height of 0.5.
  EXPECT_FLOAT_EQ(duck->archiveData->y, 1.0f);

  Frames(29);
  EXPECT_TRUE(duck->IsStatic());
  EXPECT_EQ(PlayCount("sound_fall_into_water"), 1);
  EXPECT_EQ(PlayCount("sound_put_down"), 0);

  // Bobs between 0.4 and 0.6 around its floating height.
  float low = 10.0f, high = -10.0f;
  // The bob follows the sine of a phase that advances by 1 per second, so a cycle takes about 6.3
  // s or 377 frames. Ten seconds therefore include both extremes, whatever the phase at the start.
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    low = std::min(low, duck->GetPosition().y);
    high = std::max(high, duck->GetPosition().y);
  }
  EXPECT_NEAR(low, 0.4f, 0.005f);
  EXPECT_NEAR(high, 0.6f, 0.005f);
  EXPECT_NEAR(duck->moveYInitV, 1.0f, 1e-5f);
  EXPECT_NEAR(duck->GetPosition().x, 0.0f, 1e-5f);
}

TEST_F(BaseItemMoveTest, AnItemPutBackByTheSceneLandsInWaterSilently) {
  BaseItem* pond = MakePond();
  BaseItem* duck = MakeDuck(0.0f, 3.0f);
  Drop(duck, pond, true);
  Frames(40);
  EXPECT_TRUE(duck->IsStatic());
  // Muting drops the splash, and the put-down sound must not take its place.
  EXPECT_EQ(PlayCount("sound_fall_into_water"), 0);
  EXPECT_EQ(PlayCount("sound_put_down"), 0);
}

TEST_F(BaseItemMoveTest, ASinkingKindGoesUnderUnlessTheWaterForbidsIt) {
  BaseItem* pond = MakePond();
  BaseItem* stone = MakeDuck(0.0f, 3.0f, core::GameConst::FLOAT_UNDER_WATER);
  stone->CalculateFloatData(pond, {0.0f, 1.0f}, 0.0f, false);
  // The depth of 1.1 exceeds the item's height of 1, so the whole item ends up below the surface.
  // The value is ready right after the call, with no frame run.
  EXPECT_NEAR(stone->floatY, 1.0f - 1.1f, 1e-5f);

  BaseItem* shallow = Place(MakeKind("shallow",
                                     [](scene::ItemData& k) {
                                       k.scriptType = core::ItemScriptTypeConst::WATER;
                                       // This parameter overrides the item's sinking kind: the
                                       // pebble gets the same floating height of 0.5 as an
                                       // ordinary duck.
                                       k.scriptParams = "NoUnderWater";
                                     }),
                            5.0f, 0.0f);
  BaseItem* pebble = MakeDuck(5.0f, 3.0f, core::GameConst::FLOAT_UNDER_WATER);
  pebble->CalculateFloatData(shallow, {5.0f, 1.0f}, 0.0f, false);
  EXPECT_NEAR(pebble->floatY, 0.5f, 1e-5f);
}

TEST_F(BaseItemMoveTest, ADropOverAWaterSurfaceAttachesTheItemAndFloatsItThere) {
  ModelSpec spec;
  spec.colliderSize = {4.0f, 1.0f};
  spec.children = {"Platform/Surface"};
  BaseItem* pond = Place(MakeKind("pond",
                                  [](scene::ItemData& k) {
                                    k.scriptType = core::ItemScriptTypeConst::WATER;
                                    k.canPlaceTypes = {6666};
                                  }),
                         0.0f, 0.0f, spec);
  // The surface's top is 1 above the pond's root, under a check area reaching 3 above it.
  engine::Node* area = pond->model->Find("Platform");
  area->SetLocalPosition({0.0f, 2.0f, 0.0f});
  auto* areaBox = area->AddComponent<engine::BoxCollider2D>();
  areaBox->SetIsTrigger(true);
  areaBox->SetSize({4.0f, 3.0f});
  engine::Node* surface = area->FindChild("Surface");
  // The top of the surface lies 2 − 1.6 + 0.1 = 0.5 above the model's origin. The expected
  // waterHeight of 1 includes the model's own offset from the pond's root, so these numbers must
  // be changed together.
  surface->SetLocalPosition({0.0f, -1.6f, 0.0f});
  surface->AddComponent<engine::BoxCollider2D>()->SetSize({4.0f, 0.2f});

  BaseItem* duck = MakeDuck(0.5f, 2.5f);
  std::vector<items::ColliderData> contacts = {items::ColliderData(areaBox, pond)};
  // The parent, the attach type, the float data and the shader are all checked before any frame
  // runs, so CheckWater has to set them within the call.
  ASSERT_TRUE(duck->CheckWater(contacts));
  EXPECT_EQ(duck->parentItem.Get(), pond);
  EXPECT_EQ(duck->attachType, BaseItem::AttachType::Place);
  EXPECT_TRUE(duck->inWater);
  EXPECT_NEAR(duck->waterHeight, 1.0f, EPS);
  EXPECT_NEAR(duck->floatY, 0.5f, EPS);
  EXPECT_EQ(ShaderOf(duck), core::ShaderConst::WATER);

  Frames(60);
  EXPECT_EQ(PlayCount("sound_fall_into_water"), 1);
  EXPECT_NEAR(duck->GetPosition().x, 0.5f, EPS);
  // The phase of the bob at this frame is left open, so the tolerance is its full reach of 0.1
  // plus the usual rounding.
  EXPECT_NEAR(duck->GetPosition().y, 0.5f, 0.1f + EPS);
}

TEST_F(BaseItemMoveTest, TheWaterStepTakesNoCarrierThatIsNotWaterOrHasNoSurfaceThere) {
  BaseItem* table = Place(MakeKind("table", [](scene::ItemData& k) { k.canPlaceTypes = {1}; }), 0.0f, 0.0f,
                          ModelSpec{.children = {"Platform/Surface"}});
  // A water item whose check area holds no surface.
  BaseItem* pond = Place(MakeKind("pond",
                                  [](scene::ItemData& k) {
                                    k.scriptType = core::ItemScriptTypeConst::WATER;
                                    k.canPlaceTypes = {1};
                                  }),
                         3.0f, 0.0f, ModelSpec{.children = {"Platform"}});
  BaseItem* duck = MakeDuck(0.0f, 0.5f);
  // Both carriers are offered in one call, so each must be refused on its own ground: the table
  // has a surface but is not water, the pond is water but has no surface.
  std::vector<items::ColliderData> contacts = {
      items::ColliderData(table->model->FindChild("Platform")->GetComponent<engine::Collider2D>(), table),
      items::ColliderData(pond->model->GetComponent<engine::Collider2D>(), pond),
  };
  EXPECT_FALSE(duck->CheckWater(contacts));
  EXPECT_FALSE(duck->parentItem);
  EXPECT_FALSE(duck->inWater);
  EXPECT_EQ(ShaderOf(duck), core::ShaderConst::Lit);
  // A refused water step must not start a fall either.
  EXPECT_TRUE(duck->IsStatic());
}

TEST_F(BaseItemMoveTest, AnItemTakenOutOfTheWaterIsLitAgainWithItsChildren) {
  BaseItem* pond = MakePond();
  BaseItem* duck = MakeDuck(0.0f, 3.0f);
  BaseItem* hat = Place(MakeKind("hat"), 0.0f, 3.0f);
  // The hat starts with a different shader from the duck's. Each must get its own water variant
  // and later its own dry shader back, not that of its parent.
  hat->sprites.at(0)->GetMaterial()->SetShader(core::ShaderConst::FILL);
  // The hat is put on before the drop, so it can get the water state through the duck alone.
  duck->AttachItem(hat, items::DepthType::Front, BaseItem::AttachType::Wear, false);
  Drop(duck, pond);
  Frames(40);
  ASSERT_TRUE(duck->inWater);
  EXPECT_EQ(ShaderOf(duck), core::ShaderConst::WATER);
  EXPECT_TRUE(hat->inWater);
  EXPECT_EQ(ShaderOf(hat), core::ShaderConst::WATER_FILL);

  // Picked up: out of the water.
  const engine::Vector3 p = duck->GetPosition();
  // The duck is bobbing, so the press uses its present position; a fixed height could miss it.
  Down(duck, p.x, p.y);
  EXPECT_FALSE(duck->inWater);
  EXPECT_EQ(ShaderOf(duck), core::ShaderConst::Lit);
  EXPECT_FALSE(hat->inWater);
  EXPECT_EQ(ShaderOf(hat), core::ShaderConst::FILL);
  // The comparison is exact because these values are reset and not worked out. A leftover
  // waterHeight or floatY would describe water the item has left.
  for (float v : {duck->floatRange, duck->waterHeight, duck->floatValue, duck->floatY}) EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(duck->waterLine);

  // Carried away and dropped: no bobbing, still lit.
  Move(4.0f, 3.0f);
  Frames(5);
  Up();
  // A second after the release, neither the landing nor a late update may have brought the water
  // look back.
  Frames(60);
  EXPECT_EQ(ShaderOf(duck), core::ShaderConst::Lit);
  EXPECT_EQ(ShaderOf(hat), core::ShaderConst::FILL);
}

TEST_F(BaseItemMoveTest, AFloatingItemKeepsItsBobbingPhaseAcrossAReload) {
  BaseItem* pond = MakePond();
  BaseItem* duck = MakeDuck(0.0f, 3.0f);
  Drop(duck, pond);
  Frames(40);
  ASSERT_TRUE(duck->IsStatic());
  // Past half a cycle, where the bob is below its centre.
  duck->floatValue = 4.0f;
  duck->moveYInitV = 1.0f;

  nlohmann::ordered_json obj;
  duck->PackData(obj);
  // The new record takes the kind's data from the old duck's record, so this has to happen before
  // the duck is destroyed.
  std::shared_ptr<scene::ItemArchiveData> record = BaseItem::UnpackData(obj, duck->archiveData->itemData);
  ASSERT_TRUE(record);
  duck->DestroySelf();
  Frames(1);

  // The scene rebuilds the item from its record and hangs it back into the pond.
  engine::Node* root = BuildModel("duck", {});
  BaseItem* again = root->AddComponent<BaseItem>();
  again->Init(record);
  // Set before the attaching, so that the water shader expected below can only come from hanging
  // the item into the pond.
  again->sprites.at(0)->GetMaterial()->SetShader(core::ShaderConst::Lit);
  again->SetPosition(record->x, record->y, 0.0f);
  // CalculateFloatData is not called by the test this time: the floating state has to come from
  // the record and from this attaching.
  pond->AttachItem(again, items::DepthType::Front, BaseItem::AttachType::Place, false);
  Frames(1);

  EXPECT_TRUE(again->inWater);
  EXPECT_EQ(ShaderOf(again), core::ShaderConst::WATER);
  // One frame on from 4.0: the same place in the bob, below the centre.
  const float expected = 0.5f + 0.1f * std::sin(4.0f + 1.0f / 60.0f);
  EXPECT_NEAR(again->GetPosition().y, expected, 0.002f);
  EXPECT_LT(again->GetPosition().y, 0.5f);
}

}  // namespace
