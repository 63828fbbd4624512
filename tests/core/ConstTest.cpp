// Spot checks of the constant tables: the values other parts and saved files depend on,
// including the odd spellings and the single-precision depth gaps.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/GameConfig.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/ItemTypeConst.h"
#include "core/consts/LayerConst.h"
#include "core/consts/PathConst.h"
#include "core/consts/PlaceTypeConst.h"
#include "core/consts/ShaderConst.h"
#include "core/consts/ZAxisConst.h"
#include <gtest/gtest.h>

namespace {

using namespace core;

// One named text constant with the exact text it must hold; the name serves only as the test's
// name.
struct TextCase {
  const char* name;
  // Refers to the constant itself, and copies of the case keep referring to it. Only a std::string
  // with static lifetime may be put here: a constant of another text type would be converted to a
  // temporary, which is gone before the test runs.
  const std::string& value;
  const char* expected;
};

// Each kind of constant has a suite of its own, because a parameterised suite takes a single
// parameter type.
class TextConstantTest : public ::testing::TestWithParam<TextCase> {};

// Comparing a std::string with a C string compares the characters, so case, odd spellings and
// trailing underscores all count.
TEST_P(TextConstantTest, HasItsValue) { EXPECT_EQ(GetParam().value, GetParam().expected); }

// GoogleTest builds this list when it registers the tests at start-up of the test program, not
// during static initialisation, so string constants defined in other source files are ready by
// then. The names given by the lambda must be unique within the suite and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextConstantTest,
    ::testing::Values(
        // Archive keys are strings with gaps: MODEL_Y follows MODEL_X at "39".
        TextCase{"INDEX", AttributeName::INDEX, "0"}, TextCase{"MODEL_X", AttributeName::MODEL_X, "34"},
        TextCase{"MODEL_Y", AttributeName::MODEL_Y, "39"}, TextCase{"INT_LIST", AttributeName::INT_LIST, "48"},
        TextCase{"FEATURE_ID", AttributeName::FEATURE_ID, "55"}, TextCase{"LOCAL_X", AttributeName::LOCAL_X, "57"},
        TextCase{"STRING_PARAM", AttributeName::STRING_PARAM, "73"},
        // Clips: the six exceptions to "sound_" + lower-case name, and the odd spellings.
        TextCase{"MAIN_VIEW", AudioConst::MAIN_VIEW, "music_main_view"},
        TextCase{"MAIN_SCENE", AudioConst::MAIN_SCENE, "music_main_scene"},
        TextCase{"RESET", AudioConst::RESET, "sound_btn_reset"},
        TextCase{"CAR_EXTINGUISHER", AudioConst::CAR_EXTINGUISHER, "sound_extinguisher"},
        TextCase{"FAN", AudioConst::FAN, "sound_fan_1"}, TextCase{"SHIT", AudioConst::SHIT, "sound_shit_"},
        TextCase{"CAT_", AudioConst::CAT_, "sound_cat_"}, TextCase{"UMBERLLA", AudioConst::UMBERLLA, "sound_umberlla"},
        TextCase{"ELETRIC_BRAKE_2", AudioConst::ELETRIC_BRAKE_2, "sound_eletric_brake_2"},
        TextCase{"BREAK_MAKER_1", AudioConst::BREAK_MAKER_1, "sound_break_maker_1"},
        TextCase{"TREASURE_OPEN", AudioConst::TREASURE_OPEN, "sound_treasure_open"},
        TextCase{"BLINK_1", EffectConst::BLINK_1, "efc_blink_1"},
        TextCase{"WATER_WAVE", EffectConst::WATER_WAVE, "efc_water_wave"},
        TextCase{"GAME_VERSION", GameConfig::GAME_VERSION, "1.0"}, TextCase{"CONFIG", PathConst::CONFIG, "prefabs/config/"},
        TextCase{"PUZZLE", PathConst::PUZZLE, "prefabs/puzzle/"}, TextCase{"Lit", ShaderConst::Lit, "Sprites/Lit"},
        TextCase{"UI_GREY", ShaderConst::UI_GREY, "Custom/UIGrey"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(ConstTest, PrefixesAndNamesJoinIntoPaths) {
  // Nothing is put between the parts, so the slash has to be part of the constants. A prefix that
  // lost it would still compile and give a wrong path.
  EXPECT_EQ(PathConst::EFFECT + EffectConst::EXPLODE_1, "assets/effect/efc_explode_1");
  // The constant ends in an underscore and takes a number: "sound_shit_" and 3 give
  // "sound_shit_3".
  EXPECT_EQ(AudioConst::SHIT + std::to_string(3), "sound_shit_3");
}

// A depth constant with its expected IEEE 754 bit pattern. For example 0xC0A00000 has the sign bit
// set, an exponent field of 129, which means 2 to the power 2, and a fraction of 1.25, so it is
// -5.
struct FloatCase {
  const char* name;
  float value;
  uint32_t bits;
};

class DepthConstantTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(DepthConstantTest, IsTheSinglePrecisionValue) {
  // Comparing the bits demands the exact float: a value one step away in the last place fails, and
  // so would a zero of the other sign. bit_cast needs both types to have the same size, here 4
  // bytes.
  EXPECT_EQ(std::bit_cast<uint32_t>(GetParam().value), GetParam().bits);
}

// The patterns show how the gaps relate. ITEM_GAP is 0x3A83126F, the float nearest 0.001, and
// ITEM_FRONT_GAP is 0x3A03126F, one exponent step lower and so exactly half, 0.0005. A change to
// one of them breaks that ratio unless the other follows.
INSTANTIATE_TEST_SUITE_P(Cases, DepthConstantTest,
                         ::testing::Values(FloatCase{"ITEM_GAP", ZAxisConst::ITEM_GAP, 0x3A83126Fu},
                                           FloatCase{"ITEM_INSIDE_GAP", ZAxisConst::ITEM_INSIDE_GAP, 0x3727C5ACu},
                                           FloatCase{"ITEM_INSIDE_EFC", ZAxisConst::ITEM_INSIDE_EFC, 0x39D1B717u},
                                           FloatCase{"ITEM_FRONT_GAP", ZAxisConst::ITEM_FRONT_GAP, 0x3A03126Fu},
                                           FloatCase{"ITEM_BACK_GAP", ZAxisConst::ITEM_BACK_GAP, 0x3A03126Fu},
                                           FloatCase{"ITEM_WATER_GAP", ZAxisConst::ITEM_WATER_GAP, 0x3A378034u},
                                           FloatCase{"DRAG_ITEM_GAP", ZAxisConst::DRAG_ITEM_GAP, 0x3A83126Fu},
                                           FloatCase{"DRAG_ITEM", ZAxisConst::DRAG_ITEM, 0xC0A00000u},
                                           FloatCase{"STORAGE_BOX_Z", ZAxisConst::STORAGE_BOX_Z, 0xBF800000u},
                                           FloatCase{"DIST_LAYER_Z", ZAxisConst::DIST_LAYER_Z, 0x40C00000u}),
                         [](const ::testing::TestParamInfo<FloatCase>& info) { return std::string(info.param.name); });

TEST(ConstTest, DepthGapsAreFloatsNotDoubles) {
  // Checked by the compiler, so changing the constant to double stops the build instead of failing
  // a test. The const belongs to the type that decltype gives for the constant.
  static_assert(std::is_same_v<decltype(ZAxisConst::ITEM_INSIDE_GAP), const float>);
  // 0.00001 in single precision is not the double 0.00001: sums of gaps must stay in float.
  EXPECT_NE(static_cast<double>(ZAxisConst::ITEM_INSIDE_GAP), 0.00001);
}

// A whole-number constant and its expected value. Unlike the text case it copies the number, so it
// has no lifetime to watch.
struct IntCase {
  const char* name;
  int32_t value;
  int32_t expected;
};

// Shared by all the integer tables, which is why the case names carry the table as a prefix.
class IntConstantTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntConstantTest, HasItsValue) { EXPECT_EQ(GetParam().value, GetParam().expected); }

// Names must be unique in the suite, and short ones such as ITEM or UI could easily occur in more
// than one table, so each has a prefix like Layer_ or Script_. Equal numbers in different tables
// are unrelated: LayerConst::ITEM and GameConst::LAYER_STORAGE_BOX are both 9. The place types are
// not one bit each, as TOPS is 3 and TEST_TUBE is 17, so testing them with a bit mask would mix
// them up.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntConstantTest,
    ::testing::Values(
        IntCase{"Layer_ITEM", LayerConst::ITEM, 9}, IntCase{"Layer_UI", LayerConst::UI, 5},
        IntCase{"Layer_ITEM_CHECK_AREA", LayerConst::ITEM_CHECK_AREA, 15},
        IntCase{"Layer_CAMERA_CULL", LayerConst::CAMERA_CULL, 16}, IntCase{"Place_NULL", PlaceTypeConst::NULL_, 0},
        IntCase{"Place_TOPS", PlaceTypeConst::TOPS, 3}, IntCase{"Place_TEST_TUBE", PlaceTypeConst::TEST_TUBE, 17},
        IntCase{"Place_CHARACTER", PlaceTypeConst::CHARACTER, 1024}, IntCase{"Place_ALL", PlaceTypeConst::ALL, 6666},
        IntCase{"ItemType_PET_HEAD_ITEM", ItemTypeConst::PET_HEAD_ITEM, 7},
        IntCase{"ItemType_TEST_TUBE_PLATFORM", ItemTypeConst::TEST_TUBE_PLATFORM, 115},
        IntCase{"Game_LAYER_STORAGE_BOX", GameConst::LAYER_STORAGE_BOX, 9},
        IntCase{"Game_LAYER_CABLE_CAR", GameConst::LAYER_CABLE_CAR, 11},
        IntCase{"Game_LIE_LEFT_PLACE", GameConst::LIE_LEFT_PLACE, 4},
        IntCase{"Game_MAP_CABLE_CAR", GameConst::MAP_CABLE_CAR, 103},
        // Script types, with their spellings as the configuration tables use them.
        IntCase{"Script_DEAULT", ItemScriptTypeConst::DEAULT, 0}, IntCase{"Script_SUN", ItemScriptTypeConst::SUN, 5},
        IntCase{"Script_CAR_SPARY", ItemScriptTypeConst::CAR_SPARY, 26},
        IntCase{"Script_CREATE_ITEM_BOX", ItemScriptTypeConst::CREATE_ITEM_BOX, 38},
        IntCase{"Script_WATER", ItemScriptTypeConst::WATER, 40},
        IntCase{"Script_DEFIBRILLATORITEM", ItemScriptTypeConst::DEFIBRILLATORITEM, 94},
        IntCase{"Script_THERMOOMETER", ItemScriptTypeConst::THERMOOMETER, 120},
        IntCase{"Script_SPRINKER", ItemScriptTypeConst::SPRINKER, 148},
        IntCase{"Script_RIDE", ItemScriptTypeConst::RIDE, 157},
        IntCase{"Script_INFUSION_SUPPORT", ItemScriptTypeConst::INFUSION_SUPPORT, 159},
        IntCase{"Script_ELETRIC_BRAKE", ItemScriptTypeConst::ELETRIC_BRAKE, 174},
        IntCase{"Script_BREATHING_MASK", ItemScriptTypeConst::BREATHING_MASK, 176},
        IntCase{"Script_TELESCOPE", ItemScriptTypeConst::TELESCOPE, 178},
        IntCase{"Script_FLODING_CHAIR", ItemScriptTypeConst::FLODING_CHAIR, 183},
        IntCase{"Script_FACE_LIFT_MACHINE_B", ItemScriptTypeConst::FACE_LIFT_MACHINE_B, 268},
        IntCase{"Script_CLICK_ROTATE_B", ItemScriptTypeConst::CLICK_ROTATE_B, 294},
        IntCase{"Script_LAMP_D", ItemScriptTypeConst::LAMP_D, 313}),
    [](const ::testing::TestParamInfo<IntCase>& info) { return std::string(info.param.name); });

TEST(ConstTest, TheClothingListsAreEmpty) {
  // Goes through pointers, so the lists are not copied; the four must have the same type for the
  // braces to deduce one.
  for (const auto* list : {&GameConst::NULL_PANTS_SHOES_TOPS, &GameConst::NULL_PANTS_TOPS,
                           &GameConst::NULL_SHOES_PANTS, &GameConst::HIDE_RIGHT_LEG_PANTS}) {
    // A lookup of 0 must find nothing, so 0 does not count as a member of these lists.
    EXPECT_TRUE(std::find(list->begin(), list->end(), 0) == list->end());
    // Stricter than the lookup above: a list holding only 5 would pass that one and fail here.
    EXPECT_TRUE(list->empty());
  }
}

}  // namespace
