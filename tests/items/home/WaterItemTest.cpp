// Water surfaces and vats: an item attached to water floats in it with or without the
// ripple line, a surface without its area logs, and a vat makes its items dive, bob or
// sink, and lets them go without float data.
#include <gtest/gtest.h>

#include <string>

#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/PathConst.h"
#include "engine/Pool.h"
#include "items/home/WaterItem.h"
#include "items/home/WaterVatItem.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::MakeKind;
using hometest::ModelSpec;
using items::BaseItem;
using items::WaterItem;
using items::WaterVatItem;

// Each case builds its own surface or vat and a draggable item, joins them through AttachItem and
// then reads the item's public fields. Cases that loop call Forget on both at the end of a pass,
// so the next pass starts with new items.
class WaterItemTest : public hometest::HomeItemTest {
 protected:
  void SetUp() override {
    HomeItemTest::SetUp();
    RegisterEffect("efc_water_wave");
  }
  BaseItem* MakeDuck(float x, float y) {
    return Make<BaseItem>(MakeKind("duck",
                                   [](scene::ItemData& k) {
                                     k.canDrag = true;
                                     k.floatRange = 0.5f;
                                   }),
                          x, y);
  }
  // The params go into scriptParams unchanged. With area false the spec gets no children, so the
  // model has no Platform node, which is the condition the log case needs.
  WaterItem* MakePond(const std::string& params, bool area = true) {
    ModelSpec spec;
    spec.colliderSize = {4.0f, 1.0f};
    if (area) spec.children = {"Platform"};
    return Make<WaterItem>(MakeKind("pond",
                                    [&](scene::ItemData& k) {
                                      k.scriptType = core::ItemScriptTypeConst::WATER;
                                      k.scriptParams = params;
                                      k.canPlaceTypes = {6666};
                                    }),
                           0.0f, 0.0f, spec);
  }
  // Counts matching lines, not matches: a line that holds the text twice still adds 1. The text
  // may stand anywhere in the line, so a prefix before it does no harm.
  int32_t Logged(const std::string& text) const {
    int32_t n = 0;
    for (const auto& line : log.lines) n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  WaterVatItem* MakeVat(const std::string& params) {
    ModelSpec spec;
    spec.children = {"Platform"};
    return Make<WaterVatItem>(MakeKind("vat",
                                       [&](scene::ItemData& k) {
                                         k.scriptType = core::ItemScriptTypeConst::WATER_VAT;
                                         k.scriptParams = params;
                                         k.canPlaceTypes = {6666};
                                         k.effect = "efc_bubble";
                                       }),
                              5.0f, 0.0f, spec);
  }
};

TEST_F(WaterItemTest, AnItemInTheWaterFloatsWithARippleUnlessTheWaterSaysNoneWaterLine) {
  struct Case {
    std::string params;
    bool line;
  };
  // The third row puts another word before NoneWaterLine, so the word has to be found inside a
  // comma-separated list and not only as the whole string.
  for (const Case& c : {Case{"", true}, Case{"NoneWaterLine", false}, Case{"deep,NoneWaterLine", false}}) {
    WaterItem* pond = MakePond(c.params);
    BaseItem* duck = MakeDuck(0.0f, 3.0f);
    // Float data is filled in before the attach. waterHeight is then fixed by hand, so the attach
    // starts from a height of 1 whatever the calculation stored.
    duck->CalculateFloatData(pond, {0.0f, 1.0f}, 0.0f, false);
    duck->waterHeight = 1.0f;
    ASSERT_TRUE(pond->AttachItem(duck, items::DepthType::Front, BaseItem::AttachType::Place, false)) << c.params;
    EXPECT_TRUE(duck->inWater) << c.params;
    EXPECT_TRUE(duck->ParentIsWater()) << c.params;
    EXPECT_FLOAT_EQ(duck->archiveData->y, 1.0f) << c.params;
    EXPECT_EQ(static_cast<bool>(duck->waterLine), c.line) << c.params;
    // The floating item goes before the surface that is its parent.
    Forget(duck);
    Forget(pond);
  }
}

TEST_F(WaterItemTest, ASurfaceWithoutItsAreaLogsOnceAtCreation) {
  MakePond("", false);
  // The logged text ends in the kind's id. The second pond has the same id and would log the same
  // text, so a count that stays at 1 proves it logged nothing.
  EXPECT_EQ(Logged("水面未配置放置区域pond"), 1);
  MakePond("");
  EXPECT_EQ(Logged("水面未配置放置区域pond"), 1) << "a surface with its area logs nothing";
}

TEST_F(WaterItemTest, AVatMakesItsItemsDiveAndBobOrSinkAndLetsThemGoWithoutFloatData) {
  struct Case {
    std::string params;
    bool floats;
  };
  for (const Case& c : {Case{"", true}, Case{"DontFloat", false}}) {
    WaterVatItem* vat = MakeVat(c.params);
    BaseItem* stone = MakeDuck(5.0f, 3.0f);
    stone->FreeFall({5.0f, 3.0f}, {5.0f, 0.5f}, false);
    // Taken after FreeFall and before the attach, because a vat with DontFloat changes accSpeedY
    // as it takes the item in. The later check compares against this value: kept as it was with
    // float, cut to a twentieth without.
    const float falling = stone->accSpeedY;
    ASSERT_TRUE(vat->AttachItem(stone, items::DepthType::Front, BaseItem::AttachType::Place, false)) << c.params;
    EXPECT_TRUE(stone->isDiving) << c.params;
    EXPECT_EQ(stone->isDivingFloat, c.floats) << c.params;
    // The kind asks for a floatRange of 0.5, so both 0.2 and 0 can only have been set by entering
    // the vat.
    EXPECT_FLOAT_EQ(stone->floatRange, c.floats ? 0.2f : 0.0f) << c.params;
    EXPECT_FLOAT_EQ(stone->accSpeedY, c.floats ? falling : falling * 0.05f) << "sinks slowly without float";

    vat->ReleaseAttachItem(stone);
    EXPECT_FALSE(stone->isDiving) << c.params;
    EXPECT_EQ(stone->parentItem.Get(), nullptr);
    // Release clears the float fields instead of restoring them: floatRange ends at 0, neither the
    // vat's 0.2 nor the kind's 0.5.
    EXPECT_FLOAT_EQ(stone->floatRange, 0.0f);
    EXPECT_FLOAT_EQ(stone->floatY, 0.0f);
    EXPECT_FLOAT_EQ(stone->waterHeight, 0.0f);
    EXPECT_FLOAT_EQ(stone->floatValue, 0.0f);
    Forget(stone);
    Forget(vat);
  }
}

}  // namespace
