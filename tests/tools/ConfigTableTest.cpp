// The table writer in the content pipeline: readable rows of config/ become the scrambled
// tables the game reads, the same bytes on every run.
#include "tools/contentc/ConfigTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ConfigScramble.h"
#include "core/Singleton.h"
#include "scene/SceneModel.h"
#include "tests/tools/PipelineFixture.h"
#include "tests/tools/TempTree.h"
#include "tools/contentc/Pipeline.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using contentc::Diagnostic;
using contentc::PipelineOptions;
using contentc::PipelineResult;
using contentc::RunPipeline;
using contentc::testing::TempTree;
using scene::SceneModel;

// Four physical lines but only two rows: the # line and the blank one are skipped, and the last
// ends in CRLF, so a stray \r must not break its JSON. The apple row covers both ways to write a
// colour, an array and a hex text.
const char* kItems =
    "# two kinds\n"
    "{\"id\":\"apple\",\"scale\":1,\"scriptType\":30,\"canEat\":true,\"clickSound\":[\"bite\",\"crunch\"],"
    "\"hairColor\":[1,2,3],\"color\":\"#ff8000\",\"holdType\":1,\"canPlaceTypes\":[6666,-1]}\n"
    "\n"
    "{\"id\":\"ball\",\"name\":\"球\",\"dragX\":-0.25,\"tyreId\":255}\r\n";
const char* kCompose = "{\"id1\":\"apple\",\"id2\":\"knife\",\"id3\":\"apple_slices\"}\n";

class ConfigTableTest : public contentc::testing::PipelineFixture {
 protected:
  // Rows are parsed into SceneModel::Instance(), which outlives a single test, so the registry is
  // reset before and after. Without that, the row counts checked here could depend on which test
  // ran earlier.
  void SetUp() override {
    core::SingletonRegistry::ResetAll();
    // An ordinary asset next to the tables, so the index check sees both kinds of output in one
    // list.
    tree.Write("src/StreamingAssets/assets/misc/note.txt", "x\n");
    tree.Write("src/config/item.jsonl", kItems);
    tree.Write("src/config/compose.jsonl", kCompose);
    // Accepted without an error and without an output, unlike item.json in the bad cases below,
    // which is refused.
    tree.Write("src/config/README.md", "rows of the tables\n");
  }
  void TearDown() override { core::SingletonRegistry::ResetAll(); }

  // Returns the file as it lies on disk, still scrambled; a caller that wants to parse it must run
  // ConfigScramble::Apply on it first. The out argument is a folder name under the temporary tree,
  // the same one that was given to Run().
  Bytes ReadTable(const std::string& out, const std::string& table) const {
    std::string text = tree.Read(out + "/StreamingAssets/prefabs/config/gameconfig/" + table + ".bytes");
    return Bytes(text.begin(), text.end());
  }
};

TEST_F(ConfigTableTest, ThePipelineWritesScrambledTablesThatTheGameReads) {
  PipelineResult r = Run();
  ASSERT_TRUE(r.Ok()) << Errors(r);
  // Each index line is a folder, then '>', then its files joined by '|'. The tables are listed
  // although nothing under src/StreamingAssets names them: they come from src/config.
  EXPECT_EQ(tree.Read("out/StreamingAssets.txt"),
            "assets/misc>note.txt\n"
            "prefabs/config/gameconfig>compose.bytes|item.bytes\n");

  Bytes items = ReadTable("out", "item");
  // Stops the test here on a short file, because the lines below index into the count bytes
  // directly.
  ASSERT_GT(items.size(), 4u);
  // Two rows; the low byte of the row count is the scrambled one.
  EXPECT_EQ(items[core::ConfigScramble::POSITION], 2 ^ core::ConfigScramble::VALUE);
  // Apply changes the buffer in place, so the check of the scrambled byte has to come before it.
  // Applying the same XOR again restores the value: 2 ^ VALUE ^ VALUE = 2.
  ASSERT_TRUE(core::ConfigScramble::Apply(items));
  // The row count is a big-endian 32-bit number. The offset 13 used next is the length of the
  // fields before scale: id takes 2 length bytes + 5 letters = 7, type and layer 1 each, and the
  // two empty texts 2 each, so 7 + 1 + 1 + 2 + 2 = 13.
  EXPECT_EQ(Bytes(items.begin(), items.begin() + 4), (Bytes{0, 0, 0, 2}));
  // Row 1: id "apple", type, layer, name "", model "", then scale 1.0.
  EXPECT_EQ(Bytes(items.begin() + 4 + 13, items.begin() + 4 + 17), (Bytes{0x3F, 0x80, 0x00, 0x00}));

  core::MemoryStream stream(items);
  // The game's own reader is the judge here: a writer and a reader that disagree on field order or
  // width would give wrong values below even if the file looked plausible.
  ASSERT_TRUE(SceneModel::Instance().ParseItemConfig(stream));
  SceneModel& model = SceneModel::Instance();
  ASSERT_EQ(model.itemConfig.size(), 2u);
  const scene::ItemData& apple = *model.itemConfig[0];
  EXPECT_EQ(apple.id, "apple");
  EXPECT_EQ(apple.scale, 1.0f);
  EXPECT_EQ(apple.scriptType, 30);
  EXPECT_TRUE(apple.canEat);
  EXPECT_EQ(apple.clickSound, (std::vector<std::string>{"bite", "crunch"}));
  // The source gives three channels only; the reader hands the colour back with alpha 255. The hex
  // form on the next line goes the same way: ff, 80, 00 become 255, 128, 0.
  EXPECT_EQ(apple.hairColor, engine::Color32(1, 2, 3, 255));
  EXPECT_EQ(apple.color, engine::Color32(255, 128, 0, 255));
  EXPECT_EQ(apple.holdType, 1);
  EXPECT_EQ(apple.canPlaceTypes, (std::vector<int32_t>{6666, -1}));
  // Fields a row leaves out are zero.
  EXPECT_FALSE(apple.canDrag);
  // An omitted list comes back as an empty one, so a reader needs no special case for it.
  EXPECT_TRUE(apple.dragSound.empty());
  const scene::ItemData& ball = *model.itemConfig[1];
  EXPECT_EQ(ball.name, "球");
  // -0.25 is exact in binary floating point, so plain equality is enough after the round trip.
  EXPECT_EQ(ball.dragX, -0.25f);
  EXPECT_EQ(ball.tyreId, 255);

  Bytes compose = ReadTable("out", "compose");
  ASSERT_TRUE(core::ConfigScramble::Apply(compose));
  core::MemoryStream composeStream(compose);
  ASSERT_TRUE(model.ParseComposeConfig(composeStream));
  // The row is found through its second id, \"knife\", not through the id1 it starts with.
  ASSERT_EQ(model.GetComposeData("knife").size(), 1u);
  EXPECT_EQ(model.GetComposeData("knife")[0]->id3, "apple_slices");
}

TEST_F(ConfigTableTest, TheSameRowsGiveTheSameBytes) {
  ASSERT_TRUE(Run().Ok());
  // Taken before the second run, so it holds the bytes of the first build and not those of a later
  // one.
  auto first = tree.Snapshot("out/StreamingAssets/prefabs/config/gameconfig");
  ASSERT_EQ(first.size(), 2u);

  PipelineResult again = Run();
  ASSERT_TRUE(again.Ok()) << Errors(again);
  // Zero means that no file was rewritten, neither a table nor the index.
  EXPECT_EQ(again.written, 0);
  // With the cache off and an empty target folder, nothing from the earlier runs can be reused, so
  // equal bytes show that the writer itself gives the same result each time.
  PipelineResult fresh = Run("out2", false);
  ASSERT_TRUE(fresh.Ok()) << Errors(fresh);
  EXPECT_EQ(tree.Snapshot("out2/StreamingAssets/prefabs/config/gameconfig"), first);

  // A changed row rewrites its table only; a removed source removes its table.
  tree.Write("src/config/item.jsonl", std::string(kItems) + "{\"id\":\"cup\"}\n");
  // Dropping compose.jsonl also changes the index, which is why the index counts as written below;
  // the deleted table itself is not part of that count.
  fs::remove(tree.root / "src/config/compose.jsonl");
  PipelineResult changed = Run();
  ASSERT_TRUE(changed.Ok()) << Errors(changed);
  EXPECT_EQ(changed.written, 2);  // item.bytes and the index
  // The added cup row makes three, so the low count byte is now 3 before scrambling.
  EXPECT_EQ(ReadTable("out", "item")[core::ConfigScramble::POSITION], 3 ^ core::ConfigScramble::VALUE);
  EXPECT_FALSE(fs::exists(tree.root / "out/StreamingAssets/prefabs/config/gameconfig/compose.bytes"));
}

// Calls the writer directly, without the pipeline. The count byte is a plain 1 here, so
// WriteConfigTable returns unscrambled bytes and the scrambling is a later step of the pipeline.
TEST_F(ConfigTableTest, AnEmptyRowIsTheMinimalRow) {
  contentc::Diagnostics errors;
  Bytes bytes = contentc::WriteConfigTable("item", "{}\n", "item.jsonl", errors);
  ASSERT_TRUE(errors.empty());
  // A 4-byte count and one row of 262 zero bytes make 266 in total. Adding a field to the item
  // table, or changing a field's width, changes the 262 and must be matched in the game's reader.
  Bytes expected(4 + 262, 0);
  expected[3] = 1;
  EXPECT_EQ(bytes, expected);
}

// One source file that must fail the whole run with exactly one diagnostic.
struct BadSource {
  std::string file;  // under src/config/
  std::string text;
  std::string message;  // expected diagnostic after "src/config/"
};

TEST_F(ConfigTableTest, BadRowsAreReportedWithFileAndLineAndNothingIsWritten) {
  // One byte more than the longest text a table accepts, 2048.
  const std::string longText(2049, 'x');
  // The messages are compared as prefixes, so some stop early: \"bad JSON: \" leaves out the JSON
  // library's own wording, and 3000000000, above the int32 maximum of 2147483647, leaves out the
  // range.
  const std::vector<BadSource> cases = {
      {"item.jsonl", "{\"id\":\"a\"}\n{\"colour\":[1,2,3]}\n", "item.jsonl:2: unknown field 'colour' of item.bytes"},
      {"item.jsonl", "{\"scale\":\"big\"}\n", "item.jsonl:1: field 'scale': needs a number, not \"big\""},
      {"item.jsonl", "{\"type\":300}\n", "item.jsonl:1: field 'type': 300 is outside 0..255"},
      {"item.jsonl", "{\"holdType\":-1}\n", "item.jsonl:1: field 'holdType': -1 is outside 0..255"},
      {"item.jsonl", "{\"canEat\":1}\n", "item.jsonl:1: field 'canEat': needs true or false, not 1"},
      {"item.jsonl", "{\"id\":5}\n", "item.jsonl:1: field 'id': needs a text, not 5"},
      {"item.jsonl", "{\"scriptType\":1.5}\n", "item.jsonl:1: field 'scriptType': needs an integer, not 1.5"},
      {"item.jsonl", "{\"scriptType\":3000000000}\n", "item.jsonl:1: field 'scriptType': 3000000000 is outside"},
      {"item.jsonl", "{\"hairColor\":[1,2]}\n", "item.jsonl:1: field 'hairColor': needs a colour [r, g, b]"},
      {"item.jsonl", "{\"hairColor\":\"#11223344\"}\n", "item.jsonl:1: field 'hairColor': a table colour has no alpha"},
      {"item.jsonl", "{\"canPlaceTypes\":[1,\"x\"]}\n", "item.jsonl:1: field 'canPlaceTypes': needs an integer"},
      {"item.jsonl", "{\"clickSound\":\"bite\"}\n", "item.jsonl:1: field 'clickSound': needs an array"},
      {"item.jsonl", "{\"id\":\"" + longText + "\"}\n", "item.jsonl:1: field 'id': text of 2049 bytes is longer than 2048"},
      {"item.jsonl", "# rows\n{}\n{\"id\":\n", "item.jsonl:3: bad JSON: "},
      {"compose.jsonl", "[\"a\",\"b\",\"c\"]\n", "compose.jsonl:1: a row is one JSON object"},
      {"map.jsonl", "{}\n", "map.jsonl: unknown configuration table"},
      {"item.json", "{}\n", "item.json: config/ holds only table sources"},
      {"sub/item.jsonl", "{}\n", "sub: config/ holds only table sources"},
  };
  // A good build first, so that a failing run has real output it could damage.
  ASSERT_TRUE(Run().Ok());
  const auto before = tree.Snapshot("out");
  for (const BadSource& c : cases) {
    // Kept in the root of the tree, outside src, so the pipeline does not see the file that was
    // moved away.
    fs::path moved = tree.root / "aside.jsonl";
    // True for item.jsonl and compose.jsonl, which SetUp wrote; false for the names that are new
    // to the folder, where there is nothing to put back.
    bool replaces = fs::exists(tree.root / "src/config" / c.file);
    if (replaces) fs::rename(tree.root / "src/config" / c.file, moved);
    fs::path path = tree.Write("src/config/" + c.file, c.text);
    PipelineResult r = Run();
    // The bad file goes before the good one is renamed back to the same path, and both happen
    // before the checks, so the next case starts from the sources of SetUp.
    fs::remove(path);
    // For sub/item.jsonl the folder itself is the entry complained about, so it must go too.
    // fs::remove takes only an empty folder, hence the file first.
    if (c.file.find('/') != std::string::npos) fs::remove(path.parent_path());
    if (replaces) fs::rename(moved, tree.root / "src/config" / c.file);

    ASSERT_EQ(r.errors.size(), 1u) << c.file << "\n" << Errors(r);
    std::string got = r.errors[0].Format();
    // The trailing slash is part of the prefix, so what is left after cutting it begins with the
    // file name, as in \"item.jsonl:2: ...\".
    std::string prefix = (tree.root / "src/config/").generic_string();
    // rfind with position 0 can match only at the start, so this is a starts-with test.
    ASSERT_EQ(got.rfind(prefix, 0), 0u) << got;
    EXPECT_EQ(got.substr(prefix.size(), c.message.size()), c.message) << got;
    EXPECT_EQ(tree.Snapshot("out"), before) << c.file;
  }
}

TEST_F(ConfigTableTest, EveryBrokenLineIsReported) {
  tree.Write("src/config/item.jsonl", "{\"type\":-1}\n{\"id\":\"ok\"}\n{\"nope\":1,\"canEat\":2}\n");
  PipelineResult r = Run();
  std::vector<std::string> got;
  for (const Diagnostic& d : r.errors) got.push_back(std::to_string(d.line) + " " + d.message);
  EXPECT_EQ(got, (std::vector<std::string>{"1 field 'type': -1 is outside 0..255",
                                           "3 field 'canEat': needs true or false, not 2",
                                           "3 unknown field 'nope' of item.bytes"}));
}

TEST_F(ConfigTableTest, AMappedAssetCannotTakeATablesPlace) {
  // This file would be mapped to the very path that item.jsonl also produces. The pipeline has to
  // report the clash rather than let one of them win.
  tree.Write("src/StreamingAssets/prefabs/config/gameconfig/item.bytes", "x");
  PipelineResult r = Run();
  ASSERT_EQ(r.errors.size(), 1u) << Errors(r);
  EXPECT_NE(r.errors[0].message.find("makes prefabs/config/gameconfig/item.bytes, which"), std::string::npos)
      << r.errors[0].message;
}

// The demo rows of the repository: every table builds, twice the same, and reads back.
TEST(RepositoryConfigTest, TheDemoTablesBuildTheSameEachTimeAndReadBack) {
  // The environment must name the folder that holds content/; without it the test fails instead of
  // being skipped.
  const char* sourceDir = std::getenv("SP_SOURCE_DIR");
  ASSERT_NE(sourceDir, nullptr);
  core::SingletonRegistry::ResetAll();
  TempTree tree;
  // Both builds run with the cache off into separate folders, so each compiles the rows from their
  // sources.
  for (const char* out : {"a", "b"}) {
    PipelineOptions options;
    options.source = fs::path(sourceDir) / "content";
    options.out = tree.root / out;
    options.useCache = false;
    PipelineResult r = RunPipeline(options);
    std::string errors;
    for (const Diagnostic& d : r.errors) errors += d.Format() + "\n";
    ASSERT_TRUE(r.Ok()) << errors;
  }
  auto tables = tree.Snapshot("a/StreamingAssets/prefabs/config/gameconfig");
  EXPECT_EQ(tables, tree.Snapshot("b/StreamingAssets/prefabs/config/gameconfig"));
  std::vector<std::string> names;
  // The snapshot is ordered by name, so the list below must stay alphabetical. A new demo table
  // needs an entry there and a branch in the parser choice further down.
  for (const auto& [name, bytes] : tables) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"body.bytes", "compose.bytes", "item.bytes", "pants.bytes",
                                             "shoes.bytes", "tops.bytes"}));

  SceneModel& model = SceneModel::Instance();
  for (const auto& [name, text] : tables) {
    // A copy, because Apply works in place and the snapshot is read as const.
    Bytes bytes(text.begin(), text.end());
    ASSERT_TRUE(core::ConfigScramble::Apply(bytes));
    core::MemoryStream stream(bytes);
    // The last branch takes whatever name is left, which by the list above is body.bytes.
    bool parsed = name == "item.bytes"      ? model.ParseItemConfig(stream)
                  : name == "compose.bytes" ? model.ParseComposeConfig(stream)
                  : name == "tops.bytes"    ? model.ParseTopsConfig(stream)
                  : name == "pants.bytes"   ? model.ParsePantsConfig(stream)
                  : name == "shoes.bytes"   ? model.ParseShoesConfig(stream)
                                            : model.ParseBodyConfig(stream);
    EXPECT_TRUE(parsed) << name;
  }
  // A parser can also succeed on a table with zero rows, so the demo data must really have
  // arrived.
  EXPECT_FALSE(model.itemConfig.empty());
  EXPECT_FALSE(model.bodyConfig.empty());
  core::SingletonRegistry::ResetAll();
}

}  // namespace
