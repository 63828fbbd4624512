// The scene model's configuration tables: their byte layouts, round trips through the table
// writer and the scramble, damaged tables, the lookups and the map rows.
#include "scene/SceneModel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/ConfigScramble.h"
#include "tests/core/CoreTest.h"
#include "tests/scene/SceneTableSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;
using scene::BodyData;
using scene::ComposeData;
using scene::ItemData;
using scene::PantsData;
using scene::SceneModel;
using scene::ShoesData;
using scene::TopsData;
using scenetest::DistinctRow;
using scenetest::ExpectSameRow;
using scenetest::Parse;
using scenetest::TableBytes;

class SceneModelTest : public coretest::CoreStateTest {};

// ---- layouts and byte vectors ----

char Letter(scene::FieldEncoding e) {
  // There is no default case, so compilers that check enum switches can point out a newly added
  // encoding. A value outside the enum gives '?', a letter that appears in no expected signature,
  // so the comparison fails.
  switch (e) {
    case scene::FieldEncoding::Byte: return 'b';
    case scene::FieldEncoding::Bool: return 'B';
    case scene::FieldEncoding::Int32: return 'i';
    case scene::FieldEncoding::Float32: return 'f';
    case scene::FieldEncoding::String: return 'S';
    case scene::FieldEncoding::Int32Array: return 'A';
    case scene::FieldEncoding::StringArray: return 'Z';
    case scene::FieldEncoding::Colour: return 'C';
  }
  return '?';
}

// Turns a record's layout into one letter per field, in table order, so that a whole layout
// compares as one string. BodyData, for example, gives "SiSff". A field that is added, dropped,
// moved or re-encoded changes the string, except when two neighbours of the same encoding swap
// places; the name and member checks are there for that.
template <class R>
std::string Signature() {
  std::string s;
  for (const auto& f : R::Layout().fields) s += Letter(f.encoding);
  return s;
}

// Lets the expected signature be written in readable groups: the spaces go before the comparison,
// so "Sbb SS fi" becomes "SbbSSfi".
std::string Squeeze(std::string s) {
  std::erase(s, ' ');
  return s;
}

TEST_F(SceneModelTest, EveryTableStoresItsFieldsInTheDocumentedOrderAndEncodings) {
  // b byte, B bool, i int32, f float32, S string, A int32 array, Z string array, C colour.
  EXPECT_EQ(Signature<ItemData>(),
            Squeeze("Sbb SS fi BB bb iii A i bb BB ffi S Z S Z Z B ffi b i B ffi BBBB B ffi B ffi B ffi B "
                    "B ffi B iiiiiiiiiiii i AA B i CCC S Z i ZZ b i ZZ BBBB b ff BBBB b"));
  // Names are spot-checked at the first index, one in the middle and the last. Index 73 is the
  // first A of the "AA" pair, so a shift that leaves the letters alike still shows up there.
  EXPECT_EQ(ItemData::Layout().fields.size(), 101u);
  EXPECT_EQ(Signature<ComposeData>(), "SSS");
  EXPECT_EQ(Signature<TopsData>(), "iSffSffSffSffSffSff");
  EXPECT_EQ(Signature<PantsData>(), "iSffSffSffSffSffSff");
  EXPECT_EQ(Signature<ShoesData>(), "iSffSff");
  EXPECT_EQ(Signature<BodyData>(), "SiSff");
  EXPECT_STREQ(ItemData::Layout().fields[0].name, "id");
  EXPECT_STREQ(ItemData::Layout().fields[73].name, "parentAngleTyes");
  EXPECT_STREQ(ItemData::Layout().fields[100].name, "holdType");
}

// Each field names its own member, in declaration order (the record declares them in table
// order), so no two fields share a member and none is skipped.
template <class R>
void ExpectMembersInOrder() {
  // Offsets are measured on a real object, by applying each member pointer to it and subtracting
  // the object's start address. The variant holds pointers to members of different types, hence
  // the visit.
  R row{};
  const char* base = reinterpret_cast<const char*>(&row);
  // Starts below zero because the first member may sit at offset 0, and the check asks for
  // strictly greater. Equal offsets would mean two fields sharing one member.
  std::ptrdiff_t last = -1;
  std::set<std::string> names;
  for (const auto& f : R::Layout().fields) {
    std::ptrdiff_t offset = std::visit([&](auto m) { return reinterpret_cast<const char*>(&(row.*m)) - base; }, f.member);
    EXPECT_GT(offset, last) << R::Layout().file << " field " << f.name;
    last = offset;
    EXPECT_TRUE(names.insert(f.name).second) << "field name twice: " << f.name;
  }
}

TEST_F(SceneModelTest, FieldsMapToDistinctMembersInDeclarationOrder) {
  ExpectMembersInOrder<ItemData>();
  ExpectMembersInOrder<ComposeData>();
  ExpectMembersInOrder<TopsData>();
  ExpectMembersInOrder<PantsData>();
  ExpectMembersInOrder<ShoesData>();
  ExpectMembersInOrder<BodyData>();
}

// The minimum counts strings and arrays as empty. The 17 of them take 2 bytes each for a length or
// count, the 35 bytes and bools 1, the 46 int32 and float32 fields 4, and the 3 colours 3: 34 + 35
// + 184 + 9 = 262. A default row must come out at exactly this size. In front of the rows stands a
// 4-byte row count, high byte first.
TEST_F(SceneModelTest, AMinimalItemRowIs262Bytes) {
  EXPECT_EQ(scene::MinRowBytes(ItemData::Layout()), 262u);
  Bytes table = TableBytes(std::vector<ItemData>{ItemData{}});
  ASSERT_EQ(table.size(), 4u + 262u);
  EXPECT_EQ(Bytes(table.begin(), table.begin() + 4), (Bytes{0, 0, 0, 1}));
}

// Only a few fields are set, each to a value whose bytes are easy to recognise, so a field that
// moves shows up as a mismatch at a fixed position. The one-letter id makes the row 263 bytes long
// and moves everything behind it by one.
TEST_F(SceneModelTest, ItemFieldsSitAtTheirOffsets) {
  ItemData row;
  row.id = "a";
  row.scale = 1.0f;
  row.scriptType = 258;
  row.hairColor = engine::Color32(1, 2, 3, 99);
  row.holdType = 7;
  Bytes table = TableBytes(std::vector<ItemData>{row});
  ASSERT_EQ(table.size(), 4u + 263u);
  // id "a", type, layer, name "", model "", then scale and scriptType.
  EXPECT_EQ(Bytes(table.begin() + 4, table.begin() + 19),
            (Bytes{0x00, 0x01, 'a', 0, 0, 0x00, 0x00, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00, 0x00, 0x00}));
  // The low half of scriptType; the comparison above ended with its two zero high bytes. 258 is
  // 0x0102, so the two bytes differ and a swapped byte order would be seen.
  EXPECT_EQ(Bytes(table.begin() + 19, table.begin() + 21), (Bytes{0x01, 0x02}));
  // hairColor: three bytes after 214 bytes of fields (215 with the id's letter); no alpha.
  EXPECT_EQ(Bytes(table.begin() + 4 + 215, table.begin() + 4 + 221), (Bytes{1, 2, 3, 0, 0, 0}));
  // holdType is the last field and a single byte, so it is also the last byte of a one-row table.
  EXPECT_EQ(table.back(), 7);
}

// Spells out whole tables by hand, independently of the reader, because a round trip alone would
// also pass if writer and reader shared the same mistake. Values such as -2.5 (C0 20 00 00) and
// 258 (00 00 01 02) show sign and byte order; a string is a 2-byte length followed by its
// characters.
TEST_F(SceneModelTest, ShoesAndBodyRowsMatchHandBuiltBytes) {
  ShoesData shoes;
  shoes.id = 258;
  shoes.leftSprite = "l";
  shoes.leftX = 1.0f;
  shoes.leftY = -2.5f;
  shoes.rightY = 1.0f;
  EXPECT_EQ(TableBytes(std::vector<ShoesData>{shoes}),
            (Bytes{0, 0, 0, 1,  0, 0, 1, 2,  0, 1, 'l',  0x3F, 0x80, 0, 0,  0xC0, 0x20, 0, 0,  0, 0,
                   0, 0, 0, 0,  0x3F, 0x80, 0, 0}));

  BodyData body;
  body.id = "head1";
  body.typeId = 1;
  body.sprite = "h";
  body.spriteX = 0.5f;
  EXPECT_EQ(TableBytes(std::vector<BodyData>{body}),
            (Bytes{0, 0, 0, 1,  0, 5, 'h', 'e', 'a', 'd', '1',  0, 0, 0, 1,  0, 1, 'h',  0x3F, 0, 0, 0,  0, 0, 0, 0}));
}

// The member can hold 256 but its stored byte ends at 255. The writer must refuse the whole table
// instead of storing 256 as 0: it returns no bytes, and its error names the row, counted from 1,
// and the field.
TEST_F(SceneModelTest, AByteFieldOutsideAByteCannotBeWritten) {
  ItemData row;
  row.tyreId = 256;
  std::string error;
  Bytes bytes = scene::WriteTable(ItemData::Layout(), std::vector<ItemData>{row}, error);
  EXPECT_TRUE(bytes.empty());
  EXPECT_NE(error.find("row 1"), std::string::npos) << error;
  EXPECT_NE(error.find("tyreId"), std::string::npos) << error;
}

// ---- round trips ----

template <class R>
class TableRoundTripTest : public coretest::CoreStateTest {};
using Records = ::testing::Types<ItemData, ComposeData, TopsData, PantsData, ShoesData, BodyData>;
// Runs each TYPED_TEST below once per record type. A type added to the list needs a Layout() and a
// TableTraits entry that points at its rows in the model.
TYPED_TEST_SUITE(TableRoundTripTest, Records);

TYPED_TEST(TableRoundTripTest, WriteScrambleUnscrambleAndReadGiveTheSameRows) {
  using R = TypeParam;
  const auto& layout = R::Layout();
  // A default row between filled ones checks that the reader stays aligned after empty strings and
  // arrays. The repeated first row checks that duplicates are kept and not merged.
  std::vector<R> rows = {DistinctRow(layout, 1), R{}, DistinctRow(layout, 2), DistinctRow(layout, 1)};
  Bytes bytes = TableBytes(rows);
  Bytes stored = bytes;
  ASSERT_TRUE(core::ConfigScramble::Apply(stored));
  // Without this check the test would also pass if the scramble and its undoing both left the
  // bytes alone.
  EXPECT_NE(stored, bytes);
  ASSERT_TRUE(core::ConfigManager::DeEncrypt(stored));
  ASSERT_EQ(stored, bytes);

  ASSERT_TRUE(Parse<R>(stored));
  // TableTraits holds a pointer to the model's member for this record type, which lets one test
  // body reach six differently named tables.
  const auto& parsed = SceneModel::Instance().*scenetest::TableTraits<R>::rows;
  ASSERT_EQ(parsed.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    ExpectSameRow(layout, rows[i], *parsed[i], std::string(layout.file) + " row " + std::to_string(i + 1));
  }
}

TYPED_TEST(TableRoundTripTest, AnEmptyTableReplacesTheRows) {
  using R = TypeParam;
  // One row is loaded first, so that the empty result proves a replacement and not just a table
  // that was never filled. Four zero bytes, a row count of 0, are a complete and valid table.
  ASSERT_TRUE(Parse<R>(TableBytes(std::vector<R>{DistinctRow(R::Layout(), 3)})));
  EXPECT_EQ((SceneModel::Instance().*scenetest::TableTraits<R>::rows).size(), 1u);
  ASSERT_TRUE(Parse<R>(Bytes{0, 0, 0, 0}));
  EXPECT_TRUE((SceneModel::Instance().*scenetest::TableTraits<R>::rows).empty());
}

// An empty array is stored as a count of 0. A colour is stored without alpha, so the 0 written
// here is lost and the reader fills in 255. dragSound keeps its value from DistinctRow, which
// shows that clearing the arrays did not disturb other fields.
TEST_F(SceneModelTest, AbsentArraysReadAsEmptyAndColoursAsOpaque) {
  ItemData row = DistinctRow(ItemData::Layout(), 4);
  row.createIds.clear();
  row.canPlaceTypes.clear();
  row.color = engine::Color32(10, 20, 30, 0);
  ASSERT_TRUE(Parse<ItemData>(TableBytes(std::vector<ItemData>{row})));
  const ItemData& parsed = *SceneModel::Instance().itemConfig.at(0);
  EXPECT_TRUE(parsed.createIds.empty());
  EXPECT_TRUE(parsed.canPlaceTypes.empty());
  EXPECT_FALSE(parsed.dragSound.empty());
  EXPECT_EQ(parsed.color, engine::Color32(10, 20, 30, 255));
}

// ---- damaged tables ----

struct DamagedTable {
  const char* name;
  const char* table;  // the file name expected in the log line
  // Builds and parses the damaged table only when the test calls it, after the good tables are
  // loaded and the log capture has begun.
  std::function<bool()> parse;
  const char* reason;
};

Bytes ValidItemTable() { return TableBytes(std::vector<ItemData>{DistinctRow(ItemData::Layout(), 5)}); }

// Takes the bytes by value, so the caller's table stays whole. keep must not exceed the size,
// since resize would then append zeros instead of cutting.
Bytes Cut(Bytes b, size_t keep) {
  b.resize(keep);
  return b;
}

// CoreStateTest already brings the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class SceneModelDamagedTableTest : public coretest::CoreStateTest, public ::testing::WithParamInterface<DamagedTable> {};

TEST_P(SceneModelDamagedTableTest, FailsWithALoggedErrorNamingTheTableAndKeepsTheOldRows) {
  const DamagedTable& c = GetParam();
  // Rows from an earlier good parse of every table.
  ASSERT_TRUE(Parse<ItemData>(ValidItemTable()));
  ASSERT_TRUE(Parse<ComposeData>(TableBytes(std::vector<ComposeData>{{"a", "b", "c"}})));
  ASSERT_TRUE(Parse<BodyData>(TableBytes(std::vector<BodyData>{DistinctRow(BodyData::Layout(), 1)})));
  ASSERT_TRUE(Parse<TopsData>(TableBytes(std::vector<TopsData>{DistinctRow(TopsData::Layout(), 1)})));

  // Starts after the good parses, so that the single expected line can only come from the damaged
  // one. The size is asserted before lines[0] is read.
  coretest::LogCapture log;
  EXPECT_FALSE(c.parse());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
  EXPECT_NE(log.lines[0].text.find(c.table), std::string::npos) << log.lines[0].text;
  EXPECT_NE(log.lines[0].text.find(c.reason), std::string::npos) << log.lines[0].text;

  // A failed parse must leave the model as it was, with no half-read rows. The damaged tables are
  // of these four types, so the row of the table under test is among those counted.
  SceneModel& model = SceneModel::Instance();
  EXPECT_EQ(model.itemConfig.size(), 1u);
  EXPECT_EQ(model.composeConfig.size(), 1u);
  EXPECT_EQ(model.bodyConfig.size(), 1u);
  EXPECT_EQ(model.topsConfig.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SceneModelDamagedTableTest,
    ::testing::Values(
        DamagedTable{"truncated_last_byte", "item.bytes",
                     [] { Bytes b = ValidItemTable(); return Parse<ItemData>(Cut(b, b.size() - 1)); },
                     "row 1 of 1"},
        DamagedTable{"truncated_mid_row", "item.bytes", [] { return Parse<ItemData>(Cut(ValidItemTable(), 40)); },
                     "do not fit"},
        DamagedTable{"no_row_count", "item.bytes", [] { return Parse<ItemData>(Bytes{0, 0}); }, "no row count"},
        DamagedTable{"negative_row_count", "compose.bytes",
                     [] { return Parse<ComposeData>(Bytes{0xFF, 0xFF, 0xFF, 0xFF}); }, "negative row count -1"},
        DamagedTable{"row_count_beyond_data", "body.bytes",
                     [] { return Parse<BodyData>(Bytes{0, 0, 0x10, 0, 0, 0, 0, 0}); }, "do not fit"},
        // id1 of the first row has length FF FE (-2).
        DamagedTable{"negative_string_length", "compose.bytes",
                     [] { return Parse<ComposeData>(Bytes{0, 0, 0, 1, 0xFF, 0xFE, 0, 0, 0, 0}); },
                     "string length -2"},
        DamagedTable{"oversized_string_length", "compose.bytes",
                     [] {
                       // The length 0x0801 is 2049, and all 2049 characters are present, with 4
                       // more bytes for the two strings that follow. The data therefore suffices,
                       // and the length itself is what gets refused.
                       Bytes b = {0, 0, 0, 1, 0x08, 0x01};
                       b.resize(b.size() + 2049 + 4, 'x');
                       return Parse<ComposeData>(b);
                     },
                     "string length 2049"},
        // The first array, canPlaceTypes, claims 32512 elements (row offset 32: after the
        // id, two bytes, two strings, scale, scriptType, two bools, two bytes, three int32s).
        DamagedTable{"array_count_beyond_data", "item.bytes",
                     [] {
                       // A default row keeps each string empty, which is what puts the array count
                       // at row offset 32. A filled id or name would move it.
                       ItemData row;
                       Bytes b = TableBytes(std::vector<ItemData>{row});
                       // Sets the high byte of the 2-byte count; the low byte stays 0, giving
                       // 0x7F00 = 32512. At 4 bytes an element that needs 130048 bytes, while only
                       // 228 remain in the row after the count.
                       b[4 + 32] = 0x7F;
                       return Parse<ItemData>(b);
                     },
                     "does not fit"},
        DamagedTable{"bytes_after_the_last_row", "tops.bytes",
                     [] {
                       Bytes b = TableBytes(std::vector<TopsData>{TopsData{}});
                       // The row itself parses completely; one byte more than the row count
                       // accounts for is enough to reject the table.
                       b.push_back(0);
                       return Parse<TopsData>(b);
                     },
                     "left over"},
        // A table whose scramble was not undone has a wrong row count.
        DamagedTable{"still_scrambled", "item.bytes",
                     [] {
                       Bytes b = ValidItemTable();
                       core::ConfigScramble::Apply(b);
                       return Parse<ItemData>(b);
                     },
                     "do not fit"}),
    [](const ::testing::TestParamInfo<DamagedTable>& info) { return std::string(info.param.name); });

// ---- lookups ----

ItemData Kind(std::string id, int32_t scriptType, std::function<void(ItemData&)> set = nullptr) {
  ItemData d;
  d.id = std::move(id);
  d.scriptType = scriptType;
  if (set) set(d);
  return d;
}

// Loads small tables whose order matters, because lookups return the first match. The first apple
// carries tyre, tops and shoes ids under scriptType 30 and stands before the proper rows, so a
// lookup that forgot to check the kind would return it. The rows with id 0 separate lookups that
// treat 0 as none from the shoes lookup, which searches for it.
class SceneModelLookupTest : public coretest::CoreStateTest {
 protected:
  void SetUp() override {
    coretest::CoreStateTest::SetUp();
    std::vector<ItemData> items = {
        Kind("apple", 30, [](ItemData& d) { d.tyreId = 2; d.topsId = 1; d.shoesId = 1; }),
        Kind("shirt_zero", 14, [](ItemData& d) { d.topsId = 0; d.pantsId = 0; }),
        Kind("shirt_1", 14, [](ItemData& d) { d.topsId = 1; }),
        Kind("trousers_1", 14, [](ItemData& d) { d.pantsId = 1; }),
        Kind("romper_zero", 163, [](ItemData& d) { d.topsId = 0; }),
        Kind("romper_2", 163, [](ItemData& d) { d.topsId = 2; }),
        Kind("slippers_0", 15, [](ItemData& d) { d.shoesId = 0; }),
        Kind("boots_0", 15, [](ItemData& d) { d.shoesId = 0; }),
        Kind("sneakers_1", 15, [](ItemData& d) { d.shoesId = 1; }),
        Kind("tyre_2", 25, [](ItemData& d) { d.tyreId = 2; }),
        Kind("apple", 0, [](ItemData& d) { d.name = "second apple"; }),
    };
    ASSERT_TRUE(Parse<ItemData>(TableBytes(items)));
    ASSERT_TRUE(Parse<ComposeData>(TableBytes(std::vector<ComposeData>{
        {"apple", "knife", "apple_slices"}, {"bread", "jam", "jam_bread"}, {"knife", "apple", "apple_halves"}})));
    TopsData tops;
    tops.id = 3;
    tops.topsSprite = "tops_3";
    ASSERT_TRUE(Parse<TopsData>(TableBytes(std::vector<TopsData>{tops})));
    PantsData pants;
    pants.id = 4;
    ASSERT_TRUE(Parse<PantsData>(TableBytes(std::vector<PantsData>{pants})));
    ShoesData shoes;
    shoes.id = 0;
    ASSERT_TRUE(Parse<ShoesData>(TableBytes(std::vector<ShoesData>{shoes})));
    BodyData head;
    head.id = "head1";
    BodyData hair;
    hair.id = "frontHair12";
    ASSERT_TRUE(Parse<BodyData>(TableBytes(std::vector<BodyData>{head, hair})));
  }
};

struct KindLookup {
  const char* name;
  std::function<std::shared_ptr<ItemData>(const SceneModel&)> lookup;
  const char* expectedId;  // null: no row
};

class SceneModelKindLookupTest : public SceneModelLookupTest, public ::testing::WithParamInterface<KindLookup> {};

TEST_P(SceneModelKindLookupTest, FindsTheFirstMatchingKind) {
  const KindLookup& c = GetParam();
  std::shared_ptr<ItemData> found = c.lookup(SceneModel::Instance());
  if (!c.expectedId) {
    // GoogleTest evaluates the streamed message only when the check fails, so found is not null
    // when its id is read here.
    EXPECT_EQ(found, nullptr) << found->id;
  } else {
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, c.expectedId);
  }
}

// Each case is aimed at one row of the fixture. Tops id 2, for instance, exists only on romper_2
// with scriptType 163, so the clothing lookup returns null while the baby clothing lookup finds
// it. Shoes id 0 is on both slippers_0 and boots_0, and the earlier row wins. The case names
// become test names, which may hold only letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneModelKindLookupTest,
    ::testing::Values(
        KindLookup{"by_id", [](const SceneModel& m) { return m.GetItemData("tyre_2"); }, "tyre_2"},
        KindLookup{"by_id_missing", [](const SceneModel& m) { return m.GetItemData("pear"); }, nullptr},
        KindLookup{"by_id_empty", [](const SceneModel& m) { return m.GetItemData(""); }, nullptr},
        KindLookup{"tyre_only_of_tyre_kinds", [](const SceneModel& m) { return m.GetItemDataByTyreId(2); }, "tyre_2"},
        KindLookup{"tyre_missing", [](const SceneModel& m) { return m.GetItemDataByTyreId(3); }, nullptr},
        KindLookup{"tops_zero_is_none", [](const SceneModel& m) { return m.GetClothingDataByTopsId(0); }, nullptr},
        KindLookup{"tops_only_of_clothing", [](const SceneModel& m) { return m.GetClothingDataByTopsId(1); }, "shirt_1"},
        KindLookup{"tops_not_baby_clothing", [](const SceneModel& m) { return m.GetClothingDataByTopsId(2); }, nullptr},
        KindLookup{"baby_tops_zero_is_none", [](const SceneModel& m) { return m.GetBabyClothingDataByTopsId(0); },
                   nullptr},
        KindLookup{"baby_tops", [](const SceneModel& m) { return m.GetBabyClothingDataByTopsId(2); }, "romper_2"},
        KindLookup{"pants_zero_is_none", [](const SceneModel& m) { return m.GetItemDataByPantsId(0); }, nullptr},
        KindLookup{"pants", [](const SceneModel& m) { return m.GetItemDataByPantsId(1); }, "trousers_1"},
        // Shoes id 0 is searched like any other: the first shoes kind with id 0.
        KindLookup{"shoes_zero_is_searched", [](const SceneModel& m) { return m.GetItemDataByShoesId(0); },
                   "slippers_0"},
        KindLookup{"shoes_only_of_shoes_kinds", [](const SceneModel& m) { return m.GetItemDataByShoesId(1); },
                   "sneakers_1"}),
    [](const ::testing::TestParamInfo<KindLookup>& info) { return std::string(info.param.name); });

// Both apple rows stay in the table, as the count of 11 shows, but the later one cannot be reached
// by id. scriptType 30 identifies the first; the second has 0.
TEST_F(SceneModelLookupTest, ADuplicateIdFindsTheFirstRow) {
  std::shared_ptr<ItemData> apple = SceneModel::Instance().GetItemData("apple");
  ASSERT_NE(apple, nullptr);
  EXPECT_EQ(apple->scriptType, 30);
  EXPECT_EQ(SceneModel::Instance().itemConfig.size(), 11u);
}

// Body ids are a prefix joined to a number, such as "head" + "1". The match is on the whole id and
// is case-sensitive, so neither the bare prefix nor "Head1" finds the row. Shoes id 0 is an
// ordinary key here too.
TEST_F(SceneModelLookupTest, ClothingAndBodyRowsAreFoundById) {
  SceneModel& m = SceneModel::Instance();
  ASSERT_NE(m.GetTopsData(3), nullptr);
  EXPECT_EQ(m.GetTopsData(3)->topsSprite, "tops_3");
  EXPECT_EQ(m.GetTopsData(4), nullptr);
  EXPECT_NE(m.GetPantsData(4), nullptr);
  EXPECT_EQ(m.GetPantsData(3), nullptr);
  EXPECT_NE(m.GetShoesData(0), nullptr);
  EXPECT_EQ(m.GetShoesData(1), nullptr);
  EXPECT_NE(m.GetBodyData(BodyData::PARM_HEAD + "1"), nullptr);
  EXPECT_NE(m.GetBodyData(BodyData::PARM_FRONT_HAIR + std::to_string(12)), nullptr);
  EXPECT_EQ(m.GetBodyData("head"), nullptr);
  EXPECT_EQ(m.GetBodyData("Head1"), nullptr);
}

struct ComposeLookup {
  const char* id;
  std::vector<std::string> results;  // id3 of the rows found, in table order
};

class SceneModelComposeTest : public SceneModelLookupTest, public ::testing::WithParamInterface<ComposeLookup> {};

// An id counts as an ingredient in either of the first two columns: apple is id1 in the first row
// and id2 in the third, and both are found. The comparison also fixes the order, which is that of
// the table. No match gives an empty list.
TEST_P(SceneModelComposeTest, GathersTheRowsNamingTheIdAsAnIngredient) {
  std::vector<std::string> found;
  for (const auto& row : SceneModel::Instance().GetComposeData(GetParam().id)) found.push_back(row->id3);
  EXPECT_EQ(found, GetParam().results);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneModelComposeTest,
                         ::testing::Values(ComposeLookup{"apple", {"apple_slices", "apple_halves"}},
                                           ComposeLookup{"jam", {"jam_bread"}},
                                           // Only a result, never an ingredient.
                                           ComposeLookup{"apple_slices", {}}, ComposeLookup{"pear", {}}));

// The model is one shared instance, so this test relies on starting with empty tables whichever
// tests ran before it. The keys 0 and "" are included because they would match a
// default-constructed row if one were present.
TEST_F(SceneModelTest, LookupsOnUnparsedTablesFindNothing) {
  SceneModel& m = SceneModel::Instance();
  EXPECT_EQ(m.GetItemData("apple"), nullptr);
  EXPECT_EQ(m.GetItemDataByShoesId(0), nullptr);
  EXPECT_EQ(m.GetTopsData(0), nullptr);
  EXPECT_EQ(m.GetBodyData(""), nullptr);
  EXPECT_TRUE(m.GetComposeData("apple").empty());
}

// Rows are held by shared_ptr, and a parse replaces the model's pointers. Whoever kept one still
// owns the old row and can read it, but sees none of the new table's data; a fresh lookup is
// needed for that.
TEST_F(SceneModelTest, AKindKeptByARecordOutlivesANewParse) {
  ASSERT_TRUE(Parse<ItemData>(TableBytes(std::vector<ItemData>{Kind("apple", 30)})));
  std::shared_ptr<ItemData> kept = SceneModel::Instance().GetItemData("apple");
  ASSERT_TRUE(Parse<ItemData>(TableBytes(std::vector<ItemData>{Kind("pear", 30)})));
  EXPECT_EQ(SceneModel::Instance().GetItemData("apple"), nullptr);
  EXPECT_EQ(kept->id, "apple");
}

// ---- maps ----

TEST_F(SceneModelTest, TheSixMapsAreBuiltAtConstruction) {
  struct Row {
    int32_t id;
    float basicLight, sunLight, cameraX;
  };
  const std::vector<Row> expected = {{1, 0, 0, 63.2192f}, {2, 0, 0, 29.7043f}, {3, 0, 0, 32.66f},
                                     {4, 0, 0, 61.4855f}, {5, 0, 0, 18.7189f}, {6, 1, 0, 60.54f}};
  SceneModel& m = SceneModel::Instance();
  ASSERT_EQ(m.mapConfig.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const scene::MapData& map = *m.mapConfig[i];
    EXPECT_EQ(map.id, expected[i].id);
    EXPECT_EQ(map.basicLight, expected[i].basicLight) << map.id;
    EXPECT_EQ(map.sunLight, expected[i].sunLight) << map.id;
    EXPECT_EQ(map.cameraX, expected[i].cameraX) << map.id;
    // Compares pointers, not contents: the lookup must hand out the table's own row and not a
    // copy.
    EXPECT_EQ(m.GetMapData(expected[i].id), m.mapConfig[i]);
  }
  // Ids run from 1 to 6, so 0 and 7 are the nearest misses on each side. An id is not an index
  // either: id 1 is at position 0.
  EXPECT_EQ(m.GetMapData(0), nullptr);
  EXPECT_EQ(m.GetMapData(7), nullptr);
  EXPECT_EQ(m.GetMapData(101), nullptr);
}

}  // namespace
