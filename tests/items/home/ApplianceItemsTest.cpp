// The fan, the thermostat, the wallpaper wall, the dial telephone and the wind chime: speeds
// and angles, the buttons and their digits or wallpapers, the dial's turn and the chime.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Random.h"
#include "items/home/BGWallItem.h"
#include "items/home/DialTelephoneItem.h"
#include "items/home/FanItem.h"
#include "items/home/ThermolatorItem.h"
#include "items/home/WindBellItem.h"
#include "tests/items/framework/DressedItemTest.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::MakeKind;
using hometest::ModelSpec;
using items::FanItem;

// Plays five household items through taps and the test clock and checks their speeds, angles,
// digits, pictures and sounds. The fan and the dial are followed over time, so their cases wait
// for set spans and compare with the rate of turn. The thermostat and the wallpaper wall share a
// two-button model: ButtonSpec names its nodes, Buttons places and sizes them, and Press touches
// one at its world position. Loops over several settings call Forget on each item before the next
// one is made.
class ApplianceItemsTest : public hometest::HomeItemTest {
 protected:
  FanItem* MakeFan(const std::string& params) {
    ModelSpec spec;
    spec.children = {"Fan"};
    return Make<FanItem>(MakeKind("fan",
                                  [&](scene::ItemData& k) {
                                    k.scriptType = core::ItemScriptTypeConst::FAN;
                                    k.scriptParams = params;
                                  }),
                         0.0f, 0.0f, spec);
  }
  static float BladeAngle(FanItem* fan) { return fan->fan->GetEulerAngles().z; }

  // Two buttons on either side of the model with their Down and Up pictures.
  static ModelSpec ButtonSpec(const std::string& left, const std::string& right, std::vector<std::string> more) {
    ModelSpec spec;
    spec.colliderSize = {3.0f, 1.0f};
    spec.children = {left + "/Down", left + "/Up", right + "/Down", right + "/Up"};
    spec.children.insert(spec.children.end(), more.begin(), more.end());
    return spec;
  }
  // The half-unit boxes at -1 and 1 leave the middle of the 3 unit wide collider free, so a touch
  // at the item's centre hits the item but neither button.
  static playtest::Decorate Buttons(const std::string& left, const std::string& right) {
    return [left, right](engine::Node* root) {
      engine::Node* model = root->FindChild("Model");
      model->FindChild(left)->SetLocalPosition({-1.0f, 0.0f, 0.0f});
      model->FindChild(right)->SetLocalPosition({1.0f, 0.0f, 0.0f});
      itemtest::AddSizedBox(model->FindChild(left), {0.5f, 0.5f});
      itemtest::AddSizedBox(model->FindChild(right), {0.5f, 0.5f});
    };
  }
  // A press and release of the button `name` of `item`, and a pause so that the next
  // press's click is not taken for a repeat.
  void Press(items::BaseItem* item, const std::string& name) {
    const engine::Vector3 at = item->model->FindChild(name)->GetPosition();
    Down(item, at.x, at.y);
    Frames(1);
    Up();
    Seconds(0.15f);
  }
  // Joins the names of the pictures on the two digit nodes, left then right, so a leading zero
  // shows up as in "09".
  static std::string Digits(items::ThermolatorItem* item) {
    engine::Node* num = item->model->FindChild("Num");
    return itemtest::Shown(num->FindChild("0")) + itemtest::Shown(num->FindChild("1"));
  }
  items::ThermolatorItem* MakeThermostat(const std::string& params, int32_t saved) {
    auto kind = MakeKind("thermostat", [&](scene::ItemData& k) { k.scriptParams = params; });
    auto buttons = Buttons("BtnDown", "BtnUp");
    auto dress = [buttons](engine::Node* root) {
      buttons(root);
      engine::Node* model = root->FindChild("Model");
      std::vector<std::string> names;
      // Builds the one-character names "0" to "9", the pictures that the digit nodes choose from.
      for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
      itemtest::AddPictures(model, names);
      for (const char* d : {"0", "1"}) model->Find(std::string("Num/") + d)->AddComponent<engine::SpriteRenderer>();
    };
    auto* item = Make<items::ThermolatorItem>(kind, 0.0f, 0.0f, ButtonSpec("BtnDown", "BtnUp", {"Num/0", "Num/1"}), dress,
                                              Saved(kind, 0.0f, 0.0f, [saved](scene::ItemArchiveData& r) { r.state = saved; }));
    Frames(1);
    return item;
  }
};

TEST_F(ApplianceItemsTest, AFanSpeedsUpInTwoSecondsCoastsToRestAndSoundsOnlyWhenConfigured) {
  struct Case {
    std::string params;
    bool sound;
  };
  // Of these three settings "1" alone gives the fan a sound; both an empty setting and "2" leave
  // it silent.
  for (const Case& c : {Case{"1", true}, Case{"", false}, Case{"2", false}}) {
    engine::Audio::ClearPlayedSounds();
    FanItem* fan = MakeFan(c.params);
    Tap(fan);
    EXPECT_EQ(PlayedCount("sound_fan_1"), c.sound ? 1 : 0) << c.params;
    EXPECT_EQ(itemtest::Packed(fan)["33"], 1);
    Seconds(1.0f);
    // The speed climbs by 180 degrees a second each second, so it is halfway to 360 after one
    // second and stops rising after two.
    EXPECT_NEAR(fan->speed, 180.0f, 1.0f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(fan->speed, 360.0f);
    // The turn over one frame is taken modulo 360 because the angle can wrap in between: from 2 to
    // 356 gives 2 - 356 + 360 = 6, and from 100 to 94 gives 366, which folds to 6 as well.
    const float before = BladeAngle(fan);
    Frames(1);
    // Clockwise: the angle falls by 6 degrees a frame.
    EXPECT_NEAR(std::fmod(before - BladeAngle(fan) + 360.0f, 360.0f), 6.0f, 1e-2f);

    Tap(fan);
    // The sound is let go at the tap itself, although the blades take two more seconds to stop.
    EXPECT_FALSE(fan->audioPlayer);
    Seconds(1.0f);
    EXPECT_GT(fan->speed, 0.0f) << "coasting";
    Seconds(1.05f);
    EXPECT_FLOAT_EQ(fan->speed, 0.0f);
    // Once the speed is 0 the angle must hold still, so it is compared again half a second later.
    const float rest = BladeAngle(fan);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(BladeAngle(fan), rest);
    Forget(fan);
  }
}

TEST_F(ApplianceItemsTest, AFanReloadedShowsItsBladesAtTheSavedWholeDegreeAtRest) {
  FanItem* fan = MakeFan("");
  Tap(fan);
  // Long play: the angle stays within one turn, so it keeps its fractions.
  Seconds(30.0f);
  EXPECT_LT(std::fabs(fan->angle), 360.0f);
  Tap(fan);
  // Coasting takes two seconds. Packing any earlier would catch the blades between the saved angle
  // and their resting place.
  Seconds(2.1f);
  const nlohmann::ordered_json saved = itemtest::Packed(fan);
  EXPECT_FALSE(saved.contains("33"));
  const int32_t whole = saved["59"];
  // Rounding can reach a full turn: 359.6 rounds to 360, and the remainder folds that to 0.
  EXPECT_EQ(whole, static_cast<int32_t>(std::lround(BladeAngle(fan))) % 360);
  ModelSpec spec;
  spec.children = {"Fan"};
  FanItem* again = Reload(fan, spec);
  EXPECT_EQ(again->state, FanItem::State::Static);
  if (whole != 0) {
    EXPECT_NEAR(BladeAngle(again), static_cast<float>(whole), 1e-3f);
  }
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(again->speed, 0.0f);
  // Packing the reloaded fan gives the same whole degree, so saving and loading repeatedly does
  // not make the blades creep.
  EXPECT_EQ(itemtest::Packed(again)["59"], whole);
}

TEST_F(ApplianceItemsTest, AThermostatStepsWithinItsRangeOnTwoDigits) {
  // A saved 0 stands for a temperature not yet set, which is why the first press lands on the
  // minimum instead of stepping up from it.
  auto* item = MakeThermostat("16,30", 0);
  EXPECT_EQ(item->MIN_TEMPATURE, 16);
  Press(item, "BtnUp");
  EXPECT_EQ(Digits(item), "16") << "the first press shows the minimum";
  EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
  // The display already stands at 16, so these four presses must all stop at the lower limit.
  for (int32_t i = 0; i < 4; ++i) Press(item, "BtnDown");
  EXPECT_EQ(item->temprature, 16);
  EXPECT_EQ(itemtest::Packed(item)["33"], 16);
  Press(item, "BtnUp");
  EXPECT_EQ(Digits(item), "17");
  EXPECT_TRUE(item->btnUp->FindChild("Up")->IsActiveSelf()) << "released at touch up";
  Down(item, 0.0f, 0.0f);
  EXPECT_EQ(item->temprature, 17) << "a touch off the buttons changes nothing";
  Up();
  // One press up, four down and one up make six clicks: presses at the limit still click, and the
  // touch between the buttons does not.
  EXPECT_EQ(PlayedCount("sound_btn_1"), 6);

  struct Case {
    std::string params;
    int32_t saved;
    std::string shown;
    int32_t value;
  };
  // The row "5,20" pads 9 to "09". With no setting the range is 20 to 40, so 45 drops to 40 and 3
  // rises to 20. Three numbers or letters fall back to that same range: 35 survives "16,30,40",
  // where a limit of 30 would have cut it. In the last row 123 is in range and kept whole, but the
  // two digit nodes have room for its first two figures.
  for (const Case& c : {Case{"5,20", 9, "09", 9}, Case{"", 45, "40", 40}, Case{"", 3, "20", 20},
                        Case{"16,30,40", 35, "35", 35}, Case{"a,b", 12, "20", 20}, Case{"0,200", 123, "12", 123}}) {
    auto* saved = MakeThermostat(c.params, c.saved);
    EXPECT_EQ(Digits(saved), c.shown) << c.params << " " << c.saved;
    EXPECT_EQ(saved->temprature, c.value) << c.params << " " << c.saved;
    Forget(saved);
  }
}

TEST_F(ApplianceItemsTest, TheWallpaperButtonsStepThroughThePicturesWrappingAtBothEnds) {
  auto buttons = Buttons("BtnLeft", "BtnRight");
  auto dress = [buttons](engine::Node* root) {
    buttons(root);
    itemtest::AddPictures(root->FindChild("Model")->FindChild("BG"), {"0", "1", "2"});
  };
  auto* wall = Make<items::BGWallItem>(MakeKind("wall"), 0.0f, 0.0f, ButtonSpec("BtnLeft", "BtnRight", {"BG"}), dress);
  Frames(1);
  EXPECT_EQ(wall->btnLeft->GetLayer(), core::LayerConst::ITEM_CHECK_AREA);
  // Starting at picture 0, left wraps to 2; the two presses on the right then go from 2 past the
  // end to 0 and on to 1.
  Press(wall, "BtnLeft");
  EXPECT_EQ(itemtest::Shown(wall->bg.Get()), "2");
  Press(wall, "BtnRight");
  Press(wall, "BtnRight");
  EXPECT_EQ(itemtest::Shown(wall->bg.Get()), "1");
  EXPECT_EQ(PlayedCount("sound_btn_1"), 3);
  // The wall rests on picture 1 here, yet its record carries no entry under this key.
  EXPECT_FALSE(itemtest::Packed(wall).contains("33"));
}

TEST_F(ApplianceItemsTest, TheDialTurnsOutAndSpringsBackAndIgnoresTapsMeanwhile) {
  ModelSpec spec;
  spec.children = {"Wheel"};
  auto* phone = Make<items::DialTelephoneItem>(MakeKind("phone"), 0.0f, 0.0f, spec);
  Tap(phone);
  // The target is drawn at random as a whole number of degrees from -320 to -100, so the case
  // checks its bounds and reads the value instead of expecting a fixed one.
  const float target = phone->rotateAngle;
  EXPECT_GE(target, -320.0f);
  EXPECT_LE(target, -100.0f);
  EXPECT_EQ(std::floor(target), target);
  EXPECT_EQ(PlayedCount("sound_dial_phone"), 1);
  Seconds(0.25f);
  // A quarter second at 360 degrees a second is 90 degrees. The shortest turn is 100, so the dial
  // is still on its way out whatever the target.
  EXPECT_NEAR(phone->rotateVal, -90.0f, 0.5f);
  Tap(phone);
  EXPECT_EQ(phone->rotateAngle, target) << "ignored while dialling";
  EXPECT_EQ(PlayedCount("sound_dial_phone"), 1);
  // Out at 360, back at 270 degrees a second.
  Seconds(-target / 360.0f + -target / 270.0f);
  // A target of -270 needs 0.75 seconds out and 1 second back. The quarter second already spent
  // comes on top of that wait, so the dial has landed and both values are exactly 0.
  EXPECT_EQ(phone->rotateAngle, 0.0f);
  EXPECT_EQ(phone->rotateVal, 0.0f);
  EXPECT_NEAR(phone->wheel->GetLocalEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(ApplianceItemsTest, AWindChimePlaysItsAnimationOnceWithItsChime) {
  struct Case {
    std::vector<std::string> clickSound;
    std::string heard;
  };
  // With no click sound configured the chime falls back on its own; a configured one is heard in
  // its place.
  for (const Case& c : {Case{{}, "sound_wind_bell"}, Case{{"sound_curtain"}, "sound_curtain"}}) {
    engine::Audio::ClearPlayedSounds();
    auto kind = MakeKind("chime", [&](scene::ItemData& k) { k.clickSound = c.clickSound; });
    auto* chime = Make<items::WindBellItem>(kind, 0.0f, 0.0f, ModelSpec{}, [](engine::Node* root) {
      // Five frames of 0.1 seconds last half a second, so the 0.6 second wait below ends after the
      // animation does.
      playtest::AddFrameAnimation(root->FindChild("Model"), playtest::MakeFrames(5), 0.1f);
    });
    ASSERT_NE(chime->frameAnim.Get(), nullptr);
    Tap(chime);
    EXPECT_EQ(PlayedCount(c.heard), 1);
    EXPECT_TRUE(chime->frameAnim->isPlaying);
    Tap(chime);
    EXPECT_EQ(PlayedCount(c.heard), 1) << "not again while it plays";
    Seconds(0.6f);
    EXPECT_FALSE(chime->frameAnim->isPlaying);
    Tap(chime);
    EXPECT_EQ(PlayedCount(c.heard), 2);
    Forget(chime);
  }
}

}  // namespace
