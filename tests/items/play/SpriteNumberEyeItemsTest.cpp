// The sprite, number and eye items: a picture by name, a digit counted on every touch, and
// eyes that follow the view and blink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CameraManager.h"
#include "items/play/FollowEyeItem.h"
#include "items/play/SingleNumItem.h"
#include "items/play/SpriteIdItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using playtest::MakeKind;

// Builds small models for the sprite, digit and eye items and reads the outcome back from their
// renderers and nodes. Digits names the ten pictures of a sheet, DigitSheet hangs that sheet on a
// model, and Counter passes DigitSheet along with a record that carries the saved digit. The tests
// then tap, run frames or move the camera, and compare the shown sprite's name, the packed save
// data or the eyes' offset and scale.
class SpriteNumberEyeItemsTest : public playtest::PlayItemTest {
 protected:
  static std::vector<std::string> Digits() {
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) names.push_back(std::to_string(i));
    return names;
  }
  static void DigitSheet(engine::Node* root) {
    root->FindChild("Model")->AddComponent<core::SpriteAssets>()->data = playtest::MakeAtlas(Digits());
    root->Find("Model/Num")->AddComponent<engine::SpriteRenderer>();
  }
  static std::string Shown(const play::SingleNumItem* item) {
    const auto& sprite = item->numSprite->GetSprite();
    return sprite ? sprite->name : std::string("none");
  }
  play::SingleNumItem* Counter(int32_t saved) {
    playtest::ModelSpec spec;
    spec.children = {"Num"};
    auto kind = MakeKind("counter", [](scene::ItemData& k) { k.scriptType = 212; });
    auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    record->index = nextIndex++;
    record->state = saved;
    return Make<play::SingleNumItem>(kind, 0.0f, 0.0f, spec, &DigitSheet, record);
  }
};

TEST_F(SpriteNumberEyeItemsTest, TheSpriteIsChosenByName) {
  struct Case {
    const char* params;
    const char* shown;
  };
  // "7" names a picture of the sheet; "nine" names none of them, and the renderer is then expected
  // to be empty.
  for (const Case& c : {Case{"7", "7"}, Case{"nine", "none"}, Case{"", "own"}}) {
    auto own = playtest::MakeSprite("own");
    auto* item = Make<play::SpriteIdItem>(MakeKind("tile", [&](scene::ItemData& k) { k.scriptParams = c.params; }), 0.0f,
                                          0.0f, {}, [&](engine::Node* root) {
                                            engine::Node* model = root->FindChild("Model");
                                            model->GetComponent<engine::SpriteRenderer>()->SetSprite(own);
                                            model->AddComponent<core::SpriteAssets>()->data = playtest::MakeAtlas(Digits());
                                          });
    const auto& sprite = item->model->GetComponent<engine::SpriteRenderer>()->GetSprite();
    EXPECT_EQ(sprite ? sprite->name : std::string("none"), c.shown) << c.params;
    Forget(item);
  }
  EXPECT_TRUE(log.Contains("配置错误tile"));
}

TEST_F(SpriteNumberEyeItemsTest, TenTouchesCountRoundToZeroAndTheDigitIsSaved) {
  play::SingleNumItem* counter = Counter(0);
  EXPECT_EQ(Shown(counter), "0");
  std::string seen;
  for (int i = 0; i < 10; ++i) {
    Tap(counter);
    // Reading the digit after each tap turns the run into one string, so a skipped or doubled
    // count shows at its place; the tenth tap takes 9 to 0.
    seen += Shown(counter);
  }
  EXPECT_EQ(seen, "1234567890");
  EXPECT_TRUE(Played("sound_btn_1"));
  Tap(counter);
  Tap(counter);
  // Twelve taps in all leave 2 under "33": the digit is saved, not the number of taps.
  EXPECT_EQ(Packed(counter).value("33", -1), 2);
}

TEST_F(SpriteNumberEyeItemsTest, ASavedValueOutsideTheDigitsShowsZero) {
  // 42 tells a reset from a remainder: 42 % 10 would show 2, yet 0 is expected.
  for (int32_t saved : {10, 42, -3}) {
    play::SingleNumItem* counter = Counter(saved);
    EXPECT_EQ(Shown(counter), "0") << saved;
    Forget(counter);
  }
  EXPECT_EQ(Shown(Counter(6)), "6");
}

TEST_F(SpriteNumberEyeItemsTest, TheEyesLookTowardsTheMiddleOfTheView) {
  playtest::ModelSpec spec;
  spec.children = {"LeftEye/Sprite", "RightEye/Sprite"};
  auto* face = Make<play::FollowEyeItem>(MakeKind("poster"), 5.0f, 1.0f, spec);
  core::CameraManager& camera = core::CameraManager::Instance();
  engine::Node* cam = camera.GetCamera()->GetNode();
  struct Case {
    float viewX;
    float eyeX;
  };
  // The face stands at x = 5, so a view at 7.4 is 2.4 to its right and moves the eyes 0.07. Views
  // 6 to the left and 25 to the right both give an offset of size 0.14, the limit of the movement.
  for (const Case& c : {Case{7.4f, 0.07f}, Case{-1.0f, -0.14f}, Case{5.0f, 0.0f}, Case{30.0f, 0.14f}}) {
    cam->SetPosition({c.viewX, 0.0f, -10.0f});
    Frames(1);
    EXPECT_NEAR(face->leftEyeSprite->GetLocalPosition().x, c.eyeX, 1e-5f) << c.viewX;
    EXPECT_NEAR(face->rightEyeSprite->GetLocalPosition().x, c.eyeX, 1e-5f) << c.viewX;
  }
}

TEST_F(SpriteNumberEyeItemsTest, TheEyesBlinkAfterTheirWaitInAFifthOfASecond) {
  playtest::ModelSpec spec;
  spec.children = {"LeftEye/Sprite", "RightEye/Sprite"};
  auto* face = Make<play::FollowEyeItem>(MakeKind("poster", [](scene::ItemData& k) { k.scriptParams = "0.2"; }), 0.0f,
                                         0.0f, spec);
  EXPECT_FLOAT_EQ(face->eyeGap, 0.2f);
  EXPECT_GE(face->blinkTimer, 8.0f);
  EXPECT_LE(face->blinkTimer, 19.0f);
  // Cutting the wait, which starts between 8 and 19, down to 0.5 keeps the loop below short.
  face->blinkTimer = 0.5f;
  while (!face->isBlink) Frames(1);
  float smallest = 1.0f;
  int frames = 0;
  while (face->isBlink) {
    Frames(1);
    ++frames;
    smallest = std::min(smallest, face->leftEye->GetLocalScale().y);
  }
  // Twelve frames at 60 a second make 0.2 s; the frame of slack covers a blink that starts or ends
  // between two frames.
  EXPECT_NEAR(frames, 12, 1);
  EXPECT_LT(smallest, 0.1f);
  EXPECT_FLOAT_EQ(face->rightEye->GetLocalScale().y, 1.0f);
  EXPECT_GE(face->blinkTimer, 8.0f);
}

}  // namespace
