// The angle stepper: back and forth through its list the short way, direction and index
// saved, and a bad list or index handled safely.
#include "items/play/RotateItem.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/items/play/PlayItemTest.h"

namespace {

using play::RotateItem;
using playtest::MakeKind;

class RotateItemTest : public playtest::PlayItemTest {
 protected:
  std::shared_ptr<scene::ItemData> Kind(const std::string& params) {
    return MakeKind("signpost", [&](scene::ItemData& k) {
      k.scriptType = 107;
      k.scriptParams = params;
      k.clickSound = {"sound_btn_1"};
    });
  }
  static float Angle(const items::BaseItem* item) {
    return engine::Mathf::Repeat(item->model->GetLocalEulerAngles().z + 0.5f, 360.0f) - 0.5f;
  }
  // A tap and the quarter second of the turn.
  void Turn(RotateItem* item) {
    Tap(item);
    Seconds(0.3f);
  }
};

TEST_F(RotateItemTest, TapsRunBackAndForthThroughTheAnglesAndAReloadKeepsTheDirection) {
  RotateItem* item = Make<RotateItem>(Kind("0,90,180"), 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(Angle(item), 0.0f);
  std::vector<float> seen;
  for (int i = 0; i < 2; ++i) {
    Turn(item);
    seen.push_back(Angle(item));
  }
  EXPECT_TRUE(Played("sound_btn_1"));
  // Saved at 180 on the way up; the next taps come back down.
  item = Reload(item);
  EXPECT_FLOAT_EQ(Angle(item), 180.0f);
  for (int i = 0; i < 3; ++i) {
    Turn(item);
    seen.push_back(Angle(item));
  }
  EXPECT_EQ(seen, (std::vector<float>{90.0f, 180.0f, 90.0f, 0.0f, 90.0f}));
  const nlohmann::ordered_json saved = Packed(item);
  EXPECT_EQ(saved.value("59", -1), 0);
  EXPECT_EQ(saved.value("60", -1), 1);
}

TEST_F(RotateItemTest, TurnsTheShortWayAndTouchingDownPlaysNoClickSound) {
  RotateItem* item = Make<RotateItem>(Kind("350,10"), 0.0f, 0.0f);
  Down(item, 0.0f, 0.5f);
  EXPECT_FALSE(Played("sound_btn_1"));
  Frames(1);
  Up();
  Frames(8);
  // Halfway through the turn from 350 to 10 it passes 0, not 180.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, item->model->GetLocalEulerAngles().z), 0.0f, 4.0f);
}

TEST_F(RotateItemTest, BadListsAndSavedIndexesShowASafeAngle) {
  struct Case {
    const char* params;
    int32_t savedIndex;
    float shown;
    bool turns;
  };
  const Case cases[] = {
      {"0,90,180", 7, 0.0f, true},   // beyond the list
      {"0,90,180", -1, 0.0f, true},  // below it
      {"45", 0, 45.0f, false},       // a single angle
      {"", 0, 12.0f, false},         // none: the rotation is kept
      {"0,x,90", 1, 12.0f, false},   // not whole numbers: none
  };
  for (const Case& c : cases) {
    auto kind = Kind(c.params);
    auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    record->index = nextIndex++;
    record->intParam2 = c.savedIndex;
    RotateItem* item = Make<RotateItem>(
        kind, 0.0f, 0.0f, {}, [](engine::Node* root) { root->FindChild("Model")->SetLocalEulerAngles({0, 0, 12}); },
        record);
    EXPECT_FLOAT_EQ(Angle(item), c.shown) << c.params << " " << c.savedIndex;
    Turn(item);
    EXPECT_EQ(Angle(item) != c.shown, c.turns) << c.params << " " << c.savedIndex;
    Forget(item);
  }
  EXPECT_TRUE(log.Contains("signpost 未配置旋转参数"));
}

}  // namespace
