/*
 * Exercises the static functions of Utility: byte conversion, text formatting, paths, JSON, XOR
 * and time units. Most tests run a table of cases through one function, with the failing input
 * named in the trace or message. Refusals take several forms, namely a logged message with the
 * data left alone, a thrown exception, or an empty result, and the tests pin down which one
 * applies. The screen DPI and the JSON helper are static state, so the tests that depend on them
 * also depend on what was set before.
 */
#include <filesystem>
#include <fstream>

#include "platform/utility/TalvexHelper.h"
#include "platform/utility/Utility.h"
#include "tests/platform/PlatformTest.h"

namespace {

using platform::FormatArg;
using platform::FormatException;
using platform::GameFrameworkException;
using platform::Utility;
using platformtest::PlatformTest;
using Bytes = std::vector<uint8_t>;

class UtilityTest : public PlatformTest {};

// ---- Converter ----

TEST_F(UtilityTest, IntegersAreWrittenLittleEndian) {
  // The byte lists below hold only on a little-endian machine, so the test stops here on any
  // other.
  ASSERT_TRUE(Utility::Converter::IsLittleEndian());
  EXPECT_EQ(Utility::Converter::GetBytes(int32_t{1}), (Bytes{0x01, 0x00, 0x00, 0x00}));
  EXPECT_EQ(Utility::Converter::GetBytes(uint16_t{0x1234}), (Bytes{0x34, 0x12}));
  EXPECT_EQ(Utility::Converter::GetBytes(true), (Bytes{0x01}));
  // In two's complement -2 is all ones except the lowest bit, so FE comes first and FF fills the
  // other seven bytes.
  EXPECT_EQ(Utility::Converter::GetBytes(int64_t{-2}),
            (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(UtilityTest, ReadersGiveBackWhatWritersWrote) {
  Bytes buffer(16, 0);
  // Offset 3 is not a multiple of four, so this also covers unaligned writing and reading.
  Utility::Converter::GetBytes(-123456789, &buffer, 3);
  EXPECT_EQ(Utility::Converter::GetInt32(buffer, 3), -123456789);
  Utility::Converter::GetBytes(3.25f, &buffer, 8);
  EXPECT_EQ(Utility::Converter::GetSingle(buffer, 8), 3.25f);
  Utility::Converter::GetBytes(0.1, &buffer, 8);
  EXPECT_EQ(Utility::Converter::GetDouble(buffer, 8), 0.1);
  Utility::Converter::GetBytes(uint64_t{0xFEDCBA9876543210ull}, &buffer, 0);
  EXPECT_EQ(Utility::Converter::GetUInt64(buffer, 0), 0xFEDCBA9876543210ull);
  // Two bytes at 14 end exactly at the buffer's length of 16, the last place they fit.
  Utility::Converter::GetBytes(char16_t{0x4E2D}, &buffer, 14);
  EXPECT_EQ(Utility::Converter::GetChar(buffer, 14), char16_t{0x4E2D});
  // Any non-zero byte reads as true.
  EXPECT_TRUE(Utility::Converter::GetBoolean(Bytes{0x07}));
}

TEST_F(UtilityTest, WritesThatDoNotFitAreRefusedAndLeaveTheBuffer) {
  struct Case {
    int32_t startIndex;
    bool nullBuffer;
    const char* message;
  };
  // The value takes four bytes and the buffer has eight, so the highest valid start is 4. Start 6
  // would end at 10, -1 lies before the buffer and 9 beyond it. The null case uses index 0 so that
  // only the buffer is at fault.
  const Case cases[] = {
      {6, false, "Start index is invalid."},
      {-1, false, "Start index is invalid."},
      {9, false, "Start index is invalid."},
      {0, true, "Buffer is invalid."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startIndex);
    // Three cases expect the same message; without clearing, an earlier one would satisfy a later
    // check.
    ClearLog();
    Bytes buffer{1, 2, 3, 4, 5, 6, 7, 8};
    Utility::Converter::GetBytes(int32_t{-1}, c.nullBuffer ? nullptr : &buffer, c.startIndex);
    EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(LoggedExact(c.message));
  }
  Bytes buffer{1, 2, 3, 4, 5, 6, 7, 8};
  Utility::Converter::GetBytes(int32_t{-1}, &buffer, 4);  // the last place that fits
  EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF}));
}

// Unlike the writers, which log and return, the readers throw std::out_of_range. A null pointer
// given to GetString is the exception: it logs and yields an empty string.
TEST_F(UtilityTest, ReadsPastTheEndAreRefused) {
  const Bytes buffer{1, 2, 3, 4, 5, 6, 7, 8};
  // Four bytes from 5 end at 9, one past the eight available. The eight bytes from 1 and the three
  // characters from 6 also end at 9.
  EXPECT_THROW(Utility::Converter::GetInt32(buffer, 5), std::out_of_range);
  EXPECT_THROW(Utility::Converter::GetInt64(buffer, 1), std::out_of_range);
  EXPECT_THROW(Utility::Converter::GetInt16(buffer, -1), std::out_of_range);
  EXPECT_THROW(Utility::Converter::GetString(&buffer, 6, 3), std::out_of_range);
  EXPECT_EQ(Utility::Converter::GetString(nullptr), "");
  EXPECT_TRUE(LoggedExact("Value is invalid."));
}

TEST_F(UtilityTest, ScreenUnitsNeedTheDpi) {
  // The DPI is shared by the whole process, so it is set to zero here to make sure it counts as
  // unset.
  Utility::Converter::SetScreenDpi(0.0f);
  Utility::Converter::GetPixelsFromInches(1.0f);
  EXPECT_TRUE(LoggedExact("You must set screen DPI first."));
  Utility::Converter::SetScreenDpi(96.0f);
  // Two inches at 96 pixels each give 192 pixels; 96 pixels are one inch, or 2.54 cm.
  EXPECT_FLOAT_EQ(Utility::Converter::GetPixelsFromInches(2.0f), 192.0f);
  EXPECT_FLOAT_EQ(Utility::Converter::GetCentimetersFromPixels(96.0f), 2.54f);
  // Leaves the DPI unset again for the tests that follow.
  Utility::Converter::SetScreenDpi(0.0f);
}

// ---- Text ----

TEST_F(UtilityTest, FormatFillsPlaceholders) {
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
  };
  // The bar after a placeholder makes padding visible. A positive width pads on the left and a
  // negative one on the right, so {0,5} turns ab into three spaces and ab. D3 counts digits
  // without the sign, so -7 becomes -007. Doubled braces give one literal brace, which is how
  // {{{0}}} with 5 becomes {5}. Width counts characters, not UTF-8 bytes: the two Chinese
  // characters take six bytes, yet a width of 3 adds one space.
  const Case cases[] = {
      {"a{0}b", {"x"}, "axb"},
      {"{1}{0}{1}", {1, 2}, "212"},
      {"{{{0}}}", {5}, "{5}"},
      {"{0,5}|", {"ab"}, "   ab|"},
      {"{0,-4}|", {7}, "7   |"},
      {"{0:D3}", {7}, "007"},
      {"{0:D3}", {-7}, "-007"},
      {"{0:X2}", {255}, "FF"},
      {"{0:F2}", {1.5f}, "1.50"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0}", {1.0f}, "1"},
      {"{0}", {0.1f}, "0.1"},
      {"{0}", {-2.5}, "-2.5"},
      {"{0}", {1e20f}, "1E+20"},
      {"{0}", {true}, "True"},
      {"{0}|", {nullptr}, "|"},
      {"{0}", {std::string("中文")}, "中文"},
      {"{0,3}|", {std::string("中文")}, " 中文|"},
      {"no placeholders", {}, "no placeholders"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(Utility::Text::FormatArray(c.format, c.args), c.expected);
  }
  // The variadic form takes mixed argument types directly, where FormatArray needs a ready list.
  EXPECT_EQ(Utility::Text::Format("{0}-{1}-{2}", "a", 2, 3.5f), "a-2-3.5");
}

TEST_F(UtilityTest, FormatRefusesWhatItCannotFill) {
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
  };
  // The cases cover an index with no argument, braces left open or unmatched, an index that is not
  // a number, an unknown format letter, D applied to a fraction, and a comma without a width.
  const Case cases[] = {
      {"{1}", {1}}, {"{0}{1}", {1}}, {"{", {1}},     {"}", {1}},       {"{a}", {1}},
      {"{0", {1}},  {"{0:Q}", {1}},  {"{0:D}", {1.5}}, {"{0,}", {1}}, {"{0}", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_THROW(Utility::Text::FormatArray(c.format, c.args), FormatException);
  }
}

// ---- Path ----

TEST_F(UtilityTest, RemotePaths) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // A plain path gets its backslashes turned and the file scheme put in front, always with three
  // slashes in total, even if it began with one. Paths that already carry a scheme come back
  // unchanged, including the nested jar form.
  const Case cases[] = {
      {"C:\\Games\\data\\a.txt", "file:///C:/Games/data/a.txt"},
      {"/data/x", "file:///data/x"},
      {"rel\\x", "file:///rel/x"},
      {"http://host/x", "http://host/x"},
      {"jar:file:///a!/b", "jar:file:///a!/b"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utility::Path::GetRemotePath(c.path), c.expected) << c.path;
  EXPECT_EQ(Utility::Path::GetRegularPath(std::optional<std::string>()), std::nullopt);
  EXPECT_EQ(Utility::Path::GetRegularPath(std::string("a\\b\\c")), "a/b/c");
}

TEST_F(UtilityTest, RemoveEmptyDirectoryRemovesOnlyEmptyTrees) {
  namespace fs = std::filesystem;
  const fs::path root = dataDir / "tree";
  fs::create_directories(root / "a" / "b" / "c");
  fs::create_directories(root / "d");
  // True means the root itself was removed, which needs every folder below it to be empty as well.
  EXPECT_TRUE(Utility::Path::RemoveEmptyDirectory(root.string()));
  EXPECT_FALSE(fs::exists(root));

  // A file deep down keeps its branch and the root; the empty branch goes.
  fs::create_directories(root / "keep" / "deep");
  fs::create_directories(root / "empty" / "x");
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // next call.
  std::ofstream(root / "keep" / "deep" / "file.txt") << "x";
  // False does not mean nothing happened: the empty branch is gone even though the root stays.
  EXPECT_FALSE(Utility::Path::RemoveEmptyDirectory(root.string()));
  EXPECT_TRUE(fs::exists(root / "keep" / "deep" / "file.txt"));
  EXPECT_FALSE(fs::exists(root / "empty"));

  // A link to a folder is not followed: what it points at survives.
  const fs::path outside = dataDir / "outside";
  fs::create_directories(outside / "inner");
  const fs::path linkTree = dataDir / "linked";
  fs::create_directories(linkTree);
  fs::create_directory_symlink(outside, linkTree / "link");
  // The link counts as content, so the folder holding it is kept.
  EXPECT_FALSE(Utility::Path::RemoveEmptyDirectory(linkTree.string()));
  EXPECT_TRUE(fs::exists(outside / "inner"));

  EXPECT_FALSE(Utility::Path::RemoveEmptyDirectory((dataDir / "missing").string()));
  EXPECT_FALSE(Utility::Path::RemoveEmptyDirectory(""));
  EXPECT_TRUE(LoggedExact("Directory name is invalid."));
}

// ---- Json ----

struct Pet {
  std::string name;
  int32_t age = 0;
  float weight = 1.5f;
};
// Missing keys take their values from a default-constructed Pet. The default weight of 1.5 lets a
// test tell a kept default from a plain zero.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Pet, name, age, weight)

std::string ThrownMessage(const std::function<void()>& fn) {
  // Only the framework's exception is caught. Another type escapes and fails the test, which is
  // how the JSON tests prove that library errors are wrapped.
  try {
    fn();
  } catch (const GameFrameworkException& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

TEST_F(UtilityTest, JsonNeedsAHelper) {
  // Relies on no JSON helper being set when the test starts.
  EXPECT_EQ(ThrownMessage([] { Utility::Json::ToJson(Pet{}); }), "JSON helper is invalid.");
  EXPECT_EQ(ThrownMessage([] { Utility::Json::ToObject<Pet>(std::string("{}")); }), "JSON helper is invalid.");
}

TEST_F(UtilityTest, JsonMapsMembersByName) {
  Utility::Json::SetJsonHelper(std::make_shared<platform::TalvexHelper>());
  const std::string text = Utility::Json::ToJson(Pet{"Tom", 3, 2.0f});
  EXPECT_EQ(text, R"({"age":3,"name":"Tom","weight":2.0})");
  Pet back = Utility::Json::ToObject<Pet>(Utility::Json::ToJsonData(Pet{"Ann", 7, 0.5f}));
  EXPECT_EQ(back.name, "Ann");
  EXPECT_EQ(back.age, 7);
  // Members missing from the text keep their defaults.
  Pet partial = Utility::Json::ToObject<Pet>(std::string(R"({"name":"Bo"})"));
  EXPECT_EQ(partial.name, "Bo");
  EXPECT_EQ(partial.age, 0);
  EXPECT_EQ(partial.weight, 1.5f);
}

TEST_F(UtilityTest, JsonFailuresBecomeFrameworkExceptions) {
  Utility::Json::SetJsonHelper(std::make_shared<platform::TalvexHelper>());
  EXPECT_NE(ThrownMessage([] { Utility::Json::ToObject<Pet>(std::string("{not json")); }).find("Can not convert"),
            std::string::npos);
  // Valid JSON, but age holds text where the struct needs a number, so the failure comes from the
  // mapping and not the parser.
  EXPECT_NE(ThrownMessage([] { Utility::Json::ToObject<Pet>(std::string(R"({"age":"old"})")); })
                .find("Can not convert"),
            std::string::npos);
  // The bytes FF FE are not valid UTF-8, which the JSON library refuses to write out.
  EXPECT_NE(ThrownMessage([] { Utility::Json::ToJsonText(nlohmann::json(std::string("\xFF\xFE"))); })
                .find("Can not convert to JSON with exception"),
            std::string::npos);
  // Even well-formed text is refused when the type is known only at run time, and the message
  // names the overload. A null type is turned down with a message of its own.
  EXPECT_NE(ThrownMessage([] { Utility::Json::ToObject(&typeid(Pet), std::string("{}")); })
                .find("ToObject(Type objectType, string json)"),
            std::string::npos);
  EXPECT_EQ(ThrownMessage([] { Utility::Json::ToObject(nullptr, std::string("{}")); }), "Object type is invalid.");
}

// ---- Encryption ----

TEST_F(UtilityTest, QuickXorChangesTheFirst220BytesOnly) {
  // Eighty bytes lie beyond the 220 that may change, enough to show that the rest is untouched.
  Bytes bytes(300);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  const Bytes original = bytes;
  const Bytes code{0x10, 0x20, 0x40};
  Utility::Encryption::GetQuickSelfXorBytes(&bytes, &code);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The code repeats every three bytes, so byte 3 meets 0x10 again: 0x03 becomes 0x13.
    const uint8_t expected = i < 220 ? static_cast<uint8_t>(original[i] ^ code[i % 3]) : original[i];
    ASSERT_EQ(bytes[i], expected) << i;
  }
  EXPECT_EQ(bytes[3], original[3] ^ 0x10);
  // Applying the same code twice cancels out, so one function both hides and restores.
  Utility::Encryption::GetQuickSelfXorBytes(&bytes, &code);
  EXPECT_EQ(bytes, original);
}

TEST_F(UtilityTest, XorLengthAndBadCodes) {
  // FF flips every bit, so each byte that is processed is sure to differ and can be counted.
  const Bytes code{0xFF};
  struct Case {
    int32_t length;
    size_t changed;
  };
  // Length -1 means the whole input, and a length beyond the end is cut to it: 6 changes the same
  // five bytes as 5.
  const Case cases[] = {{-1, 5}, {0, 0}, {3, 3}, {5, 5}, {6, 5}};
  for (const Case& c : cases) {
    const Bytes source{1, 2, 3, 4, 5};
    std::optional<Bytes> out = Utility::Encryption::GetXorBytes(&source, &code, c.length);
    ASSERT_TRUE(out.has_value());
    size_t changed = 0;
    for (size_t i = 0; i < source.size(); ++i) changed += (*out)[i] != source[i] ? 1 : 0;
    EXPECT_EQ(changed, c.changed) << c.length;
    EXPECT_EQ(source, (Bytes{1, 2, 3, 4, 5}));
  }
  EXPECT_EQ(Utility::Encryption::GetXorBytes(nullptr, &code), std::nullopt);

  Bytes bytes{1, 2, 3};
  const Bytes empty;
  Utility::Encryption::GetSelfXorBytes(&bytes, nullptr);
  EXPECT_TRUE(LoggedExact("Code is invalid."));
  // A null code and an empty one are refused with different messages, and neither touches the
  // bytes.
  Utility::Encryption::GetSelfXorBytes(&bytes, &empty);
  EXPECT_TRUE(LoggedExact("Code length is invalid."));
  EXPECT_EQ(bytes, (Bytes{1, 2, 3}));
}

// ---- Timer ----

TEST_F(UtilityTest, MillisecondsToMinutesRoundTowardZero) {
  // Division drops the fraction toward zero, so -59999 gives 0 where rounding down would give -1.
  const std::pair<int64_t, int32_t> cases[] = {{59999, 0}, {60000, 1}, {-60000, -1}, {-59999, 0}, {5400000, 90}};
  for (const auto& [ms, minutes] : cases) EXPECT_EQ(Utility::Timer::MillisecondToMinute(ms), minutes) << ms;
  EXPECT_EQ(Utility::Timer::MinuteToSecond(90), 5400);
}

}  // namespace
