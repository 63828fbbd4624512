// Number cards and the call-number display: the two digits shown, the numbers refused, the
// saved number, and a model without its pictures or a digit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "items/home/CallNumberItem.h"
#include "items/home/NumberCardItem.h"
#include "tests/items/framework/DressedItemTest.h"

namespace {

using itemtest::MakeKind;

// The picture a digit shows before any number: the model's own.
const char* const OWN = "own";

class NumberCardItemTest : public itemtest::DressedItemTest {
 protected:
  // A model with the digit children "0" and "1" and, when `pictures`, the digit set.
  template <class T>
  T* Make(int32_t saved, bool pictures = true, std::vector<std::string> digits = {"0", "1"}) {
    itemtest::ModelSpec spec;
    spec.children = digits;
    return AddDressed<T>(
        MakeKind("card"), 0.0f, 0.0f, spec,
        [&](engine::Node* model) {
          if (pictures) {
            std::vector<std::string> names;
            // The two arguments build a string of one character, so the pictures are named "0" to
            // "9".
            for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
            itemtest::AddPictures(model, names);
          }
          for (const std::string& d : digits) {
            auto* renderer = model->FindChild(d)->AddComponent<engine::SpriteRenderer>();
            // Each digit starts with a sprite of its own, which shows whether the item replaced it
            // or left it alone.
            auto own = std::make_shared<engine::Sprite>();
            own->name = OWN;
            renderer->SetSprite(own);
          }
        },
        [saved](scene::ItemArchiveData& r) { r.state = saved; });
  }
  // Joins the names of the two pictures with a space and writes "-" for a digit the model lacks:
  // 42 gives "4 2", or "- 2" without the tens digit.
  static std::string Digits(items::BaseItem* item) {
    std::string out;
    for (const char* d : {"0", "1"}) {
      engine::Node* node = item->model->FindChild(d);
      out += (out.empty() ? "" : " ") + (node ? itemtest::Shown(node) : std::string("-"));
    }
    return out;
  }
};

TEST_F(NumberCardItemTest, ACardShowsItsNumberOnceAndRefusesNumbersItCannotShow) {
  struct Case {
    int32_t given;
    std::string shown;
    int32_t num;
  };
  // Numbers from 1 to 99 are taken, and 7 gets a leading zero. 100, 0 and -3 change neither the
  // pictures nor the stored 0.
  for (const Case& c : {Case{7, "0 7", 7}, Case{42, "4 2", 42}, Case{99, "9 9", 99}, Case{100, "own own", 0},
                        Case{0, "own own", 0}, Case{-3, "own own", 0}}) {
    // A new card for each case, so a refused number is seen against an untouched card.
    auto* card = Make<items::NumberCardItem>(0);
    EXPECT_EQ(Digits(card), "own own");
    card->InitNumber(c.given);
    EXPECT_EQ(Digits(card), c.shown) << c.given;
    EXPECT_EQ(card->GetNum(), c.num);
    EXPECT_EQ(itemtest::Packed(card)["33"], c.num);
  }
  auto* saved = Make<items::NumberCardItem>(42);
  EXPECT_EQ(Digits(saved), "4 2");
  // A refused number must not clear a number the card already has.
  saved->InitNumber(100);
  EXPECT_EQ(saved->GetNum(), 42);
}

TEST_F(NumberCardItemTest, ACardWithoutItsPicturesOrADigitKeepsItsLook) {
  auto* bare = Make<items::NumberCardItem>(0, false);
  // The number is stored even when there are no pictures to show it with.
  bare->InitNumber(42);
  EXPECT_EQ(Digits(bare), "own own");
  EXPECT_EQ(bare->GetNum(), 42);
  // The tens digit is missing, and the units digit must still be set.
  auto* oneDigit = Make<items::NumberCardItem>(0, true, {"1"});
  oneDigit->InitNumber(42);
  EXPECT_EQ(Digits(oneDigit), "- 2");
  // Lacks both the pictures and the second digit, yet loading still takes the saved number.
  auto* caller = Make<items::CallNumberItem>(3, false, {"0"});
  EXPECT_EQ(caller->num, 3);
  EXPECT_EQ(Digits(caller), "own -");
}

TEST_F(NumberCardItemTest, TheCallerStepsFromTenBackToOneAndLoadsABadNumberAsOne) {
  auto* caller = Make<items::CallNumberItem>(9);
  EXPECT_EQ(Digits(caller), "0 9");
  std::vector<std::string> seen;
  for (int32_t i = 0; i < 3; ++i) {
    // Keeps the taps apart so that each one counts and sounds.
    Frames(10);
    Tap(caller);
    seen.push_back(Digits(caller));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1 0", "0 1", "0 2"}));
  EXPECT_EQ(PlayedCount("sound_btn_1"), 3);
  EXPECT_EQ(itemtest::Packed(caller)["33"], 2);
  // The valid numbers are 1 to 10. 0 and 11 lie just outside on either side, and both load as 1,
  // as does -1.
  for (int32_t bad : {0, 11, -1}) {
    auto* loaded = Make<items::CallNumberItem>(bad);
    EXPECT_EQ(loaded->num, 1) << bad;
    EXPECT_EQ(Digits(loaded), "0 1") << bad;
  }
}

}  // namespace
