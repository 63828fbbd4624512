// The treasure puzzle: the lock's wheels and target, its treasure opening with cover, door,
// platform and camera range, a reopened place showing it open, and the chest on its lift.
#include <gtest/gtest.h>

#include "core/CameraManager.h"
#include "core/SpriteAssets.h"
#include "items/play/TreasureBItem.h"
#include "items/play/TreasureItem.h"
#include "items/play/TreasureKeyItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using playtest::MakeKind;
using play::TreasureItem;
using play::TreasureKeyItem;
using AttachType = items::BaseItem::AttachType;

// Wheel centres in the world for a lock at the origin (its model sits 0.5 up).
const engine::Vector2 WHEEL1{-0.3f, 0.5f};
const engine::Vector2 WHEEL2{0.3f, 0.5f};

// Builds locks and hatches that find each other by item name: the lock's parameters end in the
// name its hatch was made with. Turn works a wheel by touch, and Shown and CoverY read the result
// from the model.
class TreasureItemsTest : public playtest::PlayItemTest {
 protected:
  static playtest::ModelSpec LockSpec() {
    playtest::ModelSpec spec;
    spec.children = {"Num1", "Num2"};
    return spec;
  }
  static void LockParts(engine::Node* root) {
    std::vector<std::string> digits;
    // Each digit becomes a string of one character, used as the sprite's name and later read back
    // by Shown.
    for (char c = '0'; c <= '9'; ++c) digits.emplace_back(1, c);
    root->FindChild("Model")->AddComponent<core::SpriteAssets>()->data = playtest::MakeAtlas(digits);
    for (const auto& [name, x] : {std::pair{"Model/Num1", -0.3f}, std::pair{"Model/Num2", 0.3f}}) {
      engine::Node* wheel = root->Find(name);
      wheel->SetLocalPosition({x, 0.0f, 0.0f});
      wheel->AddComponent<engine::SpriteRenderer>();
      // Each wheel is 0.4 wide and centred 0.3 from the middle, so they span -0.5 to -0.1 and 0.1
      // to 0.5, and a touch can hit just one of them.
      wheel->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    }
  }
  // The parameters are the first digit, the second digit, the sum that opens the lock and the name
  // of its treasure: "3,4,7,hatch" starts at 34 and opens on 7.
  TreasureKeyItem* Lock(const std::string& params, std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    auto kind = MakeKind("lock", [&](scene::ItemData& k) {
      k.scriptType = 42;
      k.scriptParams = params;
    });
    // A record made by a test carries its own kind, without these parameters, so it is pointed at
    // the kind built here.
    if (record) record->itemData = kind;
    auto* lock = Make<TreasureKeyItem>(kind, 0.0f, 0.0f, LockSpec(), &LockParts, record);
    lock->ResetState();
    return lock;
  }
  static playtest::ModelSpec HatchSpec() {
    playtest::ModelSpec spec;
    spec.children = {"Front"};
    return spec;
  }
  // The short form gives the height the cover moves to. The long form adds a door's name and its
  // open height, the camera's right border before and after opening, and the name of a platform.
  TreasureItem* Hatch(const std::string& params, float x = 5.0f) {
    auto* hatch = Make<TreasureItem>(MakeKind("hatch", [&](scene::ItemData& k) {
                                       k.scriptType = 44;
                                       k.scriptParams = params;
                                     }),
                                     x, 0.0f, HatchSpec());
    hatch->ResetState();
    return hatch;
  }
  // A press and a release step a wheel by one digit. The frame run after each lets it be handled
  // before the next one comes.
  void Turn(const engine::Vector2& wheel, TreasureKeyItem* lock, int32_t times = 1) {
    for (int32_t i = 0; i < times; ++i) {
      Down(lock, wheel.x, wheel.y);
      Frames(1);
      Up();
      Frames(1);
    }
  }
  static std::string Shown(const engine::SpriteRenderer* renderer) {
    const auto& sprite = renderer ? renderer->GetSprite() : nullptr;
    return sprite ? sprite->name : std::string("none");
  }
  // The cover's height in the model's own space: 0 when closed, and the first parameter when fully
  // open.
  static float CoverY(const TreasureItem* hatch) { return hatch->frontMask->GetLocalPosition().y; }
};

TEST_F(TreasureItemsTest, TheLockOpensOnlyWhenATurnBringsTheDigitsToItsSum) {
  TreasureItem* hatch = Hatch("1.5");
  TreasureKeyItem* lock = Lock("3,4,7,hatch");
  // Configured already on the sum, it stays closed.
  EXPECT_EQ(lock->state, TreasureKeyItem::State::Close);
  EXPECT_EQ(Shown(lock->num1Sprite.Get()), "3");
  EXPECT_EQ(Shown(lock->num2Sprite.Get()), "4");
  // A touch beside the wheels turns nothing.
  Turn({0.0f, 2.0f}, lock);
  // Both digits in one number: 34 means the first wheel is still at 3 and the second at 4.
  EXPECT_EQ(lock->num1 * 10 + lock->num2, 34);
  EXPECT_FALSE(Played("sound_btn_1"));
  Turn(WHEEL2, lock);
  EXPECT_EQ(Shown(lock->num2Sprite.Get()), "5");
  EXPECT_TRUE(Played("sound_btn_1"));
  // 3 + 5: round the first wheel 4, 5 ... 9, 0, 1 to 2 + 5.
  Turn(WHEEL1, lock, 8);
  // On the way round, the sums with 5 are 9 to 14, then 5 and 6. None is 7, so the lock must still
  // be shut before the ninth turn.
  EXPECT_EQ(lock->num1, 1);
  EXPECT_EQ(lock->state, TreasureKeyItem::State::Close);
  EXPECT_FALSE(Played("sound_treasure_open"));
  Turn(WHEEL1, lock);
  EXPECT_EQ(lock->state, TreasureKeyItem::State::Open);
  EXPECT_EQ(hatch->state, TreasureItem::State::Open);
  EXPECT_TRUE(Played("sound_treasure_open"));
  // Open, the wheels are frozen; the cover slides away in two seconds.
  Turn(WHEEL1, lock);
  // The extra turn is ignored, so the digits stay at the pair that opened the lock.
  EXPECT_EQ(lock->num1, 2);
  EXPECT_LT(CoverY(hatch), 1.5f);
  Seconds(1.0f);
  // Half of the two seconds gives half of 1.5. The tolerance takes in the few frames already spent
  // by the extra turn.
  EXPECT_NEAR(CoverY(hatch), 0.75f, 0.05f);
  Seconds(1.1f);
  EXPECT_EQ(CoverY(hatch), 1.5f);
  const nlohmann::ordered_json saved = Packed(lock);
  EXPECT_EQ(saved.value("33", -1), 1);
  // The digits are saved next to the state, as a comma-separated pair under "48".
  EXPECT_EQ(saved.value("48", ""), "2,5");
  EXPECT_EQ(Packed(hatch).value("33", -1), 1);
}

// Two digits add up to at most 9 + 9 = 18, so a target of 19 makes a lock that cannot be opened by
// turning.
TEST_F(TreasureItemsTest, ATargetAboveEighteenIsNeverReached) {
  TreasureKeyItem* lock = Lock("0,0,19,hatch");
  Hatch("1");
  // Twelve rounds turn the first wheel 12 steps, to 2, and the second 36 steps, to 6. Both pass 9
  // on the way, so wrapping is exercised as well.
  for (int32_t i = 0; i < 12; ++i) {
    Turn(WHEEL1, lock);
    Turn(WHEEL2, lock, 3);
  }
  EXPECT_EQ(lock->state, TreasureKeyItem::State::Close);
  const nlohmann::ordered_json saved = Packed(lock);
  EXPECT_EQ(saved.value("33", -1), 0);
  EXPECT_EQ(saved.value("48", ""), std::to_string(lock->num1) + "," + std::to_string(lock->num2));
}

// Two saved digits replace the configured 3 and 4. A list of three or an empty one is ignored as a
// whole, while in a list of two each digit out of range becomes 0, so 12 and -1 show as 00.
TEST_F(TreasureItemsTest, SavedDigitsComeBackOnlyAsAPair) {
  struct Case {
    std::vector<int32_t> saved;
    std::string shown;
  };
  for (const Case& c : {Case{{5, 6}, "56"}, Case{{1, 2, 3}, "34"}, Case{{}, "34"}, Case{{12, -1}, "00"}}) {
    auto record = items::BaseItem::CreateBasicData(MakeKind("lock"), 0, 0.0f, 0.0f, false);
    // Every record gets an index of its own, as the rows all create a lock of the same kind.
    record->index = nextIndex++;
    record->intList = c.saved;
    TreasureKeyItem* lock = Lock("3,4,9,hatch", record);
    EXPECT_EQ(Shown(lock->num1Sprite.Get()) + Shown(lock->num2Sprite.Get()), c.shown) << c.saved.size();
    Forget(lock);
  }
}

TEST_F(TreasureItemsTest, TheLongFormOpensDoorPlatformAndCameraRangeAndComesBackOpenSilently) {
  core::CameraManager& camera = core::CameraManager::Instance();
  playtest::ModelSpec doorSpec;
  // The door's model starts at 0.2 and not at 0, so the test can tell a move to 2.2 from a move by
  // 2.2.
  doorSpec.modelPosition = {0.0f, 0.2f, 0.0f};
  items::BaseItem* door = Add(MakeKind("door"), 9.0f, 0.0f, doorSpec);
  items::BaseItem* ledge = Add(MakeKind("ledge"), 12.0f, 0.0f);
  TreasureItem* hatch = Hatch("1.5,door,2.2,20,30,ledge");
  EXPECT_TRUE(hatch->needOpenDoor);
  // The border is the edge of the view, so the camera's centre has to stop short of it by wSize.
  EXPECT_NEAR(camera.maxX, 20.0f - camera.wSize, 1e-4f);
  // While the treasure is shut, the platform it names and the hatch itself cannot be touched;
  // opening switches both colliders on.
  EXPECT_FALSE(ledge->coll->IsEnabled());
  EXPECT_FALSE(hatch->coll->IsEnabled());
  TreasureKeyItem* lock = Lock("0,0,1,hatch");
  Turn(WHEEL2, lock);
  EXPECT_EQ(hatch->state, TreasureItem::State::Open);
  EXPECT_TRUE(ledge->coll->IsEnabled());
  EXPECT_TRUE(hatch->coll->IsEnabled());
  EXPECT_NEAR(camera.maxX, 30.0f - camera.wSize, 1e-4f);
  Seconds(1.0f);
  // Half-way between 0.2 and 2.2 after one of the two seconds.
  EXPECT_NEAR(door->model->GetLocalPosition().y, 1.2f, 0.05f);
  Seconds(1.1f);
  EXPECT_EQ(door->model->GetLocalPosition().y, 2.2f);

  // The place reopened: the door back in its closed place as the model has it, the lock and
  // treasure from their records.
  door->model->SetLocalPosition({0.0f, 0.2f, 0.0f});
  // Narrows the range by hand, so the wide one found below must come from the reloaded hatch.
  camera.SetBorder(20.0f);
  engine::Audio::ClearPlayedSounds();
  auto* lockAgain = Reload(lock, LockSpec(), &LockParts);
  auto* hatchAgain = Reload(hatch, HatchSpec());
  EXPECT_EQ(lockAgain->state, TreasureKeyItem::State::Open);
  EXPECT_EQ(hatchAgain->state, TreasureItem::State::Open);
  // Exact and without any wait: a treasure restored open takes its final place at once instead of
  // sliding there.
  EXPECT_EQ(CoverY(hatchAgain), 1.5f);
  EXPECT_EQ(door->model->GetLocalPosition().y, 2.2f);
  EXPECT_NEAR(camera.maxX, 30.0f - camera.wSize, 1e-4f);
  Seconds(0.5f);
  EXPECT_FALSE(Played("sound_treasure_open"));
  EXPECT_FALSE(hatchAgain->isPlayAnim);
}

// An ordinary item carries the name the lock looks for. The lock must not take it for a treasure,
// but must still open when its sum is reached.
TEST_F(TreasureItemsTest, ALockWhoseTreasureIdNamesAnotherKindOfItemOpensOnItsOwn) {
  items::BaseItem* rock = Add(MakeKind("hatch"), 5.0f, 0.0f);
  TreasureKeyItem* lock = Lock("0,0,1,hatch");
  Turn(WHEEL1, lock);
  EXPECT_EQ(lock->state, TreasureKeyItem::State::Open);
  EXPECT_FALSE(lock->treasure);
  EXPECT_TRUE(rock->coll->IsEnabled());
  EXPECT_FALSE(Played("sound_treasure_open"));
}

// Adds the chest, which differs from the hatch in opening by keys handed to AddKey and in moving
// the item it is attached to.
class TreasureChestTest : public TreasureItemsTest {
 protected:
  play::TreasureBItem* Chest(items::BaseItem* lift, const std::string& container) {
    auto* chest = Make<play::TreasureBItem>(MakeKind("chest", [&](scene::ItemData& k) {
                                              k.scriptType = 229;
                                              k.scriptParams = container;
                                            }),
                                            0.0f, 1.0f);
    if (lift) {
      EXPECT_TRUE(lift->AttachItem(chest, items::DepthType::Ahead, AttachType::Place, false));
    }
    // ResetState runs once the chest sits on its lift, so the lift can be found as its parent. The
    // container must exist before this as well, since it is looked up by name.
    chest->ResetState();
    return chest;
  }
  TreasureKeyItem* Key() { return Make<TreasureKeyItem>(MakeKind("key"), 20.0f, 0.0f); }
};

// Covers the whole round: keys, opening, lifting, a reopened place and lowering. The gem's
// collider shows throughout whether the contents can be reached.
TEST_F(TreasureChestTest, TheThirdKeyLiftsTheChestThreeUnitsInTwoSecondsAndATapLowersIt) {
  items::BaseItem* lift = Add(MakeKind("lift"), 0.0f, 0.0f);
  auto* box = Add<play::TreasureBContainerItem>(MakeKind("box_in"), 0.0f, 2.0f);
  items::BaseItem* gem = Add(MakeKind("gem"), 0.0f, 2.0f);
  ASSERT_TRUE(box->AttachItem(gem, items::DepthType::Ahead, AttachType::Place, false));
  play::TreasureBItem* chest = Chest(lift, "box_in");
  ASSERT_EQ(chest->treasureContainer.Get(), box);
  EXPECT_FALSE(gem->coll->IsEnabled());
  TreasureKeyItem* key = Key();
  chest->AddKey(key);
  // The same key handed over twice counts once, so after three calls there are two keys and the
  // chest stays shut.
  chest->AddKey(key);
  chest->AddKey(Key());
  EXPECT_EQ(chest->state, play::TreasureBItem::State::Close);
  chest->AddKey(Key());
  EXPECT_EQ(chest->state, play::TreasureBItem::State::Open);
  EXPECT_TRUE(Played("sound_blink"));
  EXPECT_TRUE(gem->coll->IsEnabled());
  Seconds(1.0f);
  // Half of the three units after one of the two seconds.
  EXPECT_NEAR(lift->GetPosition().y, 1.5f, 0.05f);
  Seconds(1.1f);
  EXPECT_EQ(lift->GetPosition().y, 3.0f);
  EXPECT_EQ(Packed(chest).value("33", -1), 1);
  // Reopened open (its record read back says so), the lift stays up and its closed height is
  // remembered.
  chest->archiveData->state = 1;
  // Run again on an open chest, this must neither raise the lift by another three units nor take
  // 3.0 for its closed height.
  chest->ResetState();
  EXPECT_EQ(lift->GetPosition().y, 3.0f);
  EXPECT_EQ(chest->originalY, 0.0f);
  Tap(chest);
  EXPECT_EQ(chest->state, play::TreasureBItem::State::Close);
  EXPECT_FALSE(gem->coll->IsEnabled());
  Seconds(2.1f);
  // Lowering ends exactly at the height held in originalY, so repeated opening and closing cannot
  // make the lift drift.
  EXPECT_EQ(lift->GetPosition().y, 0.0f);
  EXPECT_EQ(Packed(chest).value("33", -1), 0);
}

// Three different keys would open a chest on a lift, so the missing lift is what stops it here.
// The item named as its container is a plain one and is refused.
TEST_F(TreasureChestTest, AChestWithoutALiftNeitherLiftsNorOpensAndTakesOnlyAContainer) {
  items::BaseItem* notABox = Add(MakeKind("box_in"), 0.0f, 2.0f);
  play::TreasureBItem* chest = Chest(nullptr, "box_in");
  EXPECT_FALSE(chest->treasureContainer);
  for (int32_t i = 0; i < 3; ++i) chest->AddKey(Key());
  EXPECT_EQ(chest->state, play::TreasureBItem::State::Close);
  EXPECT_FALSE(Played("sound_blink"));
  // Having been refused as a container, the item keeps its collider on, even though the chest is
  // shut.
  EXPECT_TRUE(notABox->coll->IsEnabled());
  EXPECT_EQ(chest->GetPosition().y, 1.0f);
}

}  // namespace
