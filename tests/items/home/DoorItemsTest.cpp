// The sliding door and the rolling shutter: the slide and the roll, their sounds, the saved
// side or state, the shutter's collision box, its lock on the items inside and its light.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "core/EventObjectHandler.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trackable.h"
#include "items/home/RollingDoorItem.h"
#include "items/home/SlidingDoorItem.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::MakeKind;
using hometest::ModelSpec;
using items::RollingDoorItem;
using items::SlidingDoorItem;

// The light events heard, as "<index> on <light>" or "<index> off".
struct LampListener : core::Trackable {
  // Turns one event into a line of text. The third value is optional, since an off event comes
  // with two, and is cut to three characters: 0.5 becomes "0.500000" and then "0.5".
  void OnLamp(const core::BaseEvent& evt) {
    const core::EventValue::Array& parms = evt.Parameters().AsArray();
    std::string line = std::to_string(parms.at(0).AsUInt()) + (parms.at(1).AsBool() ? " on" : " off");
    if (parms.size() > 2) line += " " + std::to_string(parms.at(2).AsFloat()).substr(0, 3);
    heard.push_back(line);
  }
  std::vector<std::string> heard;
};

class DoorItemsTest : public hometest::HomeItemTest {
 protected:
  void SetUp() override {
    HomeItemTest::SetUp();
    core::GlobalEventSystem::Bind(core::GameEvent::OPEN_CLOSE_LAMP, core::EventObjectHandler::Make(&lamps, &LampListener::OnLamp));
  }
  void TearDown() override {
    // The listener is a member of the fixture, so it has to be unbound before the fixture goes.
    // The handler is made anew from the same object and method, which is what identifies the
    // binding.
    core::GlobalEventSystem::UnBind(core::GameEvent::OPEN_CLOSE_LAMP,
                                    core::EventObjectHandler::Make(&lamps, &LampListener::OnLamp));
    HomeItemTest::TearDown();
  }

  static ModelSpec ShutterSpec() {
    ModelSpec spec;
    spec.colliderSize = {3.0f, 3.0f};
    spec.children = {"Door", "Open", "Close", "Platform"};
    return spec;
  }
  // Open marker at y 2 with a low box, Close marker at y 0 with a tall one.
  static void DressShutter(engine::Node* root) {
    engine::Node* model = root->FindChild("Model");
    // This marker sets both the panel's travel, from 0 up to 2, and the place of the open box: 2
    // plus the box's own offset of 0.5 gives the collider an offset of 2.5.
    model->FindChild("Open")->SetLocalPosition({0.0f, 2.0f, 0.0f});
    itemtest::AddSizedBox(model->FindChild("Open"), {3.0f, 1.0f}, {0.0f, 0.5f});
    itemtest::AddSizedBox(model->FindChild("Close"), {3.0f, 3.0f}, {0.0f, 0.25f});
    itemtest::AddSizedBox(model->FindChild("Platform"), {3.0f, 0.2f});
  }
  // A saved state of 1 is closed and 0 is open. The light is the kind's parameter text: "0.5"
  // gives the shutter a light, while "0", "bright" and an empty text give none.
  RollingDoorItem* MakeShutter(const std::string& light, int32_t saved) {
    auto kind = MakeKind("shutter", [&](scene::ItemData& k) {
      k.scriptParams = light;
      k.canPlaceTypes = {6666};
    });
    auto* shutter = Make<RollingDoorItem>(kind, 0.0f, 0.0f, ShutterSpec(), DressShutter,
                                          Saved(kind, 0.0f, 0.0f, [&](scene::ItemArchiveData& r) { r.state = saved; }));
    shutter->ResetState();
    return shutter;
  }
  static float DoorY(RollingDoorItem* shutter) { return shutter->door->GetLocalPosition().y; }

  LampListener lamps;
};

TEST_F(DoorItemsTest, ASlidingDoorSlidesItsModelInOneSecondAndSavesItsSide) {
  auto* door = Make<SlidingDoorItem>(MakeKind("door"), 0.0f, 0.0f);
  Tap(door);
  EXPECT_EQ(PlayedCount("sound_sliding_door"), 1);
  // The new side is saved at the tap, while the model still has its slide ahead of it.
  EXPECT_EQ(itemtest::Packed(door)["33"], 1);
  Seconds(0.5f);
  EXPECT_NEAR(door->model->GetLocalPosition().x, 3.74f / 2.0f, 0.1f);
  Tap(door);
  EXPECT_EQ(PlayedCount("sound_sliding_door"), 1) << "a tap during the slide is ignored";
  // This brings the total to 1.1 s since the first tap. Had the second tap restarted or reversed
  // the slide, the model would not be at 3.74 yet.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(door->model->GetLocalPosition().x, 3.74f);

  auto* again = Reload(door);
  // The saved side is in place before the test advances the clock, so loading does not replay the
  // slide.
  EXPECT_FLOAT_EQ(again->model->GetLocalPosition().x, 3.74f);
  Tap(again);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(again->model->GetLocalPosition().x, 0.0f);
  EXPECT_EQ(itemtest::Packed(again)["33"], 0);
}

TEST_F(DoorItemsTest, AShutterWithALightAnnouncesItAtLoadingAndAtEachTap) {
  struct Case {
    std::string light;
    int32_t saved;
    // Heard after loading, after the first tap, after the second.
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"0.5", 1, {"off", "on 0.5", "off"}},
      {"0.5", 0, {"on 0.5", "off", "on 0.5"}},
      {"0", 1, {}},
      {"bright", 0, {}},
      {"", 0, {}},
  };
  // The light is on while the shutter is open. With "0.5" and saved 1, loading says off, the first
  // tap opens and says on 0.5, and the second closes and says off.
  for (const Case& c : cases) {
    // Cleared before the shutter is made, because the first expected event is sent while it loads.
    lamps.heard.clear();
    RollingDoorItem* shutter = MakeShutter(c.light, c.saved);
    Tap(shutter);
    // Longer than the two seconds of a roll; a tap made sooner would be ignored and its event
    // would be missing.
    Seconds(2.1f);
    Tap(shutter);
    Seconds(2.1f);
    std::vector<std::string> expected;
    // The expected lines carry the index of the shutter made in this round, so they can be put
    // together only once it exists.
    for (const std::string& line : c.heard) expected.push_back(std::to_string(shutter->archiveData->index) + " " + line);
    EXPECT_EQ(lamps.heard, expected) << "light \"" << c.light << "\" saved " << c.saved;
    Forget(shutter);
  }
}

TEST_F(DoorItemsTest, AShutterSwitchesAtTheTapAndRollsItsPanelInTwoSeconds) {
  RollingDoorItem* shutter = MakeShutter("", 1);
  EXPECT_FLOAT_EQ(DoorY(shutter), 0.0f);
  // Closed: the Close box where the marker sits.
  EXPECT_FLOAT_EQ(shutter->coll->GetSize().y, 3.0f);
  EXPECT_FLOAT_EQ(shutter->coll->GetOffset().y, 0.25f);

  Tap(shutter);
  EXPECT_EQ(shutter->state, RollingDoorItem::State::Open);
  EXPECT_FLOAT_EQ(shutter->coll->GetSize().y, 1.0f);
  EXPECT_FLOAT_EQ(shutter->coll->GetOffset().y, 2.5f) << "the marker's box offset plus its position";
  EXPECT_EQ(PlayedCount("sound_rolling_door_close"), 1) << "the clip named close goes with opening";
  EXPECT_TRUE(shutter->audioPlayer) << "the roll's sound is the shutter's own";
  Seconds(1.0f);
  EXPECT_NEAR(DoorY(shutter), 1.0f, 0.05f);
  Tap(shutter);
  EXPECT_EQ(shutter->state, RollingDoorItem::State::Open) << "ignored while rolling";
  // The total is 2.05 s from the first tap, so the panel reaches 2 only if the ignored tap did not
  // restart the roll.
  Seconds(1.05f);
  EXPECT_FLOAT_EQ(DoorY(shutter), 2.0f);
  EXPECT_FALSE(shutter->audioPlayer) << "the player is given back when the roll ends";
  EXPECT_EQ(itemtest::Packed(shutter)["33"], 0);

  Tap(shutter);
  // The names are crossed here too: the clip named open goes with closing.
  EXPECT_EQ(PlayedCount("sound_rolling_door_open"), 1);
  EXPECT_EQ(itemtest::Packed(shutter)["33"], 1);
  Seconds(2.1f);
  EXPECT_FLOAT_EQ(DoorY(shutter), 0.0f);
}

TEST_F(DoorItemsTest, ItemsOnAClosedShutterCannotBeTouchedUntilItOpens) {
  RollingDoorItem* shutter = MakeShutter("", 1);
  auto* box = Make<items::BaseItem>(MakeKind("box", [](scene::ItemData& k) { k.canDrag = true; }), 0.0f, 0.0f);
  // Attached while the shutter is closed, the box loses its collider at once. The assertion
  // matters because without the attachment the checks on the lock would say nothing.
  ASSERT_TRUE(shutter->AttachItem(box, items::DepthType::Front, items::BaseItem::AttachType::Place, true));
  EXPECT_FALSE(box->coll->IsEnabled());
  EXPECT_FALSE(shutter->model->FindChild("Platform")->GetComponent<engine::BoxCollider2D>()->IsEnabled());
  Tap(shutter);
  EXPECT_TRUE(box->coll->IsEnabled()) << "the lock opens at the tap";
  EXPECT_TRUE(shutter->model->FindChild("Platform")->GetComponent<engine::BoxCollider2D>()->IsEnabled());
}

}  // namespace
