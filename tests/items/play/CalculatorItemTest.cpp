// The calculator: numbers right-aligned over the unlit digits, a tap's random number, and the
// saved number.
#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "items/play/CalculatorItem.h"
#include "tests/items/framework/DressedItemTest.h"

namespace {

using itemtest::MakeKind;

// The display has seven positions, each with an unlit node under BG and a digit under Num. The
// cases set or tap a number and read the display back as text.
class CalculatorItemTest : public itemtest::DressedItemTest {
 protected:
  // The saved number is written into the record's state before the item is made, so a value other
  // than 0 tests the loading path without a call to SetNum.
  items::CalculatorItem* MakeCalculator(int32_t saved = 0) {
    itemtest::ModelSpec spec;
    for (int32_t i = 0; i < 7; ++i) {
      spec.children.push_back("BG/" + std::to_string(i));
      spec.children.push_back("Num/" + std::to_string(i));
    }
    return AddDressed<items::CalculatorItem>(
        MakeKind("calculator"), 0.0f, 0.0f, spec,
        [](engine::Node* model) {
          engine::Node* num = model->FindChild("Num");
          std::vector<std::string> names;
          // Each name is a string of one character, so the pictures are the ten digits and the
          // minus sign added after them.
          for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
          names.emplace_back("-");
          itemtest::AddPictures(num, names);
          for (int32_t i = 0; i < 7; ++i) num->GetChild(i)->AddComponent<engine::SpriteRenderer>();
        },
        [saved](scene::ItemArchiveData& r) { r.state = saved; });
  }
  // The display: "." for an unlit position, else the digit shown.
  static std::string Display(items::CalculatorItem* calc) {
    std::string out;
    for (int32_t i = 0; i < 7; ++i) {
      engine::Node* digit = calc->numTrans->GetChild(i);
      const bool bg = calc->bgTrans->GetChild(i)->IsActiveSelf();
      // Every reading also checks that exactly one of the two nodes is on at each position; both
      // on or both off fails, with the position printed.
      EXPECT_NE(bg, digit->IsActiveSelf()) << i;
      out += digit->IsActiveSelf() ? itemtest::Shown(digit) : ".";
    }
    return out;
  }
};

TEST_F(CalculatorItemTest, NumbersStandRightAlignedOverTheUnlitDigits) {
  struct Case {
    int32_t num;
    std::string shown;
  };
  auto* calc = MakeCalculator();
  // The minus sign takes a position of its own, so -35 fills three. Nine digits do not fit: the
  // first seven are shown, while the record below still keeps 123456789 whole.
  for (const Case& c : {Case{42, ".....42"}, Case{0, "......0"}, Case{9999999, "9999999"}, Case{-35, "....-35"},
                        Case{123456789, "1234567"}}) {
    calc->SetNum(c.num);
    EXPECT_EQ(Display(calc), c.shown) << c.num;
    EXPECT_EQ(itemtest::Packed(calc)["33"], c.num);
  }
  EXPECT_EQ(Display(MakeCalculator(42)), ".....42");
}

TEST_F(CalculatorItemTest, ATapShowsANumberOfOneToSevenDigits) {
  auto* calc = MakeCalculator();
  for (int32_t i = 0; i < 20; ++i) {
    Frames(10);
    Tap(calc);
    EXPECT_GE(calc->num, 0);
    EXPECT_LE(calc->num, 9999999);
    const std::string shown = Display(calc);
    // With the unlit positions cut off, the rest must be the number without leading zeros. At
    // least one digit has to be lit, also for 0, or substr would throw.
    EXPECT_EQ(shown.substr(shown.find_first_not_of('.')), std::to_string(calc->num));
  }
  EXPECT_EQ(PlayedCount("sound_btn_1"), 20);
}

}  // namespace
