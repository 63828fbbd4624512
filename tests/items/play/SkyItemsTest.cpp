// The sun and the stars on the test clock. The tests play the scene's part: a night falling
// lays the stars out and shows them, full daylight hides them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/BaseEvent.h"
#include "core/CameraManager.h"
#include "core/EventObjectHandler.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trackable.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "items/play/StarItem.h"
#include "items/play/SunItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using play::StarItem;
using play::SunItem;
using playtest::MakeKind;

// What the sun tells the scene.
struct SkyListener : core::Trackable {
  // The flag is true when day begins and false when night does. The order is kept, so the tests
  // can compare the whole sequence.
  void OnState(const core::BaseEvent& evt) { states.push_back(evt.Parameters().AsBool()); }
  // An event without a number is stored as -1, which lies outside the range from 0 to 1 and would
  // upset the order checks.
  void OnLight(const core::BaseEvent& evt) { lights.push_back(evt.Parameters().AsFloat(-1.0f)); }
  std::vector<bool> states;
  std::vector<float> lights;
};

// Steps a sun and a band of stars through nights and days and checks what they show, save and
// announce. The sun reports a change through two global events, one flag at its start and a light
// value as it runs, and the listener here collects both. The stars do not follow the sun by
// themselves: a test calls InitWidth, then InitStars, then SetStarVisible, or binds handlers that
// do so.
class SkyItemsTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    core::GlobalEventSystem::Bind(core::GameEvent::CHANGE_SUN_STATE, core::MakeHandler(&sky, &SkyListener::OnState));
    core::GlobalEventSystem::Bind(core::GameEvent::CHANGE_SUN_LIGHT, core::MakeHandler(&sky, &SkyListener::OnLight));
  }
  // Takes off the same two bindings that SetUp made, while the listener still exists and before
  // the base fixture tears down.
  void TearDown() override {
    core::GlobalEventSystem::UnBind(core::GameEvent::CHANGE_SUN_STATE, core::MakeHandler(&sky, &SkyListener::OnState));
    core::GlobalEventSystem::UnBind(core::GameEvent::CHANGE_SUN_LIGHT, core::MakeHandler(&sky, &SkyListener::OnLight));
    PlayItemTest::TearDown();
  }

  // The record is built by hand so that a saved state can be put in before the sun is made: 0
  // opens by day, 1 at night. Taking nextIndex for each keeps two suns in one test apart.
  SunItem* Sun(int32_t savedState = 0) {
    auto kind = MakeKind("sun", [](scene::ItemData& k) { k.scriptType = 5; });
    auto record = items::BaseItem::CreateBasicData(kind, 0, 3.0f, 6.0f, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    record->state = savedState;
    playtest::ModelSpec spec;
    spec.children = {"Sun", "Moon"};
    return Make<SunItem>(kind, 3.0f, 6.0f, spec, {}, record);
  }
  // Both star nodes need a sprite, since fading is read from its alpha. They start switched off,
  // so a star found visible later was switched on by the item.
  StarItem* Stars() {
    playtest::ModelSpec spec;
    spec.children = {"Star1", "Star2"};
    return Make<StarItem>(MakeKind("stars", [](scene::ItemData& k) { k.scriptType = 6; }), 0.0f, 0.0f, spec,
                          [](engine::Node* root) {
                            for (const char* name : {"Star1", "Star2"}) {
                              engine::Node* star = root->FindChild("Model")->FindChild(name);
                              star->AddComponent<engine::SpriteRenderer>();
                              star->SetActive(false);
                            }
                          });
  }
  // Folds the angle into 0 to 360, so half a turn reads as 180 whether it is held as 180 or -180.
  static float Pivot(const SunItem* sun) { return engine::Mathf::Repeat(sun->model->GetLocalEulerAngles().z, 360.0f); }
  // This event is fired on the camera manager, not on the global event system that carries the
  // sun's events.
  static void MoveCamera(float progress) {
    core::CameraManager::Instance().Fire(
        core::BaseEvent(core::GameEvent::CAMERA_POS_CHANGED, core::EventValue(progress)));
  }
  // The cap of 600 frames is 10 s against a change of about 4 s, so a change that does not end
  // fails the test and does not hang it. A failed ASSERT leaves just this helper; the calling test
  // goes on.
  void UntilStill(SunItem* sun) {
    for (int32_t i = 0; i < 600 && sun->animState == SunItem::AnimState::Changing; ++i) Frames(1);
    ASSERT_EQ(sun->animState, SunItem::AnimState::Static);
  }
  // Keeps the order of the list, which the tests rely on when they compare the first nodes of two
  // nights.
  static std::vector<engine::Node*> Shown(const std::vector<play::StarData>& list) {
    std::vector<engine::Node*> out;
    for (const play::StarData& star : list) {
      if (star.gameObject->IsActiveSelf()) out.push_back(star.gameObject.Get());
    }
    return out;
  }

  SkyListener sky;
};

// ---- sun ----

TEST_F(SkyItemsTest, DayTurnsToNightAndBackWithLightFallingToExactlyZeroAndRisingToExactlyOne) {
  SunItem* sun = Sun();
  // The new state and its event come at once, before a frame has run. During the turn both sun and
  // moon are visible, and the one that has set is hidden at the end.
  sun->PlayChangeAnim();
  EXPECT_EQ(sun->state, SunItem::State::Moon);
  EXPECT_EQ(sky.states, std::vector<bool>{false});
  EXPECT_TRUE(sun->sun->IsActiveSelf());
  EXPECT_TRUE(sun->moon->IsActiveSelf());
  UntilStill(sun);
  // One light value per frame for 4 s at 60 frames a second gives 240, with one to spare either
  // way.
  ASSERT_GE(sky.lights.size(), 239u);
  EXPECT_LE(sky.lights.size(), 241u);
  // Sorted when read backwards means that the light does not rise at any point on the way down.
  EXPECT_TRUE(std::is_sorted(sky.lights.rbegin(), sky.lights.rend()));
  // Exact on purpose, as is the 1 at the end of the rise: a listener waiting for full light would
  // miss a value that stopped just short.
  EXPECT_EQ(sky.lights.back(), 0.0f);
  EXPECT_NEAR(Pivot(sun), 180.0f, 1e-3f);
  EXPECT_FALSE(sun->sun->IsActiveSelf());
  EXPECT_TRUE(sun->moon->IsActiveSelf());

  // Emptied so that the next check can show a resting sun sends no light, and so that the rise is
  // judged by itself.
  sky.lights.clear();
  Frames(10);
  EXPECT_TRUE(sky.lights.empty());
  sun->PlayChangeAnim();
  EXPECT_EQ(sky.states, (std::vector<bool>{false, true}));
  UntilStill(sun);
  EXPECT_TRUE(std::is_sorted(sky.lights.begin(), sky.lights.end()));
  EXPECT_EQ(sky.lights.back(), 1.0f);
  EXPECT_NEAR(Pivot(sun), 0.0f, 1e-3f);
  EXPECT_TRUE(sun->sun->IsActiveSelf());
  EXPECT_FALSE(sun->moon->IsActiveSelf());
}

TEST_F(SkyItemsTest, AChangeAskedForDuringAChangeIsIgnored) {
  SunItem* sun = Sun();
  sun->TriggerTouchUpEvent();
  Seconds(1.0f);
  sun->TriggerTouchUpEvent();
  // The second touch came one second into a four-second change. It neither adds an event nor turns
  // the sun back.
  EXPECT_EQ(sky.states, std::vector<bool>{false});
  EXPECT_EQ(sun->state, SunItem::State::Moon);
  UntilStill(sun);
  EXPECT_EQ(sky.lights.back(), 0.0f);
  // Once still, a request starts the next change.
  sun->TriggerTouchUpEvent();
  EXPECT_EQ(sky.states, (std::vector<bool>{false, true}));
}

TEST_F(SkyItemsTest, AMoonRecordOpensAtNightWithoutAChangeAndOnlyTheMoonIsSaved) {
  SunItem* moon = Sun(1);
  EXPECT_EQ(moon->state, SunItem::State::Moon);
  EXPECT_NEAR(Pivot(moon), 180.0f, 1e-3f);
  EXPECT_FALSE(moon->sun->IsActiveSelf());
  EXPECT_TRUE(moon->moon->IsActiveSelf());
  Seconds(1.0f);
  EXPECT_TRUE(sky.lights.empty());
  EXPECT_EQ(Packed(moon).value("33", -1), 1);
  // A change saved midway reopens in its target state.
  SunItem* sun = Sun();
  // Day is the state left out of the record, so the key itself is missing here and not 0.
  EXPECT_FALSE(Packed(sun).contains("33"));
  sun->PlayChangeAnim();
  Seconds(1.0f);
  // One second in, the state is already Moon, so a save at this point reopens at night.
  EXPECT_EQ(Packed(sun).value("33", -1), 1);
}

// The sun keeps its starting distance from both edges: 20 less twice 3 leaves 14 to drift over.
// Halfway that gives 3 + 7 = 10, and at the end 17, which is 3 short of 20.
TEST_F(SkyItemsTest, TheSunDriftsWithTheCameraAcrossItsWidthAndStaysPutWithWidthZero) {
  SunItem* still = Sun();
  SunItem* drifting = Sun();
  drifting->InitWidth(20.0f);
  EXPECT_FLOAT_EQ(drifting->width, 14.0f);
  MoveCamera(0.5f);
  EXPECT_FLOAT_EQ(still->GetLocalPosition().x, 3.0f);
  EXPECT_FLOAT_EQ(drifting->GetLocalPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(drifting->GetLocalPosition().y, 6.0f);
  MoveCamera(1.0f);
  EXPECT_FLOAT_EQ(still->GetLocalPosition().x, 3.0f);
  EXPECT_FLOAT_EQ(drifting->GetLocalPosition().x, 17.0f);
}

TEST_F(SkyItemsTest, TheCameraMovedAfterASunIsGoneReachesOnlyTheSunLeft) {
  SunItem* gone = Sun();
  SunItem* left = Sun();
  left->InitWidth(20.0f);
  Forget(gone);
  MoveCamera(0.25f);
  // A quarter of the way is 3 + 0.25 * 14 = 6.5.
  EXPECT_FLOAT_EQ(left->GetLocalPosition().x, 6.5f);
}

// ---- stars ----

TEST_F(SkyItemsTest, StarsFillTheCellsOfTheBandAndAPoorerNightHidesTheRestAndARicherOneReusesThem) {
  StarItem* stars = Stars();
  // A fixed seed makes the draw repeatable, so the demand for at least ten stars does not depend
  // on luck.
  engine::Random::InitState(7);
  stars->InitWidth(30.0f);
  stars->InitStars();
  const std::vector<engine::Node*> rich = Shown(stars->star2s);
  ASSERT_GE(rich.size(), 10u);
  for (const auto* list : {&stars->star1s, &stars->star2s}) {
    for (const play::StarData& star : *list) {
      const engine::Vector3 p = star.gameObject->GetLocalPosition();
      EXPECT_GE(p.x, 0.0f);
      EXPECT_LE(p.x, 30.0f);
      EXPECT_GE(p.y, StarItem::START_Y);
      EXPECT_LE(p.y, StarItem::END_Y);
      EXPECT_EQ(star.gameObject->GetParent(), stars->model.Get());
      EXPECT_EQ(star.sprite->GetColor().a, 1.0f);
    }
  }
  // Counts the star entries made so far. Later nights are measured against it to see whether nodes
  // are reused.
  const size_t made = stars->star2s.size();

  // One cell: at most one "Star1" and four "Star2".
  stars->InitWidth(5.0f);
  stars->InitStars();
  const std::vector<engine::Node*> poor = Shown(stars->star2s);
  // Fatal because the comparison of nodes below walks through rich for as many entries as poor
  // has.
  ASSERT_LT(poor.size(), rich.size());
  EXPECT_EQ(stars->star2s.size(), made);
  EXPECT_TRUE(std::equal(poor.begin(), poor.end(), rich.begin()));
  EXPECT_LE(Shown(stars->star1s).size(), 1u);

  stars->InitWidth(30.0f);
  stars->InitStars();
  const std::vector<engine::Node*> again = Shown(stars->star2s);
  ASSERT_GE(again.size(), 10u);
  // The list grows only when a night needs more than it holds: with 12 made, a night of 15 brings
  // it to 15 and one of 10 leaves it at 12.
  EXPECT_EQ(stars->star2s.size(), std::max(made, again.size()));
  for (size_t i = 0; i < std::min(again.size(), made); ++i) EXPECT_EQ(again[i], rich[i]) << i;
}

TEST_F(SkyItemsTest, WidthZeroPlacesNoStarAndHidesThemAll) {
  StarItem* stars = Stars();
  stars->InitWidth(12.0f);
  stars->InitStars();
  // Makes sure there were stars to hide; otherwise the checks for width zero would prove nothing.
  ASSERT_FALSE(Shown(stars->star2s).empty());
  stars->InitWidth(0.0f);
  stars->InitStars();
  EXPECT_TRUE(Shown(stars->star1s).empty());
  EXPECT_TRUE(Shown(stars->star2s).empty());
}

TEST_F(SkyItemsTest, AStarWaitsFadesOutWaitsAgainAndFadesInButNotWhileTheBandIsHidden) {
  StarItem* stars = Stars();
  stars->InitWidth(5.12f);
  stars->InitStars();
  ASSERT_FALSE(stars->star2s.empty());
  // The reference points into the list, so InitStars must not run again while it is used: a
  // growing list could move its entries.
  play::StarData& star = stars->star2s[0];
  star.waitTime = 0.5f;
  stars->SetStarVisible(false);
  EXPECT_FALSE(stars->model->IsActiveSelf());
  Seconds(1.0f);
  // A second has passed with the band hidden and the half-second wait has not run down.
  EXPECT_FLOAT_EQ(star.waitTime, 0.5f);

  stars->SetStarVisible(true);
  // Just past the wait, so the fade has begun. The star still counts as appearing until the fade
  // is over.
  Seconds(0.55f);
  ASSERT_GT(star.animTime, 0.0f);
  EXPECT_TRUE(star.appear);
  Seconds(1.0f);
  // About one second into a two-second fade leaves half the alpha. The tolerance covers the 0.05 s
  // by which the fade had already started.
  EXPECT_NEAR(star.sprite->GetColor().a, 0.5f, 0.03f);
  Seconds(1.1f);
  EXPECT_FALSE(star.appear);
  EXPECT_EQ(star.sprite->GetColor().a, 0.0f);
  // By now 2.65 s have passed, and 0.5 of waiting plus 2 of fading use up 2.5. The new wait has
  // therefore lost about 0.15 s, which the lower bound allows for.
  EXPECT_GE(star.waitTime, 2.0f - 0.2f);
  EXPECT_LE(star.waitTime, 10.0f);
  star.waitTime = 0.1f;
  Seconds(0.2f);
  // The shortened wait and the fade take 2.1 s of the 2.3 s stepped, so the star is fully back and
  // waiting again.
  Seconds(2.1f);
  EXPECT_TRUE(star.appear);
  EXPECT_EQ(star.sprite->GetColor().a, 1.0f);
}

TEST_F(SkyItemsTest, NightFallingShowsTheStarsAndFullDaylightHidesThem) {
  SunItem* sun = Sun();
  StarItem* stars = Stars();
  stars->InitWidth(10.24f);
  stars->SetStarVisible(false);
  // The scene's part.
  struct Scene : core::Trackable {
    StarItem* stars = nullptr;
    void OnState(const core::BaseEvent& evt) {
      // Daybreak is ignored here: the stars stay until the light is full.
      if (evt.Parameters().AsBool()) return;
      stars->InitStars();
      stars->SetStarVisible(true);
    }
    void OnLight(const core::BaseEvent& evt) {
      if (evt.Parameters().AsFloat() >= 1.0f) stars->SetStarVisible(false);
    }
  } scene;
  // Set before the handlers are bound, because both use the pointer.
  scene.stars = stars;
  core::GlobalEventSystem::Bind(core::GameEvent::CHANGE_SUN_STATE, core::MakeHandler(&scene, &Scene::OnState));
  core::GlobalEventSystem::Bind(core::GameEvent::CHANGE_SUN_LIGHT, core::MakeHandler(&scene, &Scene::OnLight));
  sun->PlayChangeAnim();
  EXPECT_TRUE(stars->isVisible);
  EXPECT_FALSE(Shown(stars->star2s).empty());
  UntilStill(sun);
  EXPECT_TRUE(stars->isVisible);
  sun->PlayChangeAnim();
  // Just short of the 4 s change, so the light is not yet 1 and the stars must still be there.
  Seconds(3.9f);
  EXPECT_TRUE(stars->isVisible);
  UntilStill(sun);
  EXPECT_FALSE(stars->isVisible);
  // The listener is a local of this test, so its bindings have to go before it does.
  core::GlobalEventSystem::UnBind(core::GameEvent::CHANGE_SUN_STATE, core::MakeHandler(&scene, &Scene::OnState));
  core::GlobalEventSystem::UnBind(core::GameEvent::CHANGE_SUN_LIGHT, core::MakeHandler(&scene, &Scene::OnLight));
}

}  // namespace
