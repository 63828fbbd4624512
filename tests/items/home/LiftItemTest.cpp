// The spring lift, the scissor lift and the boom lift: the stops of each tap, the rider on
// the platform, the saved stop and the pose shown after loading.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Node.h"
#include "items/home/LiftItem.h"
#include "items/home/LiftPlatformItem.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::MakeKind;
using hometest::ModelSpec;
using items::BaseItem;
using items::LiftItem;
using items::LiftPlatformBItem;
using items::LiftPlatformItem;

// Positions, scales and angles in degrees share this absolute tolerance. The check of the pole
// halfway through its swing uses half a degree instead.
constexpr float EPS = 1e-4f;

class LiftItemTest : public hometest::HomeItemTest {
 protected:
  static ModelSpec SpringSpec() {
    ModelSpec spec;
    spec.children = {"Lift", "Spring1", "Spring2", "Platform"};
    return spec;
  }
  std::shared_ptr<scene::ItemData> SpringKind() {
    return MakeKind("lift", [](scene::ItemData& k) { k.canPlaceTypes = {6666}; });
  }
  // The same kind object goes into both the item and its record. The saved number becomes the
  // lift's first state, so 0 starts it at the bottom and 1 starts it 0.3 up.
  LiftItem* MakeSpringLift(int32_t saved) {
    auto kind = SpringKind();
    return Make<LiftItem>(kind, 0.0f, 0.0f, SpringSpec(), {},
                          Saved(kind, 0.0f, 0.0f, [saved](scene::ItemArchiveData& r) { r.state = saved; }));
  }
  static float LiftY(LiftItem* lift) { return lift->lift->GetLocalPosition().y; }
  static float SpringScale(LiftItem* lift) { return lift->spring1->GetLocalScale().y; }

  static ModelSpec ScissorSpec() {
    ModelSpec spec;
    spec.children = {"Back", "Pole1", "Pole2", "Pole3", "Pole4", "FrontMask", "Platform"};
    return spec;
  }
  // The three parts rest at different heights, 1.0, 1.5 and 2.0, so the checks can tell a shift
  // added to each part's own height from one height written to them all.
  static void DressScissor(engine::Node* root) {
    engine::Node* model = root->FindChild("Model");
    model->FindChild("Back")->SetLocalPosition({0.0f, 1.0f, 0.0f});
    model->FindChild("FrontMask")->SetLocalPosition({0.0f, 1.5f, 0.0f});
    model->FindChild("Platform")->SetLocalPosition({0.0f, 2.0f, 0.0f});
  }
  // Folds an angle above 180 degrees into the negative half, so a pole turned to -72 that reads
  // back as 288 compares as -72. Exactly 180 stays positive.
  static float Angle(engine::Node* node) {
    float a = node->GetLocalEulerAngles().z;
    return a > 180.0f ? a - 360.0f : a;
  }
};

TEST_F(LiftItemTest, AnItemOnTheSpringLiftRisesAndFallsWithIt) {
  LiftItem* lift = MakeSpringLift(0);
  auto* box = Make<BaseItem>(MakeKind("box", [](scene::ItemData& k) { k.canDrag = true; }), 0.0f, 0.0f);
  ASSERT_TRUE(lift->AttachItem(box, items::DepthType::Front, BaseItem::AttachType::Place, true));
  // Read after the attach, because attaching may move the box. From here on only its rise is
  // compared.
  const float startY = box->GetPosition().y;

  struct Case {
    float seconds;
    float liftY;
    float scale;
    LiftItem::State state;
  };
  // Up a stop in 0.3 s, up again, then down from the top in 0.6 s.
  for (const Case& c : {Case{0.35f, 0.3f, 1.1f, LiftItem::State::Height1}, Case{0.35f, 0.6f, 1.2f, LiftItem::State::Height2},
                        Case{0.65f, 0.0f, 1.0f, LiftItem::State::Height0}}) {
    Tap(lift);
    // Checked before any time passes: the tap itself must start the move.
    EXPECT_NE(lift->anim, LiftItem::Anim::Static);
    // Each wait runs 0.05 s past the move it covers, so the lift has settled on its stop when it
    // is measured.
    Seconds(c.seconds);
    EXPECT_NEAR(LiftY(lift), c.liftY, EPS);
    // The spring stretches by a third of the lift's height: 0.3 up gives 1.1 and 0.6 up gives 1.2.
    EXPECT_NEAR(SpringScale(lift), c.scale, EPS);
    EXPECT_EQ(lift->state, c.state);
    EXPECT_NEAR(box->GetPosition().y - startY, c.liftY, EPS) << "the rider follows the platform";
  }
  EXPECT_EQ(PlayedCount("sound_car_lift"), 3);
  // The lift is back at the bottom, and that state is left out of the saved data. The key appears
  // for the two upper stops, as the next test shows.
  EXPECT_FALSE(itemtest::Packed(lift).contains("33"));
}

TEST_F(LiftItemTest, ASpringLiftSavedHalfwayUpLoadsThereAndGoesToTheTopNext) {
  LiftItem* lift = MakeSpringLift(1);
  EXPECT_NEAR(LiftY(lift), 0.3f, EPS);
  EXPECT_NEAR(SpringScale(lift), 1.1f, EPS);
  // The platform has to be raised on loading as well, not just the lift node and the springs.
  EXPECT_NEAR(lift->model->FindChild("Platform")->GetLocalPosition().y, 0.3f, EPS);
  EXPECT_EQ(itemtest::Packed(lift)["33"], 1);
  Tap(lift);
  // Half of a 0.3 s move, so the lift is between two stops here and its state must still name the
  // one it left.
  Seconds(0.15f);
  EXPECT_EQ(lift->state, LiftItem::State::Height1) << "the state changes when the move ends";
  // Compares two live values, so it holds wherever the frame falls: a height of 0.45 needs a scale
  // of 1.15.
  EXPECT_NEAR(SpringScale(lift), LiftY(lift) / 3.0f + 1.0f, EPS);
  Seconds(0.2f);
  EXPECT_NEAR(LiftY(lift), 0.6f, EPS);
  EXPECT_EQ(itemtest::Packed(lift)["33"], 2);
}

TEST_F(LiftItemTest, TheScissorLiftGoesThroughItsFourStopsAndShowsASavedOneAfterLoading) {
  auto kind = MakeKind("scissor");
  auto* lift = Make<LiftPlatformItem>(kind, 0.0f, 0.0f, ScissorSpec(), DressScissor,
                                      Saved(kind, 0.0f, 0.0f, [](scene::ItemArchiveData& r) { r.state = 3; }));
  // Called by the test itself after building the lift. The saved pose is checked after this call,
  // with no time run in between.
  lift->ResetState();
  // Point4: the middle pose.
  EXPECT_NEAR(Angle(lift->pole1.Get()), -72.0f, EPS);
  EXPECT_NEAR(Angle(lift->pole2.Get()), 72.0f, EPS);
  // Saved state 3 is Point4, whose pose equals Point2's. The pose alone can't tell them apart, but
  // the next tap can: it must lead to Point1 and not to Point3.
  EXPECT_NEAR(lift->platformTrans->GetLocalPosition().y, 2.0f - 0.15f, EPS);
  EXPECT_NEAR(lift->backMask->GetLocalPosition().y, 1.0f - 0.15f, EPS);
  EXPECT_NEAR(lift->frontTrans->GetLocalPosition().y, 1.5f - 0.15f, EPS);

  struct Case {
    LiftPlatformItem::State state;
    float angle;
    float offset;
  };
  // Starting from the saved Point4, the first tap wraps round to Point1. Each 8 degrees more on
  // the poles lowers the platform by 0.15: 64 gives 0, 72 gives -0.15 and 80 gives -0.3.
  for (const Case& c : {Case{LiftPlatformItem::State::Point1, 64.0f, 0.0f}, Case{LiftPlatformItem::State::Point2, 72.0f, -0.15f},
                        Case{LiftPlatformItem::State::Point3, 80.0f, -0.3f}, Case{LiftPlatformItem::State::Point4, 72.0f, -0.15f}}) {
    Tap(lift);
    EXPECT_EQ(lift->state, c.state) << "the state changes at the tap";
    // Read before the move has run, so a save made during the move already holds the stop being
    // approached. The spring lift differs: it keeps the old stop until it arrives.
    EXPECT_EQ(itemtest::Packed(lift)["33"], static_cast<int32_t>(c.state));
    Seconds(1.05f);
    EXPECT_NEAR(Angle(lift->pole3.Get()), -c.angle, EPS);
    EXPECT_NEAR(Angle(lift->pole4.Get()), c.angle, EPS);
    EXPECT_NEAR(lift->platformTrans->GetLocalPosition().y, 2.0f + c.offset, EPS);
  }
  EXPECT_EQ(PlayedCount("sound_btn_1"), 4);
}

TEST_F(LiftItemTest, TheBoomLiftsPlatformKeepsItsOffsetToThePolesEndThroughTheSwing) {
  ModelSpec spec;
  // The point sits below the pole's sprite, so turning the pole carries it along an arc. The
  // platform and the mask are separate children of the model and have to be moved after it.
  spec.children = {"Pole/Sprite/Point", "FrontMask", "Platform"};
  auto dress = [](engine::Node* root) {
    engine::Node* model = root->FindChild("Model");
    model->Find("Pole/Sprite/Point")->SetLocalPosition({2.0f, 0.0f, 0.0f});
    // With the pole's end at (2, 0), the platform starts (0, 0.5) away from it and the front mask
    // (0.5, 0.25) away. These are the offsets expected at each step of the swing.
    model->FindChild("Platform")->SetLocalPosition({2.0f, 0.5f, 0.0f});
    model->FindChild("FrontMask")->SetLocalPosition({2.5f, 0.25f, -0.01f});
  };
  auto* lift = Make<LiftPlatformBItem>(MakeKind("boom"), 0.0f, 0.0f, spec, dress);
  lift->ResetState();
  // Takes world positions, because the three nodes have different parents and their local
  // positions can't be compared.
  auto offsets = [&] {
    const engine::Vector3 tip = lift->polePoint->GetPosition();
    const engine::Vector3 platform = lift->platformTrans->GetPosition();
    const engine::Vector3 front = lift->frontSprite->GetPosition();
    return std::make_pair(engine::Vector2(platform.x - tip.x, platform.y - tip.y), engine::Vector2(front.x - tip.x, front.y - tip.y));
  };
  Tap(lift);
  EXPECT_EQ(lift->state, LiftPlatformBItem::State::Point2);
  // Samples at 0.25, 0.5, 0.75 and 1 s, so an offset that is right at the end but drifts on the
  // way is caught too.
  for (int32_t step = 0; step < 4; ++step) {
    Seconds(0.25f);
    const auto [platform, front] = offsets();
    EXPECT_NEAR(platform.x, 0.0f, EPS) << step;
    EXPECT_NEAR(platform.y, 0.5f, EPS) << step;
    EXPECT_NEAR(front.x, 0.5f, EPS) << step;
    EXPECT_NEAR(front.y, 0.25f, EPS) << step;
    EXPECT_NEAR(lift->platformTrans->GetEulerAngles().z, 0.0f, EPS) << "it does not turn";
  }
  EXPECT_NEAR(Angle(lift->pole.Get()), -70.0f, EPS);
  // Following the pole's end must change x and y alone. The mask's depth has to survive the swing.
  EXPECT_NEAR(lift->frontSprite->GetLocalPosition().z, -0.01f, EPS);
  EXPECT_EQ(itemtest::Packed(lift)["33"], 1);

  auto* again = Reload(lift, spec, dress);
  EXPECT_NEAR(Angle(again->pole.Get()), -70.0f, EPS);
  Tap(again);
  EXPECT_EQ(again->state, LiftPlatformBItem::State::Point1);
  Seconds(0.5f);
  // Sampled while the pole is moving back from -70, hence the wider tolerance of half a degree.
  EXPECT_NEAR(Angle(again->pole.Get()), -65.0f, 0.5f);
  // One tap on the first lift and one on the reloaded lift: the count carries on across the
  // reload.
  EXPECT_EQ(PlayedCount("sound_btn_1"), 2);
}

}  // namespace
