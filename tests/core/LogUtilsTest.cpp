// Colour markup helpers: hexadecimal forms of the named colours in single precision.
#include <algorithm>
#include <string>

#include "core/LogUtils.h"
#include "tests/core/CoreTest.h"

namespace {

using core::LogUtils;

// Checks colour to hexadecimal conversion both ways, the markup built on it and the choice of
// light colours. Writing cuts fractions off, so a colour written and read back can come out one
// step darker.
struct HexCase {
  const char* name;
  engine::Color color;
  const char* hex;
};

class ToHexStringTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(ToHexStringTest, TruncatesEachComponentTimes255) { EXPECT_EQ(LogUtils::ToHexString(GetParam().color), GetParam().hex); }

// Values out of range keep their low byte and are not clamped: 2.0 gives 510, or 1FE, so FE, and
// -1.0 gives -255, so 01. An alpha of 0.5 gives 127.5, cut to 7F.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToHexStringTest,
    ::testing::Values(
        // 235/255 in single precision times 255 is 234.99998, which truncates to EA.
        HexCase{"Yellow", LogUtils::Yellow(), "FFEA04FF"}, HexCase{"Gray", LogUtils::Gray(), "7F7F7FFF"},
        HexCase{"Tomato", LogUtils::Tomato(), "FF6347FF"}, HexCase{"Clear", LogUtils::Clear(), "00000000"},
        HexCase{"White", LogUtils::White(), "FFFFFFFF"}, HexCase{"Lime", LogUtils::Lime(), "01FF70FF"},
        HexCase{"OutOfRange", engine::Color(2.0f, -1.0f, 1e30f, 0.5f), "FE01007F"}),
    [](const ::testing::TestParamInfo<HexCase>& info) { return std::string(info.param.name); });

TEST(LogUtilsTest, FromHexStringReadsSixOrEightDigits) {
  auto opaque = LogUtils::FromHexString("FF6347");
  ASSERT_TRUE(opaque.has_value());
  // Six digits leave out the alpha, which is then taken as full.
  EXPECT_EQ(*opaque, LogUtils::Tomato());
  auto clear = LogUtils::FromHexString("00000000");
  ASSERT_TRUE(clear.has_value());
  EXPECT_EQ(*clear, LogUtils::Clear());
  // Lower case is accepted. EA reads as 234, one below the 235 that Yellow starts from.
  EXPECT_EQ(LogUtils::FromHexString("ffea04ff"), LogUtils::FromInt(255, 234, 4));
}

TEST(LogUtilsTest, AHexStringOfAnotherLengthOrWithOtherLettersIsRefusedWithALogLine) {
  // Lengths of 5, 0 and 7, then the right length with letters that are not hexadecimal digits.
  for (const char* bad : {"FF634", "", "FF63477", "GG0000"}) {
    coretest::LogCapture log;
    EXPECT_FALSE(LogUtils::FromHexString(bad).has_value()) << bad;
    ASSERT_EQ(log.lines.size(), 1u) << bad;
    EXPECT_EQ(log.lines[0].text, std::string("Invalid hexString : ") + bad);
  }
}

TEST(LogUtilsTest, MarkupWrapsTheTextForm) {
  EXPECT_EQ(LogUtils::SetColor("ok", LogUtils::Red()), "<color=#FF0000FF>ok</color>");
  EXPECT_EQ(LogUtils::SetSize(42, 20), "<size=20>42</size>");
}

TEST(LogUtilsTest, LogStyleWritesThePlainTextAndReturnsIt) {
  coretest::LogCapture log;
  EXPECT_EQ(LogUtils::LogStyle(std::string("hello"), LogUtils::Gold(), 30), "hello");
  ASSERT_EQ(log.lines.size(), 1u);
  // The log line is the bare text, without colour or size tags.
  EXPECT_EQ(log.lines[0].text, "hello");
}

TEST(LogUtilsTest, LightColorsAreThoseBrighterThanHalf) {
  const auto& all = LogUtils::GetColors();
  const auto& light = LogUtils::GetLightColors();
  ASSERT_EQ(all.size(), 24u);
  EXPECT_EQ(all.front(), LogUtils::Black());
  EXPECT_EQ(all.back(), LogUtils::OrangeRed());
  auto has = [&](const engine::Color& c) { return std::find(light.begin(), light.end(), c) != light.end(); };
  // The comparison is strict, so a colour at exactly one half is left out.
  EXPECT_FALSE(has(LogUtils::Gray()));  // exactly 0.5
  EXPECT_FALSE(has(LogUtils::Navy()));
  EXPECT_FALSE(has(LogUtils::Clear()));
  EXPECT_TRUE(has(LogUtils::Yellow()));
  // Blue alone, at about 0.545, is enough to count as light.
  EXPECT_TRUE(has(LogUtils::DarkSlateBlue()));  // 139/255 blue
  EXPECT_EQ(light.size(), 19u);
}

}  // namespace
