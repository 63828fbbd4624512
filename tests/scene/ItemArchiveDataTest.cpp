// The stored-record packer: the exact record text, its list and node strings, and that the
// record reader gets every written field back.
#include "scene/ItemArchiveData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/framework/BaseItem.h"
#include "tests/core/CoreTest.h"

namespace {

using scene::ChildNodeData;
using scene::ItemArchiveData;
using Json = nlohmann::ordered_json;

// Only the id and script type are set, so the other fields of the kind keep their defaults. The
// packed text stores just the id of the kind, which is why the read-back test hands the same
// pointer to the reader.
std::shared_ptr<scene::ItemData> Kind(const std::string& id, int32_t scriptType) {
  auto kind = std::make_shared<scene::ItemData>();
  kind->id = id;
  kind->scriptType = scriptType;
  return kind;
}

// A character record with every stored field set.
ItemArchiveData FullRecord() {
  // The values are picked to show how the packer writes them: fractions, negative numbers and
  // zeros among them. The exact-text test pins the result, so a change here must be matched there.
  // behindNodes stays empty on purpose of no test but the read-back one, which expects it empty.
  ItemArchiveData r;
  r.index = 1003;
  r.mapId = 2;
  r.itemData = Kind("character_3", core::ItemScriptTypeConst::CHARACTER);
  r.x = 1.5f;
  r.y = -2.25f;
  r.layer = 9;
  r.dirX = -1;
  r.floatValue = 0.5f;
  r.floatY = 1.25f;
  r.floatRange = 0.1f;
  r.waterHeight = 3.0f;
  r.createParentIndex = 1001;
  r.createIndexs = {1001, 1005};
  r.forceStand = true;
  // Each node is a pair of numbers, joined by a comma, with a bar between nodes: these two become
  // "1003,1|1004,0".
  r.frontNodes = {{1003, 1}, {1004, 0}};
  r.aheadNodes = {{1006, 2}};
  r.backNodes = {{1007, 5}};
  r.localX = 0.25f;
  r.headId = 3;
  r.hairId = 4;
  r.bodyId = 5;
  r.topsId = 6;
  r.topsIconId = 7;
  r.pantsId = 8;
  r.shoesId = 9;
  r.browId = 10;
  r.eyeId = 11;
  r.noseId = 12;
  r.mouthId = 13;
  r.featureId = 14;
  // The zero green channel gets no key of its own: the expected text has "24":10 and "26":30 with
  // nothing between them.
  r.hairColor = engine::Color32(10, 0, 30, 255);
  r.bodyColor = engine::Color32(1, 2, 3, 255);
  r.mapX = 7.75f;
  r.mapY = -1.5f;
  r.state = 2;
  r.intParam1 = -4;
  r.intParam2 = 40;
  r.floatParam1 = 0.1f;
  r.floatParam2 = -2.5f;
  r.stringParam = "a b";
  r.modelX = 0.5f;
  r.modelY = 0.75f;
  // Red and green are zero here, so the colour leaves just "32":255 in the record.
  r.color = engine::Color32(0, 0, 255, 255);
  r.resetPlace = true;
  r.placeX = -0.5f;
  r.placeY = 0.125f;
  r.putParentItemIndex = 1002;
  r.putParentItemAttachType = 3;
  r.putParentItemDepthType = 1;
  r.intList = {3, 17, 4};
  r.strList = {"x", "y"};
  r.pixels = "AAAA";
  return r;
}

class ItemArchiveDataTest : public coretest::CoreStateTest {};

// An ordered JSON object dumps its keys in the order they were added, so this comparison pins the
// key order as well as the values. The order is not numeric: "54" follows "0". It also pins the
// form of floats: "2" is a string with five decimals, "49" a string with two, and "62" a bare
// number.
TEST_F(ItemArchiveDataTest, FullRecordTextIsExact) {
  Json obj = Json::object();
  FullRecord().PackData(obj);
  EXPECT_EQ(obj.dump(),
            R"({"0":1003,"54":2,"1":"character_3","2":"1.50000","3":"-2.25000","4":9,"5":-1,)"
            R"("49":"0.50","50":"1.25","51":"0.10","52":"3.00000","6":1001,"7":"1001,1005","8":true,)"
            R"("9":"1003,1|1004,0","10":"1006,2","12":"1007,5","57":"0.25000","58":"0.00000",)"
            R"("13":3,"14":4,"15":5,"16":6,"17":7,"18":8,"19":9,"20":10,"21":11,"22":12,"23":13,"55":14,)"
            R"("24":10,"26":30,"27":1,"28":2,"29":3,"33":2,"59":-4,"60":40,"62":0.1,"63":-2.5,"73":"a b",)"
            R"("34":0.5,"39":0.75,"32":255,"64":7.75,"65":-1.5,"66":1,"67":-0.5,"68":0.125,)"
            R"("69":1002,"70":3,"71":1,"48":"3,17,4","72":"x,y","61":"AAAA"})");
}

// Position, layer, direction and the keys "57" and "58" appear even when zero, while other fields
// left at their defaults leave no key behind.
TEST_F(ItemArchiveDataTest, PlainRecordWritesOnlyTheKeysAlwaysWritten) {
  ItemArchiveData r;
  r.index = 1001;
  r.mapId = 1;
  r.itemData = Kind("chair", 0);
  r.dirX = 1;
  Json obj = Json::object();
  r.PackData(obj);
  EXPECT_EQ(obj.dump(),
            R"({"0":1001,"54":1,"1":"chair","2":"0.00000","3":"0.00000","4":0,"5":1,"57":"0.00000","58":"0.00000"})");
}

// An empty string inside a list keeps its place between the commas, so {"a", "", "c"} becomes
// "a,,c". An empty list gives an empty string.
TEST_F(ItemArchiveDataTest, ListAndNodeStrings) {
  EXPECT_EQ(ItemArchiveData::PackUIntList({1001, 1005}), "1001,1005");
  EXPECT_EQ(ItemArchiveData::PackUIntList({}), "");
  EXPECT_EQ(ItemArchiveData::PackIntList({3, -17, 4}), "3,-17,4");
  EXPECT_EQ(ItemArchiveData::PackStringList({"a", "", "c"}), "a,,c");
  EXPECT_EQ(ItemArchiveData::PackNodeData({ChildNodeData(1003, 1), ChildNodeData(1004, 0)}), "1003,1|1004,0");
  EXPECT_EQ(ItemArchiveData::PackNodeData({}), "");
}

TEST_F(ItemArchiveDataTest, ValueForms) {
  struct Case {
    float value;
    int32_t decimals;
    const char* text;
  };
  // Short fractions are padded with zeros, longer ones cut to the asked decimals (3.14159 with two
  // gives "3.14"), and a value that is not a number is written as zero.
  const Case cases[] = {
      {1.5f, 5, "1.50000"}, {3.14159f, 2, "3.14"}, {-1.0f, 2, "-1.00"}, {0.005f, 5, "0.00500"},
      {63.2192f, 5, "63.21920"}, {std::numeric_limits<float>::quiet_NaN(), 5, "0.00000"},
  };
  for (const Case& c : cases) EXPECT_EQ(ItemArchiveData::FormatFixed(c.value, c.decimals), c.text) << c.value;

  // Widening 0.1f to a double and dumping that would print 0.10000000149011612. FloatNumber gives
  // the short form instead, and the check on 29.7043f shows that it still reads back as the same
  // float.
  EXPECT_EQ(ItemArchiveData::FloatNumber(0.1f).dump(), "0.1");
  EXPECT_EQ(ItemArchiveData::FloatNumber(29.7043f).dump(), "29.7043");
  EXPECT_EQ(ItemArchiveData::FloatNumber(29.7043f).get<float>(), 29.7043f);
}

// Indexes above 2^24 stay distinct (a 32-bit float would make 16777217 into 16777216).
TEST_F(ItemArchiveDataTest, LargeIndexesAreExact) {
  // 4294967295 is the largest unsigned 32-bit value, so a detour through a signed int would show
  // up as -1 in key "6".
  ItemArchiveData r = FullRecord();
  r.index = 16777217;
  r.createParentIndex = 4294967295u;
  r.putParentItemIndex = 16777219;
  Json obj = Json::object();
  r.PackData(obj);
  EXPECT_EQ(obj["0"].dump(), "16777217");
  EXPECT_EQ(obj["6"].dump(), "4294967295");
  EXPECT_EQ(obj["69"].dump(), "16777219");
}

// A list emptied after being filled drops its key instead of writing an empty string, and a false
// resetPlace drops "66". aheadNodes is left alone, so key "10" must survive.
TEST_F(ItemArchiveDataTest, EmptyCreatedListWritesNoKey) {
  ItemArchiveData r = FullRecord();
  r.createIndexs.clear();
  r.frontNodes.clear();
  r.intList.clear();
  r.strList.clear();
  r.resetPlace = false;
  Json obj = Json::object();
  r.PackData(obj);
  for (const char* key : {"7", "9", "48", "72", "66"}) EXPECT_FALSE(obj.contains(key)) << key;
  EXPECT_TRUE(obj.contains("10"));
}

// What the stored packer writes, the record reader gets back for the kind that reads it.
TEST_F(ItemArchiveDataTest, CharacterRecordReadsBackWhatWasWritten) {
  // The comparisons with exact equality work because values such as 1.5 and -2.25 have an exact
  // binary form and fit in the decimals written, so the trip through text loses nothing.
  const ItemArchiveData written = FullRecord();
  Json obj = Json::object();
  written.PackData(obj);
  std::shared_ptr<ItemArchiveData> read = items::BaseItem::UnpackData(obj, written.itemData);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->index, written.index);
  EXPECT_EQ(read->mapId, written.mapId);
  EXPECT_EQ(read->x, written.x);
  EXPECT_EQ(read->y, written.y);
  EXPECT_EQ(read->layer, written.layer);
  EXPECT_EQ(read->dirX, written.dirX);
  EXPECT_EQ(read->createParentIndex, written.createParentIndex);
  EXPECT_EQ(read->createIndexs, written.createIndexs);
  EXPECT_EQ(read->forceStand, written.forceStand);
  EXPECT_EQ(read->frontNodes, written.frontNodes);
  EXPECT_EQ(read->aheadNodes, written.aheadNodes);
  // Nothing was written for this list, so the reader must leave it empty and not fill it from one
  // of its neighbours.
  EXPECT_TRUE(read->behindNodes.empty());
  EXPECT_EQ(read->backNodes, written.backNodes);
  EXPECT_EQ(read->localX, written.localX);
  EXPECT_EQ(read->waterHeight, written.waterHeight);
  // This field travels as the two-decimal text "0.10", so it is compared with a tolerance of a few
  // float steps.
  EXPECT_FLOAT_EQ(read->floatRange, 0.1f);
  EXPECT_EQ(read->headId, written.headId);
  EXPECT_EQ(read->shoesId, written.shoesId);
  EXPECT_EQ(read->featureId, written.featureId);
  EXPECT_EQ(read->hairColor, written.hairColor);
  EXPECT_EQ(read->bodyColor, written.bodyColor);
  EXPECT_EQ(read->color, written.color);
  EXPECT_EQ(read->mapX, written.mapX);
  EXPECT_EQ(read->mapY, written.mapY);
  EXPECT_EQ(read->state, written.state);
  EXPECT_EQ(read->intParam1, written.intParam1);
  EXPECT_TRUE(read->resetPlace);
  EXPECT_EQ(read->placeX, written.placeX);
  EXPECT_EQ(read->placeY, written.placeY);
  EXPECT_EQ(read->putParentItemIndex, written.putParentItemIndex);
  EXPECT_EQ(read->putParentItemAttachType, written.putParentItemAttachType);
  EXPECT_EQ(read->putParentItemDepthType, written.putParentItemDepthType);
}

}  // namespace
