// What the machines share: digit texts, digit displays from the model's pictures, the kept
// partner, and draws with both ends.
#include "items/care/MachineSteps.h"

#include <gtest/gtest.h>

#include <set>

#include "core/SpriteAssets.h"
#include "engine/Random.h"
#include "tests/characters/CharacterTablesSupport.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace items::care {
namespace {

// Checks the helpers that machines share, from plain functions up to ones that need items in a
// scene. The function tests cover digit texts, random draws and number parsing with their edge
// cases. The fixture then builds machines with digit pictures and two displays, to read back what
// a display shows and to see which partner is kept when machines come and go.
TEST(DigitTextTest, PadsOnTheLeftAndCutsToTheFirstDigits) {
  struct Case {
    int32_t num;
    int32_t width;
    const char* text;
  };
  // Too long a number keeps its leading digits, so 123 in 2 gives "12" and not "23". A negative
  // one counts as zero, and width 0 gives an empty text.
  const Case cases[] = {
      {7, 2, "07"},    {0, 2, "00"},    {42, 2, "42"},      {123, 2, "12"},  {-3, 2, "00"},
      {5, 3, "005"},   {42, 3, "042"},  {999, 3, "999"},    {1234, 3, "123"}, {13, 4, "0013"},
      {6, 4, "0006"},  {98765, 4, "9876"}, {3, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DigitText(c.num, c.width), c.text) << c.num << " in " << c.width;
}

TEST(RandomInclusiveTest, DrawsBothEnds) {
  // A fixed seed makes the draws repeatable, and 400 of them over three values leave practically
  // no chance of missing one.
  engine::Random::InitState(7);
  std::set<int32_t> seen;
  for (int32_t i = 0; i < 400; ++i) {
    const int32_t value = RandomInclusive(10, 12);
    ASSERT_GE(value, 10);
    ASSERT_LE(value, 12);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{10, 11, 12}));
  EXPECT_EQ(RandomInclusive(5, 5), 5);
  // With the upper end below the lower one, the lower end is the answer.
  EXPECT_EQ(RandomInclusive(5, 4), 5);
}

TEST(ParseWholeNumberTest, ReadsOnlyWholeNumbers) {
  using items::care::ParseWholeNumber;
  EXPECT_EQ(ParseWholeNumber("12"), 12);
  EXPECT_EQ(ParseWholeNumber(" 7 "), 7);
  EXPECT_EQ(ParseWholeNumber("-3"), -3);
  // Spaces around a number are accepted, but not inside it. "4a" is refused whole instead of being
  // read as 4, and the last entry is too large for 32 bits.
  for (const char* bad : {"", " ", "1.5", "4a", "a4", "1 2", "99999999999"}) {
    EXPECT_FALSE(ParseWholeNumber(bad).has_value()) << bad;
  }
}

class MachineStepsTest : public itemtest::ItemClassTest {
 protected:
  // A plain item whose model has the digit pictures and displays "Two" (2 digits) and
  // "Four" (4 digits).
  BaseItem* Machine(const std::string& id, int32_t scriptType, float x) {
    auto kind = itemtest::MakeKind(id, [scriptType](scene::ItemData& k) { k.scriptType = scriptType; });
    engine::Node* root = BuildModel(kind->id, itemtest::ModelSpec{});
    engine::Node* model = root->Find("Model");
    std::shared_ptr<core::AtlasData> digits;
    // Pictures are named "0" to "9", so a digit's own text finds its picture.
    for (int32_t d = 0; d < 10; ++d) chartables::AddSprite(digits, std::to_string(d));
    model->AddComponent<core::SpriteAssets>()->data = digits;
    for (const auto& [name, width] : {std::pair<const char*, int32_t>{"Two", 2}, {"Four", 4}}) {
      engine::Node* display = engine::Node::Create(name, model);
      // Each place is a child named by its index from the left, which is the order Shown reads
      // them in.
      for (int32_t i = 0; i < width; ++i) {
        engine::Node::Create(std::to_string(i), display)->AddComponent<engine::SpriteRenderer>();
      }
    }
    return PlaceRoot<BaseItem>(root, kind, x, FLOOR_Y);
  }
  // Joins the picture names from left to right, so 19 on four places reads "0019".
  static std::string Shown(engine::Node* display, int32_t width) {
    std::string text;
    for (int32_t i = 0; i < width; ++i) text += itemtest::ShownFrame(display->FindChild(std::to_string(i)));
    return text;
  }
};

TEST_F(MachineStepsTest, DisplaysShowTheDigitPicturesOfTheirWidth) {
  BaseItem* machine = Machine("monitor", 0, 3.0f);
  DigitDisplays displays;
  displays.Init(*machine);
  engine::Node* two = machine->FindModelChild("Two");
  engine::Node* four = machine->FindModelChild("Four");
  displays.SetNumber(7, two);
  displays.SetNumber(19, four, 4);
  EXPECT_EQ(Shown(two, 2), "07");
  EXPECT_EQ(Shown(four, 4), "0019");
  // No width is given, so 2 applies; the new number must replace both pictures left by the 7.
  displays.SetNumber(123, two);
  EXPECT_EQ(Shown(two, 2), "12");
  displays.SetNumber(5, nullptr);  // no display: nothing happens
}

TEST_F(MachineStepsTest, ADestroyedPartnerIsSoughtAgain) {
  constexpr int32_t SCREEN_SCRIPT = 112;
  BaseItem* first = Machine("screen_a", SCREEN_SCRIPT, 3.0f);
  engine::Ref<BaseItem> kept;
  EXPECT_EQ(KeepPartner(kept, SCREEN_SCRIPT), first);
  // Both machines have the same script type, so the second would be a valid find if a search were
  // made.
  BaseItem* second = Machine("screen_b", SCREEN_SCRIPT, 6.0f);
  EXPECT_EQ(KeepPartner(kept, SCREEN_SCRIPT), first) << "a living partner is kept";
  engine::Object::Destroy(first->GetNode());
  Frames(1);
  EXPECT_EQ(KeepPartner(kept, SCREEN_SCRIPT), second);
  // Starts empty, so the answer has to come from a search by id and not from a kept partner.
  engine::Ref<BaseItem> byId;
  EXPECT_EQ(KeepPartnerById(byId, "screen_b"), second);
  // No machine here has type 999; the type only matters once the kept partner is gone.
  EXPECT_EQ(KeepPartner(kept, 999), second) << "kept while alive, whatever is asked";
}

}  // namespace
}  // namespace items::care
