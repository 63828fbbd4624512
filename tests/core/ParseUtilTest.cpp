// The big-endian encodings of the configuration tables and the one-byte scramble.
#include "core/ParseUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ConfigScramble.h"

namespace {

using core::MemoryStream;
using core::ParseUtil;
using Bytes = std::vector<uint8_t>;

// One value with its exact encoding. Writing and reading are checked separately against `bytes`,
// so a writer and a reader that share the same mistake, such as a swapped byte order, cannot hide
// it from the test.
struct EncodingCase {
  const char* name;
  std::function<void(MemoryStream&)> write;
  Bytes bytes;
  // Reads the value back from `bytes` and checks it.
  std::function<void(MemoryStream&)> readBack;
};

class ParseUtilEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ParseUtilEncodingTest, WritesTheBytesAndReadsTheValueBack) {
  const EncodingCase& c = GetParam();
  MemoryStream out;
  c.write(out);
  // Stops here on a failed write, because the byte comparison would only add noise to the stream's
  // own error.
  ASSERT_TRUE(out.Ok()) << out.Error();
  EXPECT_EQ(out.GetBuffer(), c.bytes);

  // Reads from the expected bytes and not from what was just written, which keeps the two halves
  // of the test independent.
  MemoryStream in(c.bytes);
  c.readBack(in);
  EXPECT_TRUE(in.Ok()) << in.Error();
  // The reader must take exactly the bytes of the value. One that stopped early or read too far
  // would shift every field that follows it in a table.
  EXPECT_TRUE(in.AtEnd()) << "read " << in.Position() << " of " << in.Length();
}

// 2048 bytes is the longest string accepted; the tests further down show 2049 refused by the
// reader and by the writer.
const std::string kLongest(2048, 'x');
// The length prefix 0x0800 is 8 * 256 = 2048 with the high byte first, followed by that many bytes
// of text.
Bytes LongestBytes() {
  Bytes b = {0x08, 0x00};
  b.insert(b.end(), 2048, 'x');
  return b;
}

// The high byte comes first: 258 is 1 * 256 + 2, hence 00 00 01 02. Negative numbers are two's
// complement, so -2 ends in FE, and written as 16 bits it reads back unsigned as 65536 - 2 =
// 65534. Floats use the IEEE 754 single layout: -2.5 is -1.25 * 2, which gives C0 20 00 00. The
// function at the end names each test after its case, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ParseUtilEncodingTest,
    ::testing::Values(
        EncodingCase{"Int32_258", [](MemoryStream& s) { ParseUtil::WriteInt32(s, 258); }, {0x00, 0x00, 0x01, 0x02},
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadInt32(s), 258); }},
        EncodingCase{"Int32_negative", [](MemoryStream& s) { ParseUtil::WriteInt32(s, -2); }, {0xFF, 0xFF, 0xFF, 0xFE},
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadInt32(s), -2); }},
        EncodingCase{"Float32_one", [](MemoryStream& s) { ParseUtil::WriteFloat32(s, 1.0f); }, {0x3F, 0x80, 0x00, 0x00},
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadFloat32(s), 1.0f); }},
        EncodingCase{"Float32_fraction", [](MemoryStream& s) { ParseUtil::WriteFloat32(s, -2.5f); },
                     {0xC0, 0x20, 0x00, 0x00}, [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadFloat32(s), -2.5f); }},
        EncodingCase{"Float32_single_precision", [](MemoryStream& s) { ParseUtil::WriteFloat32(s, 63.2192f); },
                     {0x42, 0x7C, 0xE0, 0x76}, [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadFloat32(s), 63.2192f); }},
        EncodingCase{"UInt16_max", [](MemoryStream& s) { ParseUtil::WriteUInt16(s, uint16_t{65535}); }, {0xFF, 0xFF},
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadUInt16(s), 65535); }},
        EncodingCase{"UInt16_signed_variant", [](MemoryStream& s) { ParseUtil::WriteUInt16(s, int16_t{-2}); },
                     {0xFF, 0xFE}, [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadUInt16(s), 65534); }},
        EncodingCase{"Int16_negative", [](MemoryStream& s) { ParseUtil::WriteInt16(s, -1); }, {0xFF, 0xFF},
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadInt16(s), -1); }},
        EncodingCase{"Long", [](MemoryStream& s) { ParseUtil::WriteLong(s, 0x0102030405060708LL); },
                     {1, 2, 3, 4, 5, 6, 7, 8},
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadLong(s), 0x0102030405060708LL); }},
        EncodingCase{"Long_negative", [](MemoryStream& s) { ParseUtil::WriteLong(s, -1); }, Bytes(8, 0xFF),
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadLong(s), -1); }},
        EncodingCase{"Bools",
                     [](MemoryStream& s) {
                       // Two bools in one stream show that each takes a whole byte and is not
                       // packed with its neighbour.
                       ParseUtil::WriteBool(s, true);
                       ParseUtil::WriteBool(s, false);
                     },
                     {0x01, 0x00},
                     [](MemoryStream& s) {
                       // Values carry no type or name in the stream, so they have to be read in
                       // the order in which they were written.
                       EXPECT_TRUE(ParseUtil::ReadBool(s));
                       EXPECT_FALSE(ParseUtil::ReadBool(s));
                     }},
        EncodingCase{"Byte", [](MemoryStream& s) { ParseUtil::WriteByte(s, 200); }, {200},
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadByte(s), 200); }},
        EncodingCase{"String_empty", [](MemoryStream& s) { ParseUtil::WriteString(s, ""); }, {0x00, 0x00},
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadString(s), ""); }},
        EncodingCase{"String_ascii", [](MemoryStream& s) { ParseUtil::WriteString(s, "ab"); }, {0x00, 0x02, 'a', 'b'},
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadString(s), "ab"); }},
        // The length counts UTF-8 bytes, not characters.
        EncodingCase{"String_utf8", [](MemoryStream& s) { ParseUtil::WriteString(s, "苹果"); },
                     {0x00, 0x06, 0xE8, 0x8B, 0xB9, 0xE6, 0x9E, 0x9C},
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadString(s), "苹果"); }},
        EncodingCase{"String_longest", [](MemoryStream& s) { ParseUtil::WriteString(s, kLongest); }, LongestBytes(),
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadString(s), kLongest); }},
        EncodingCase{"Int32Array_absent",
                     [](MemoryStream& s) { ParseUtil::WriteArray(s, std::optional<std::vector<int32_t>>()); },
                     {0x00, 0x00}, [](MemoryStream& s) { EXPECT_FALSE(ParseUtil::ReadInt32Array(s).has_value()); }},
        // An empty array is written like an absent one, and reads back absent.
        EncodingCase{"Int32Array_empty",
                     [](MemoryStream& s) {
                       ParseUtil::WriteArray(s, std::optional<std::vector<int32_t>>(std::vector<int32_t>{}));
                     },
                     {0x00, 0x00}, [](MemoryStream& s) { EXPECT_FALSE(ParseUtil::ReadInt32Array(s).has_value()); }},
        EncodingCase{"Int32Array",
                     [](MemoryStream& s) {
                       // A two-byte count comes first and then four bytes for each element: 2 + 2
                       // * 4 = 10 bytes, with -1 as four times FF.
                       ParseUtil::WriteArray(s, std::optional<std::vector<int32_t>>(std::vector<int32_t>{1, -1}));
                     },
                     {0x00, 0x02, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF},
                     [](MemoryStream& s) {
                       EXPECT_EQ(ParseUtil::ReadInt32Array(s), (std::optional<std::vector<int32_t>>(std::vector<int32_t>{1, -1})));
                     }},
        EncodingCase{"Float32Array",
                     [](MemoryStream& s) {
                       // The count is followed by the same four bytes that a single 1.0 has, so
                       // elements are encoded just like lone values.
                       ParseUtil::WriteArray(s, std::optional<std::vector<float>>(std::vector<float>{1.0f}));
                     },
                     {0x00, 0x01, 0x3F, 0x80, 0, 0},
                     [](MemoryStream& s) {
                       EXPECT_EQ(ParseUtil::ReadFloat32Array(s), (std::optional<std::vector<float>>(std::vector<float>{1.0f})));
                     }},
        EncodingCase{"ByteArray",
                     [](MemoryStream& s) {
                       // Bytes follow the count directly, without padding, so two elements take
                       // four bytes in all.
                       ParseUtil::WriteArray(s, std::optional<std::vector<uint8_t>>(std::vector<uint8_t>{7, 9}));
                     },
                     {0x00, 0x02, 7, 9},
                     [](MemoryStream& s) {
                       EXPECT_EQ(ParseUtil::ReadByteArray(s), (std::optional<std::vector<uint8_t>>(std::vector<uint8_t>{7, 9})));
                     }},
        EncodingCase{"StringArray",
                     [](MemoryStream& s) {
                       // Each string brings its own length after the shared count: 00 01 'a' for
                       // the first and 00 00 for the empty one. An empty element therefore
                       // survives the round trip, although an empty array does not.
                       ParseUtil::WriteArray(s, std::optional<std::vector<std::string>>(std::vector<std::string>{"a", ""}));
                     },
                     {0x00, 0x02, 0x00, 0x01, 'a', 0x00, 0x00},
                     [](MemoryStream& s) {
                       EXPECT_EQ(ParseUtil::ReadStringArray(s), (std::optional<std::vector<std::string>>(std::vector<std::string>{"a", ""})));
                     }},
        EncodingCase{"StringArray_absent",
                     [](MemoryStream& s) { ParseUtil::WriteArray(s, std::optional<std::vector<std::string>>()); },
                     {0x00, 0x00}, [](MemoryStream& s) { EXPECT_FALSE(ParseUtil::ReadStringArray(s).has_value()); }},
        // Lists use the array bytes but always read back as a list.
        EncodingCase{"Int32List_empty", [](MemoryStream& s) { ParseUtil::WriteList(s, std::vector<int32_t>{}); },
                     {0x00, 0x00},
                     [](MemoryStream& s) {
                       // The result is a plain vector and not an optional, so callers of the list
                       // form need no check for an absent value.
                       std::vector<int32_t> list = ParseUtil::ReadInt32List(s);
                       EXPECT_TRUE(list.empty());
                     }},
        EncodingCase{"StringList", [](MemoryStream& s) { ParseUtil::WriteList(s, std::vector<std::string>{"hi"}); },
                     {0x00, 0x01, 0x00, 0x02, 'h', 'i'},
                     [](MemoryStream& s) { EXPECT_EQ(ParseUtil::ReadStringList(s), std::vector<std::string>{"hi"}); }}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

// Bytes that the given read must refuse, with a fragment of the message, so that a case cannot
// pass by failing for another reason.
struct BadReadCase {
  const char* name;
  Bytes bytes;
  std::function<void(MemoryStream&)> read;
  const char* reason;  // part of the stream's error
};

class ParseUtilBadReadTest : public ::testing::TestWithParam<BadReadCase> {};

TEST_P(ParseUtilBadReadTest, FailsTheStreamWithTheReason) {
  const BadReadCase& c = GetParam();
  MemoryStream in(c.bytes);
  // The first read fails the stream without throwing; callers learn of it by asking Ok().
  c.read(in);
  EXPECT_FALSE(in.Ok());
  EXPECT_NE(in.Error().find(c.reason), std::string::npos) << in.Error();
  // A failed stream keeps its first reason and reads defaults from then on.
  std::string first = in.Error();
  // These reads return 0 and "" even where unread bytes remain, as after the refused length in
  // String_negative_length. A table loader can thus run to its end and check the stream once.
  EXPECT_EQ(ParseUtil::ReadInt32(in), 0);
  EXPECT_EQ(ParseUtil::ReadString(in), "");
  // The later reads would have had errors of their own; keeping the first one points to the place
  // where the data went wrong.
  EXPECT_EQ(in.Error(), first);
}

// String lengths are signed 16-bit values: FF FF is -1, 80 00 is -32768, and 08 01 is 2049, one
// above the limit. Array counts are compared with the data left before the elements are read:
// three ints need 12 bytes where 8 remain, so the error is "does not fit" and not the "past the
// end" that reading them one by one would give.
INSTANTIATE_TEST_SUITE_P(
    BadInput, ParseUtilBadReadTest,
    ::testing::Values(
        BadReadCase{"Int32_truncated", {0, 0, 1}, [](MemoryStream& s) { (void)ParseUtil::ReadInt32(s); }, "past the end"},
        BadReadCase{"Float32_empty", {}, [](MemoryStream& s) { (void)ParseUtil::ReadFloat32(s); }, "past the end"},
        BadReadCase{"String_negative_length", {0xFF, 0xFF, 'a'}, [](MemoryStream& s) { (void)ParseUtil::ReadString(s); },
                    "string length -1"},
        BadReadCase{"String_too_long", {0x08, 0x01, 'a'}, [](MemoryStream& s) { (void)ParseUtil::ReadString(s); },
                    "string length 2049"},
        BadReadCase{"String_truncated", {0x00, 0x05, 'a', 'b'}, [](MemoryStream& s) { (void)ParseUtil::ReadString(s); },
                    "past the end"},
        BadReadCase{"String_no_length", {0x00}, [](MemoryStream& s) { (void)ParseUtil::ReadString(s); }, "past the end"},
        BadReadCase{"Int32Array_count_beyond_data", {0x00, 0x03, 0, 0, 0, 1, 0, 0, 0, 2},
                    [](MemoryStream& s) { (void)ParseUtil::ReadInt32Array(s); }, "does not fit"},
        BadReadCase{"StringArray_huge_count", {0xFF, 0xFF, 0x00, 0x00},
                    [](MemoryStream& s) { (void)ParseUtil::ReadStringArray(s); }, "does not fit"},
        BadReadCase{"StringList_bad_element", {0x00, 0x01, 0x80, 0x00},
                    [](MemoryStream& s) { (void)ParseUtil::ReadStringList(s); }, "string length -32768"}),
    [](const ::testing::TestParamInfo<BadReadCase>& info) { return std::string(info.param.name); });

// The 255 returned at the end is also a valid byte, so the value alone cannot show the end of the
// data; only Ok() tells the two apart.
TEST(ParseUtilTest, ReadByteAtTheEndGives255AndMarksTheStream) {
  MemoryStream in(Bytes{7});
  EXPECT_EQ(ParseUtil::ReadByte(in), 7);
  EXPECT_TRUE(in.Ok());
  EXPECT_EQ(ParseUtil::ReadByte(in), 255);
  EXPECT_FALSE(in.Ok());
  // So a bool read at the end is false.
  EXPECT_FALSE(ParseUtil::ReadBool(in));
}

// Values other than 1 read as false but are no error, so the stream stays usable after 2 and 255.
// A reader that took any non-zero byte as true would fail on the second one.
TEST(ParseUtilTest, ABoolIsTrueOnlyForOne) {
  MemoryStream in(Bytes{1, 2, 0xFF, 0});
  EXPECT_TRUE(ParseUtil::ReadBool(in));
  EXPECT_FALSE(ParseUtil::ReadBool(in));
  EXPECT_FALSE(ParseUtil::ReadBool(in));
  EXPECT_FALSE(ParseUtil::ReadBool(in));
  EXPECT_TRUE(in.Ok());
}

TEST(ParseUtilTest, WritingWhatCannotBeReadBackFailsTheStream) {
  MemoryStream tooLong;
  // One byte over the limit that ReadString accepts.
  ParseUtil::WriteString(tooLong, std::string(2049, 'x'));
  EXPECT_FALSE(tooLong.Ok());
  // The length is checked before anything is written, so a refused string leaves not even its
  // two-byte prefix behind.
  EXPECT_EQ(tooLong.Length(), 0u);

  MemoryStream tooMany;
  // 65536 is the first count that does not fit in 16 bits; cut down to them it would become 0, and
  // the elements would be taken for the fields that follow.
  ParseUtil::WriteList(tooMany, std::vector<int32_t>(65536, 1));
  EXPECT_FALSE(tooMany.Ok());
  EXPECT_EQ(tooMany.Length(), 0u);
}

// The scramble is an exclusive or, so the same call applies and removes it: (b ^ v) ^ v is b
// again. The sample table is a row count of 6 in four bytes, followed by two bytes of content.
TEST(ConfigScrambleTest, FlipsOnlyTheScrambledByteAndUndoesItself) {
  // Keeps the scrambled byte inside the leading row count, so even a table without rows is long
  // enough to be scrambled. A position of 4 or more would break that.
  static_assert(core::ConfigScramble::POSITION < 4, "every table holds its 4-byte row count");
  Bytes table = {0x00, 0x00, 0x00, 0x06, 0xAA, 0xBB};
  // Apply changes its argument in place, so the comparison needs an untouched copy.
  Bytes scrambled = table;
  ASSERT_TRUE(core::ConfigScramble::Apply(scrambled));
  // Walks the whole table, so a change that spills over into another byte is reported with its
  // index.
  for (size_t i = 0; i < table.size(); ++i) {
    if (i == core::ConfigScramble::POSITION) {
      EXPECT_EQ(scrambled[i], table[i] ^ core::ConfigScramble::VALUE);
    } else {
      EXPECT_EQ(scrambled[i], table[i]) << "byte " << i;
    }
  }
  ASSERT_TRUE(core::ConfigScramble::Apply(scrambled));
  EXPECT_EQ(scrambled, table);
}

TEST(ConfigScrambleTest, ATableTooShortForTheScrambledByteIsLeftAlone) {
  // A table of exactly POSITION bytes ends one short of the scrambled byte, which is the closest
  // miss. Size 1 must also be too short, so these tests hold only while POSITION is at least 1.
  for (size_t size : std::vector<size_t>{0, 1, core::ConfigScramble::POSITION}) {
    Bytes table(size, 0x11);
    EXPECT_FALSE(core::ConfigScramble::Apply(table)) << size;
    // A refusal must leave the bytes as they were; the return value is all that tells the caller
    // that nothing was done.
    EXPECT_EQ(table, Bytes(size, 0x11));
  }
}

}  // namespace
