// The telescopes on the test clock: the tilting one steps its tube 15, 0, -15 degrees and back
// in 0.25 s steps the short way round, silently, and keeps index and direction; the extending
// one slides its body up 0.4 in a second on a stand that stays put, with its sound.
#include <gtest/gtest.h>

#include <cmath>

#include "items/play/TelescopeItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using items::BaseItem;
using play::TelescopeBItem;
using play::TelescopeItem;
using playtest::MakeKind;

// Follows both telescopes through taps, short waits and reloads, comparing their pose with what is
// saved. In each fixture Kind and Spec describe the same item to Telescope and to Reload, so a
// reloaded telescope is built like the first. The tilting one is judged by its pole's angle
// through AngleGap, the extending one by Rise and by the world height of its pole. Since a tap
// during a movement is ignored, the tests wait out one movement before they tap for the next.
constexpr float POLE_Y = 0.3f;

// The difference of two angles in degrees, folded into -180..180.
float AngleGap(float a, float b) { return std::remainder(a - b, 360.0f); }

class TelescopeItemTest : public playtest::PlayItemTest {
 protected:
  static std::shared_ptr<scene::ItemData> Kind() {
    return MakeKind("telescope", [](scene::ItemData& k) { k.scriptType = 178; });
  }
  static playtest::ModelSpec Spec() {
    playtest::ModelSpec spec;
    spec.children = {"Pole"};
    return spec;
  }
  TelescopeItem* Telescope(std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    return Make<TelescopeItem>(Kind(), 2.0f, FLOOR_Y, Spec(), {}, std::move(record));
  }
  // Gives the angle as the engine stores it, where -15 may read as 345, so compare it through
  // AngleGap and not directly.
  static float PoleAngle(TelescopeItem* t) { return t->pole->GetLocalEulerAngles().z; }
};

TEST_F(TelescopeItemTest, TapsStepTheTubeUpLevelDownAndBackInQuarterSecondsTheShortWay) {
  TelescopeItem* telescope = Telescope();
  EXPECT_NEAR(AngleGap(PoleAngle(telescope), 15.0f), 0.0f, 1e-3f);
  // From index 0 at 15 degrees the taps go through 1, 2, 1, 0, 1, 2, so both turning points are
  // crossed.
  const float expected[] = {0.0f, -15.0f, 0.0f, 15.0f, 0.0f, -15.0f};
  float from = 15.0f;
  for (float to : expected) {
    SCOPED_TRACE(to);
    Tap(telescope);
    EXPECT_TRUE(telescope->isPlayAnim);
    // Halfway through the step, on the shorter arc; a tap now is ignored.
    Frames(7);
    // A step is 15 degrees in 15 frames, about one degree a frame, so 1.1 allows a frame of slack
    // around the middle. From 0 to -15 the long way round would pass near 172 here.
    EXPECT_NEAR(AngleGap(PoleAngle(telescope), (from + to) / 2.0f), 0.0f, 1.1f);
    const int32_t index = telescope->state;
    Tap(telescope);
    EXPECT_EQ(telescope->state, index);
    Frames(7);
    EXPECT_FALSE(telescope->isPlayAnim);
    EXPECT_NEAR(AngleGap(PoleAngle(telescope), to), 0.0f, 1e-3f);
    from = to;
  }
  EXPECT_TRUE(engine::Audio::GetPlayedSounds().empty());
}

TEST_F(TelescopeItemTest, IndexAndDirectionAreSavedSoTheBackAndForthGoesOn) {
  TelescopeItem* telescope = Telescope();
  // 0 -> 1 -> 2 -> 1: on the way back.
  for (int32_t i = 0; i < 3; ++i) {
    Tap(telescope);
    Seconds(0.3f);
  }
  const nlohmann::ordered_json obj = Packed(telescope);
  // "33" holds the index and "59" the direction, 1 meaning on the way back. Index 1 is passed both
  // ways, so the index alone could not tell whether 0 or 2 comes next.
  EXPECT_EQ(obj.value("33", -1), 1);
  EXPECT_EQ(obj.value("59", -1), 1);
  telescope = Reload(telescope, Spec());
  EXPECT_TRUE(telescope->turnDown);
  EXPECT_NEAR(AngleGap(PoleAngle(telescope), 0.0f), 0.0f, 1e-3f);
  Tap(telescope);
  Seconds(0.3f);
  EXPECT_EQ(telescope->state, 0);
  EXPECT_NEAR(AngleGap(PoleAngle(telescope), 15.0f), 0.0f, 1e-3f);
  // On reaching index 0 the direction still reads 1; it turns with the next tap, not on arrival.
  EXPECT_EQ(Packed(telescope).value("59", -1), 1);
  Tap(telescope);
  Seconds(0.3f);
  EXPECT_EQ(telescope->state, 1);
  EXPECT_EQ(Packed(telescope).value("59", -1), 0);
}

TEST_F(TelescopeItemTest, ASavedIndexOutsideTheThreeOpensLevelledUp) {
  // 7 tells a reset from a remainder: 7 % 3 would open at index 1, yet 0 is expected.
  for (int32_t saved : {3, 7, -1, -5}) {
    auto record = BaseItem::CreateBasicData(Kind(), 0, 2.0f, FLOOR_Y, false);
    record->state = saved;
    TelescopeItem* telescope = Telescope(record);
    EXPECT_EQ(telescope->state, 0) << saved;
    EXPECT_NEAR(AngleGap(PoleAngle(telescope), 15.0f), 0.0f, 1e-3f) << saved;
    // And steps on from there.
    Tap(telescope);
    Seconds(0.3f);
    EXPECT_EQ(telescope->state, 1) << saved;
  }
}

class TelescopeBTest : public playtest::PlayItemTest {
 protected:
  static std::shared_ptr<scene::ItemData> Kind() {
    return MakeKind("telescope_b", [](scene::ItemData& k) { k.scriptType = 204; });
  }
  static playtest::ModelSpec Spec() {
    playtest::ModelSpec spec;
    spec.children = {"Pole"};
    return spec;
  }
  static void Finish(engine::Node* root) {
    // A stand with a height of its own shows an error if the item works out the pole's place from
    // 0 and not from where the model put it.
    root->FindChild("Model")->FindChild("Pole")->SetLocalPosition({0.0f, POLE_Y, 0.0f});
  }
  TelescopeBItem* Telescope(std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    return Make<TelescopeBItem>(Kind(), 2.0f, FLOOR_Y, Spec(), Finish, std::move(record));
  }
  // Measured from originalY, so the result is the slide alone, whatever height the model starts
  // at.
  static float Rise(TelescopeBItem* t) { return t->model->GetLocalPosition().y - t->originalY; }
};

TEST_F(TelescopeBTest, ATapSlidesTheBodyUpInASecondWithTheStandHeldAndTheNextBringsItDown) {
  TelescopeBItem* telescope = Telescope();
  const float standY = telescope->pole->GetPosition().y;
  Tap(telescope);
  EXPECT_EQ(PlayedCount("sound_telescope_1"), 1);
  EXPECT_EQ(telescope->state, TelescopeBItem::State::Up);
  // State and save change at the tap, before the body has moved.
  EXPECT_EQ(Packed(telescope).value("33", -1), 1);
  Seconds(0.5f);
  EXPECT_NEAR(Rise(telescope), 0.2f, 0.01f);
  // The pole is a child of the sliding model, so it has to move down within the model by as much
  // as the model rises: at 0.2 up, its local height goes from 0.3 to 0.1.
  EXPECT_NEAR(telescope->pole->GetPosition().y, standY, 1e-5f);
  // A tap during the slide is ignored.
  Tap(telescope);
  EXPECT_EQ(telescope->state, TelescopeBItem::State::Up);
  EXPECT_EQ(PlayedCount("sound_telescope_1"), 1);
  // Together with the first half second this makes 1.1 s, enough to finish the slide of one
  // second.
  Seconds(0.6f);
  EXPECT_FALSE(telescope->isPlayAnim);
  EXPECT_FLOAT_EQ(Rise(telescope), 0.4f);
  EXPECT_NEAR(telescope->pole->GetPosition().y, standY, 1e-5f);

  Seconds(0.2f);
  Tap(telescope);
  EXPECT_EQ(telescope->state, TelescopeBItem::State::Down);
  EXPECT_EQ(PlayedCount("sound_telescope_1"), 2);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(Rise(telescope), 0.0f);
  EXPECT_EQ(Packed(telescope).value("33", -1), 0);
}

TEST_F(TelescopeBTest, ASavedUpTelescopeOpensRaisedAtOnce) {
  TelescopeBItem* telescope = Telescope();
  const float standY = telescope->pole->GetPosition().y;
  Tap(telescope);
  Seconds(0.3f);
  // The slide is cut off after 0.3 s, but the save already says up, so the reloaded telescope
  // stands at the full 0.4 and does not resume part-way.
  telescope = Reload(telescope, Spec(), Finish);
  EXPECT_EQ(telescope->state, TelescopeBItem::State::Up);
  EXPECT_FALSE(telescope->isPlayAnim);
  EXPECT_FLOAT_EQ(Rise(telescope), 0.4f);
  EXPECT_NEAR(telescope->pole->GetPosition().y, standY, 1e-5f);
}

}  // namespace
