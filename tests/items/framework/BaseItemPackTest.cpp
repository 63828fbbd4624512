// Item record packing: the keys a live item writes, their order and number forms, the list
// and child-link texts, the reader and the record of a new item.
#include <gtest/gtest.h>

#include <locale>

#include <nlohmann/json.hpp>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/framework/DepthSystem.h"
#include "scene/MapData.h"
#include "scene/Scene.h"
#include "tests/items/framework/ItemTestSupport.h"

namespace {

using items::ArchiveParseError;
using items::BaseItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;
using AttachType = BaseItem::AttachType;
using Json = nlohmann::ordered_json;
using ST = core::ItemScriptTypeConst;

// Packs live items and compares the JSON text in full, then reads packed and hand-built records
// back and compares them field by field. Key order and number form are part of the expectations,
// because the JSON type keeps insertion order and the dump is compared as a string. The fixture
// installs a scene map first, since the packer writes an item's live position or its record's
// depending on whether the item is on the current map. Damaged values cost a field or an entry
// plus a log line, not the record. CURRENT_MAP is the map MakeAt uses by default.
constexpr int32_t CURRENT_MAP = 2;

class BaseItemPackTest : public itemtest::ItemTest {
 protected:
  // The map must be on the Scene singleton before a test packs an item, because its id is what the
  // item's own map id is measured against.
  void SetUp() override {
    itemtest::ItemTest::SetUp();
    scene::Scene::Instance().mapData = std::make_shared<scene::MapData>(CURRENT_MAP, 0.5f, 0.5f, 0.0f);
  }

  BaseItem* MakeAt(const std::string& id, uint32_t index, float x, float y, int32_t mapId = CURRENT_MAP,
                   const ModelSpec& spec = {}) {
    BaseItem* item = MakeItem(MakeKind(id), spec, index, mapId);
    item->SetPosition(x, y, 0.0f);
    return item;
  }

  // The dump lists keys in the order PackData inserted them, so one string comparison checks
  // order, number form and the absence of extra keys.
  static std::string Pack(BaseItem* item) {
    Json obj;
    item->PackData(obj);
    return obj.dump();
  }
};

TEST_F(BaseItemPackTest, AFreeItemOnTheCurrentMapWritesOnlyTheCommonKeysFromItsLivePosition) {
  BaseItem* ball = MakeAt("ball", 1001, 1.5f, -0.25f);
  ball->archiveData->x = 9.0f;
  ball->archiveData->y = 9.0f;
  EXPECT_EQ(Pack(ball), R"({"0":1001,"54":2,"1":"ball","4":0,"5":1,"2":"1.50000","3":"-0.25000"})");

  // On another map the record's position is written.
  BaseItem* away = MakeAt("ball", 1002, 1.5f, -0.25f, 5);
  // The node stands at 1.5, -0.25, but map 5 is not current, so 4.25 and 7 must come from here.
  // Layer and direction differ from the first item's 0 and 1 to show that keys 4 and 5 follow the
  // record.
  away->archiveData->x = 4.25f;
  away->archiveData->y = 7.0f;
  away->archiveData->layer = 1;
  away->archiveData->dirX = -1;
  EXPECT_EQ(Pack(away), R"({"0":1002,"54":5,"1":"ball","4":1,"5":-1,"2":"4.25000","3":"7.00000"})");
}

// Whether the local place is written depends on the way of attaching, not on having a parent.
// Place and Sit give key 66 with its coordinates, while the spoon attached by Pack to the same
// table gets no key 66.
TEST_F(BaseItemPackTest, APlacedOrSeatedItemWritesItsLocalPlace) {
  ModelSpec seatModel;
  seatModel.children = {"SitPoint"};
  BaseItem* table = MakeItem(MakeKind("table", [](scene::ItemData& k) { k.canPlaceTypes = {6666}; }),
                             ModelSpec{true, true, {2, 1}, {0, 0.5f, 0}, {"Platform/Surface"}}, 1001, CURRENT_MAP);
  BaseItem* chair = MakeItem(MakeKind("chair", [](scene::ItemData& k) { k.sitType = 1; }), seatModel, 1002);
  BaseItem* cup = MakeAt("cup", 1003, 0.0f, 0.0f);
  BaseItem* doll = MakeAt("doll", 1004, 0.0f, 0.0f);
  BaseItem* held = MakeAt("spoon", 1005, 0.0f, 0.0f);
  ASSERT_TRUE(table->AttachItem(cup, items::DepthType::Ahead, AttachType::Place, true));
  ASSERT_TRUE(chair->AttachItem(doll, items::DepthType::Front, AttachType::Sit, true));
  ASSERT_TRUE(table->AttachItem(held, items::DepthType::Front, AttachType::Pack, true));
  cup->SetLocalPosition(0.125f, 0.5f);
  doll->SetLocalPosition(0.0f, -0.852f);

  Json cupObj;
  cup->PackData(cupObj);
  // The first 64 characters end just after key 68. This fixes 66 to 68 directly behind the id and
  // leaves the rest of the record open.
  EXPECT_EQ(cupObj.dump().substr(0, 64), R"({"0":1003,"54":2,"1":"cup","66":1,"67":"0.12500","68":"0.50000",)");
  Json dollObj;
  doll->PackData(dollObj);
  EXPECT_EQ(dollObj.value("66", 0), 1);
  EXPECT_EQ(dollObj.value("68", std::string()), "-0.85200");
  Json heldObj;
  held->PackData(heldObj);
  EXPECT_FALSE(heldObj.contains("66"));

  auto back = BaseItem::UnpackData(cupObj, cup->archiveData->itemData);
  EXPECT_TRUE(back->resetPlace);
  EXPECT_FLOAT_EQ(back->placeX, 0.125f);
  EXPECT_FLOAT_EQ(back->placeY, 0.5f);
}

// With floatValue set, key 49 appears between the two coordinates and key 3 carries waterHeight in
// place of the node's y. The duck stands at y 2 in each row, yet key 3 reads 0, 0 and 1.25. Keys
// 50 to 52 are missing in the rows where floatY, floatRange and waterHeight are zero.
TEST_F(BaseItemPackTest, WaterAndBobbingDataAreWrittenAsTwoAndFiveDigitTexts) {
  struct Case {
    float floatValue, floatY, floatRange, waterHeight;
    const char* expected;
  };
  // A floatValue of 7 is past a full turn of 6.2832 and is brought back before rounding, while -1
  // keeps its sign and is not moved up to 5.28.
  const Case cases[] = {
      // 7 - 2 pi = 0.7168.
      {7.0f, 0, 0, 0, R"({"0":1001,"54":2,"1":"duck","4":0,"5":1,"2":"1.00000","49":"0.72","3":"0.00000"})"},
      {-1.0f, 0, 0, 0, R"({"0":1001,"54":2,"1":"duck","4":0,"5":1,"2":"1.00000","49":"-1.00","3":"0.00000"})"},
      // In water the item is saved at the surface.
      {0.5f, 1.3f, 0.2f, 1.25f,
       R"({"0":1001,"54":2,"1":"duck","4":0,"5":1,"2":"1.00000","49":"0.50","50":"1.30","51":"0.20","52":"1.25000","3":"1.25000"})"},
  };
  for (const Case& c : cases) {
    BaseItem* duck = MakeAt("duck", 1001, 1.0f, 2.0f);
    duck->floatValue = c.floatValue;
    duck->floatY = c.floatY;
    duck->floatRange = c.floatRange;
    duck->waterHeight = c.waterHeight;
    EXPECT_EQ(Pack(duck), c.expected);
  }
}

// 16777217 is 2^24 + 1, the first whole number a float cannot hold: a detour through float would
// make it 16777216. The other large indexes are odd numbers above the same limit, and 4294967295
// is the largest uint32_t, which a signed step would turn negative.
TEST_F(BaseItemPackTest, OptionalKeysFollowInOrderAndIndexesStayExact) {
  BaseItem* box = MakeAt("box", 16777217u, 0.0f, 0.0f);
  box->archiveData->createParentIndex = 4294967295u;
  box->archiveData->createIndexs = {16777219u, 1004u};
  box->forceStand = true;
  box->putParentItemIndex = 16777221u;
  box->putParentItemAttachType = 5;
  box->putParentItemDepthType = 3;
  const std::string text = Pack(box);
  EXPECT_EQ(text,
            R"({"0":16777217,"54":2,"1":"box","4":0,"5":1,"2":"0.00000","3":"0.00000",)"
            R"("6":4294967295,"7":"16777219,1004","8":true,"69":16777221,"70":5,"71":3})");

  auto back = BaseItem::UnpackData(Json::parse(text), box->archiveData->itemData);
  EXPECT_EQ(back->index, 16777217u);
  EXPECT_EQ(back->createParentIndex, 4294967295u);
  EXPECT_EQ(back->createIndexs, (std::vector<uint32_t>{16777219u, 1004u}));
  EXPECT_TRUE(back->forceStand);
  EXPECT_EQ(back->putParentItemIndex, 16777221u);
  EXPECT_EQ(back->putParentItemAttachType, 5);
  EXPECT_EQ(back->putParentItemDepthType, 3);
}

// Each side has its own key: Front 9, Ahead 10, Behind 11, Back 12. A link is the child's index
// and the attach type's number with a comma between, and links on one side are joined by a bar, so
// the Back side gives 1005,5|1006,13.
TEST_F(BaseItemPackTest, ChildLinksAreWrittenPerSide) {
  ModelSpec spec;
  spec.children = {"Platform/Point", "SitPoint"};
  BaseItem* shelf = MakeItem(MakeKind("shelf", [](scene::ItemData& k) {
                               k.canPlaceTypes = {6666};
                               k.placeAttachType = 1;
                               k.sitType = 1;
                             }),
                             spec, 1001, CURRENT_MAP);
  struct Link {
    uint32_t index;
    items::DepthType side;
    AttachType type;
  };
  const Link links[] = {
      {1002, items::DepthType::Front, AttachType::Place},
      {1003, items::DepthType::Ahead, AttachType::PlacePoint},
      {1004, items::DepthType::Behind, AttachType::Pack},
      {1005, items::DepthType::Back, AttachType::Sit},
      {1006, items::DepthType::Back, AttachType::Pack},
  };
  for (const Link& l : links) ASSERT_TRUE(shelf->AttachItem(MakeAt("toy", l.index, 0, 0), l.side, l.type, false));

  Json obj;
  shelf->PackData(obj);
  EXPECT_EQ(obj.dump(),
            R"({"0":1001,"54":2,"1":"shelf","4":0,"5":1,"2":"0.00000","3":"0.00000",)"
            R"("9":"1002,1","10":"1003,2","11":"1004,13","12":"1005,5|1006,13"})");
  auto back = BaseItem::UnpackData(obj, shelf->archiveData->itemData);
  EXPECT_EQ(back->backNodes, (std::vector<scene::ChildNodeData>{{1005, 5}, {1006, 13}}));
  EXPECT_EQ(back->aheadNodes, (std::vector<scene::ChildNodeData>{{1003, 2}}));

  // The children stay attached; the flag affects what is written, not the links themselves.
  shelf->saveChildNodesData = false;
  Json without;
  shelf->PackData(without);
  EXPECT_FALSE(without.contains("9"));
  EXPECT_FALSE(without.contains("12"));
}

// Keys 57 and 58 come in two forms. Away from an elevator they are JSON numbers from the record's
// localX and localY; on one they are five-decimal texts from the node's local position. The reader
// has to reach the same floats from either.
TEST_F(BaseItemPackTest, CarrierItemsWriteTheirLocalPlaceByCarrier) {
  // Not on an elevator or estate car: the record's local place as numbers.
  BaseItem* loose = MakeAt("bag", 1001, 3.0f, 4.0f, 101);
  loose->archiveData->x = 3.0f;
  loose->archiveData->y = 4.0f;
  loose->archiveData->localX = 0.3f;
  loose->archiveData->localY = -1.25f;
  const std::string looseText = Pack(loose);
  // The number must print as 0.3. The float 0.3f simply widened to double would be dumped as
  // 0.30000001192092896.
  EXPECT_EQ(looseText, R"({"0":1001,"54":101,"1":"bag","4":0,"5":1,"2":"3.00000","3":"4.00000","57":0.3,"58":-1.25})");

  // On an elevator: the node's local place as texts.
  BaseItem* lift = MakeItem(MakeKind("lift", [](scene::ItemData& k) { k.scriptType = ST::ELEVATOR; }), {}, 2001, 101);
  BaseItem* rider = MakeAt("bag", 1002, 0.0f, 0.0f, 101);
  ASSERT_TRUE(lift->AttachItem(rider, items::DepthType::Ahead, AttachType::Pack, false));
  rider->SetLocalPosition(0.3f, -1.25f);
  rider->archiveData->x = 3.0f;
  rider->archiveData->y = 4.0f;
  const std::string riderText = Pack(rider);
  EXPECT_EQ(riderText,
            R"({"0":1002,"54":101,"1":"bag","4":0,"5":1,"2":"3.00000","3":"4.00000","57":"0.30000","58":"-1.25000"})");

  for (const std::string& text : {looseText, riderText}) {
    auto back = BaseItem::UnpackData(Json::parse(text), loose->archiveData->itemData);
    EXPECT_FLOAT_EQ(back->localX, 0.3f) << text;
    EXPECT_FLOAT_EQ(back->localY, -1.25f) << text;
    EXPECT_EQ(back->mapId, 101) << text;
  }
}

// Whole numbers may arrive as integers, decimals or texts, even with blanks around them. A
// fraction is cut off, not rounded: 1001.7 reads as 1001. Integer forms must stay exact, as
// 16777217 shows.
TEST_F(BaseItemPackTest, ReadersTakeAnyNumberForm) {
  struct Case {
    Json value;
    uint32_t index;
  };
  const Case cases[] = {
      {Json(1001), 1001},          {Json(1001.0), 1001},        {Json("1001"), 1001},
      {Json("1001.0"), 1001},      {Json(" 1001 "), 1001},      {Json(16777217), 16777217},
      {Json("4294967295"), 4294967295u}, {Json(1001.7), 1001},
  };
  for (const Case& c : cases) {
    Json obj;
    obj["0"] = c.value;
    obj["2"] = "1.5";
    obj["3"] = -0.25;
    obj["54"] = "3";
    obj["5"] = -1.0;
    auto data = BaseItem::UnpackData(obj, MakeKind("ball"));
    EXPECT_EQ(data->index, c.index) << c.value.dump();
    EXPECT_FLOAT_EQ(data->x, 1.5f);
    EXPECT_FLOAT_EQ(data->y, -0.25f);
    EXPECT_EQ(data->mapId, 3);
    EXPECT_EQ(data->dirX, -1);
  }
  // None of these forms counts as damage, so no repair line may appear.
  EXPECT_FALSE(log.Contains("存档记录修复"));
}

// 4294967296 is one past the largest uint32_t and must not wrap to 0 in silence. Truncation would
// also turn -0.5 into 0, so the log line is what proves that the value was refused. true is
// refused as well, although it could be converted to 1.
TEST_F(BaseItemPackTest, BadValuesInUnsignedFieldsReadAsZeroWithALogLine) {
  const Json bad[] = {Json(-5), Json("-5"), Json(-0.5), Json("abc"), Json(true), Json(1e20), Json(4294967296.0),
                      Json("4294967296"), Json::array({1})};
  // The keys feed index, createParentIndex and putParentItemIndex. Two of them are missing in each
  // record and read as 0 too, so the message names item 0 whichever key is bad.
  for (const char* key : {"0", "6", "69"}) {
    for (const Json& value : bad) {
      log.lines.clear();
      Json obj;
      obj[key] = value;
      auto data = BaseItem::UnpackData(obj, MakeKind("ball"));
      EXPECT_EQ(data->index, 0u) << key << " " << value.dump();
      EXPECT_EQ(data->createParentIndex, 0u) << key << " " << value.dump();
      EXPECT_EQ(data->putParentItemIndex, 0u) << key << " " << value.dump();
      EXPECT_TRUE(log.Contains(std::string("存档记录修复：物件 0（ball）：键 ") + key + " 的值 " + value.dump()))
          << key << " " << value.dump();
    }
  }
  // The layer is a byte.
  for (const Json& value : {Json(-1), Json(300), Json("x")}) {
    // 300 must give 0 and not 44, which is what its low eight bits would leave.
    log.lines.clear();
    Json obj;
    obj["4"] = value;
    EXPECT_EQ(BaseItem::UnpackData(obj, MakeKind("ball"))->layer, 0) << value.dump();
    EXPECT_TRUE(log.Contains("：键 4")) << value.dump();
  }
  Json nine;
  nine["4"] = 9;
  EXPECT_EQ(BaseItem::UnpackData(nine, MakeKind("ball"))->layer, 9);
}

// UnpackNodeData is strict and throws on a malformed link, while UnpackData drops the bad link and
// logs it. A change to one level must keep the other's behaviour, or one broken link would cost
// the whole record.
TEST_F(BaseItemPackTest, ChildLinkTexts) {
  auto links = BaseItem::UnpackNodeData("12,1|13,3");
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].index, 12u);
  EXPECT_EQ(static_cast<AttachType>(links[0].attachType), AttachType::Place);
  // The attach type is kept as its number.
  EXPECT_EQ(links[1].index, 13u);
  EXPECT_EQ(links[1].attachType, 3);
  EXPECT_TRUE(BaseItem::UnpackNodeData("").empty());
  EXPECT_EQ(BaseItem::UnpackNodeData("4294967295,19")[0].index, 4294967295u);

  for (const char* corrupt : {"12", "12,1,2", "a,1", "12,b", "12,1|", "|12,1", "-1,1", "4294967296,1", "12;1"}) {
    EXPECT_THROW(BaseItem::UnpackNodeData(corrupt), ArchiveParseError) << corrupt;
  }
  // In a record, a link that does not parse costs only itself.
  Json obj;
  obj["0"] = 1001;
  // 1003 has no type, so it goes. 1004,20 goes as well: an attach type of 19 was read above, but
  // 20 does not get through.
  obj["10"] = "1002,1|1003|1004,20";
  auto data = BaseItem::UnpackData(obj, MakeKind("shelf"));
  EXPECT_EQ(data->aheadNodes, (std::vector<scene::ChildNodeData>{{1002, 1}}));
  EXPECT_TRUE(log.Contains("存档记录修复：物件 1001（shelf）：键 10 的子物件连接 \"1003\" 无效，已丢弃"));
}

// An empty list and an empty text stand for each other. Number lists reject an empty entry while
// string lists keep it, so red,,blue is three strings but 3,,4 is an error.
TEST_F(BaseItemPackTest, ListTexts) {
  BaseItem* item = MakeAt("box", 1001, 0, 0);
  EXPECT_EQ(item->PackUIntList({}), "");
  EXPECT_EQ(item->PackUIntList({3, 17, 4}), "3,17,4");
  EXPECT_EQ(item->PackUIntList({4294967295u}), "4294967295");
  EXPECT_EQ(item->PackIntList({}), "");
  EXPECT_EQ(item->PackIntList({-1, 0, 25}), "-1,0,25");
  EXPECT_EQ(item->PackStringList({}), "");
  EXPECT_EQ(item->PackStringList({"red", "", "blue"}), "red,,blue");

  EXPECT_EQ(BaseItem::UnpackIntList("3,-17,4"), (std::vector<int32_t>{3, -17, 4}));
  EXPECT_TRUE(BaseItem::UnpackIntList("").empty());
  for (const char* corrupt : {"3,,4", "x", "1.5", "3,", "99999999999"}) {
    EXPECT_THROW(BaseItem::UnpackIntList(corrupt), ArchiveParseError) << corrupt;
  }
  EXPECT_EQ(BaseItem::UnpackStringList("red,,blue"), (std::vector<std::string>{"red", "", "blue"}));
  EXPECT_TRUE(BaseItem::UnpackStringList("").empty());

  // Created items: absent, a text list, or a corrupt one.
  EXPECT_TRUE(BaseItem::UnpackData(Json::object(), MakeKind("box"))->createIndexs.empty());
  Json created;
  created["7"] = "1001,1005";
  EXPECT_EQ(BaseItem::UnpackData(created, MakeKind("box"))->createIndexs, (std::vector<uint32_t>{1001, 1005}));
  // A list that does not parse is dropped, not the record.
  created["7"] = "1001,x";
  // Unlike child links, a list is dropped as a whole: 1001 is readable but goes with the x.
  EXPECT_TRUE(BaseItem::UnpackData(created, MakeKind("box"))->createIndexs.empty());
  EXPECT_TRUE(log.Contains("键 7 的列表 \"1001,x\" 无效，已丢弃"));
}

// One record holds keys for several script types, and the kind handed in decides which are read. A
// key outside the kind's set leaves its field alone: key 60 is 7, yet the character's intParam2
// stays 0.
TEST_F(BaseItemPackTest, FurtherKeysAreReadByScriptType) {
  Json obj;
  obj["0"] = 1001;
  obj["13"] = 2;
  obj["14"] = 3;
  obj["20"] = 4;
  obj["55"] = 5;
  obj["24"] = 10;
  obj["25"] = 20;
  obj["26"] = 30;
  obj["27"] = 200;
  obj["28"] = 201;
  obj["29"] = 202;
  obj["48"] = "7,8";
  obj["59"] = 6;
  obj["60"] = 7;
  obj["62"] = "0.75";
  obj["64"] = "12.5";
  obj["73"] = "hello";

  auto character = BaseItem::UnpackData(obj, MakeKind("kid", [](scene::ItemData& k) { k.scriptType = ST::CHARACTER; }));
  EXPECT_EQ(character->headId, 2);
  EXPECT_EQ(character->hairId, 3);
  EXPECT_EQ(character->browId, 4);
  EXPECT_EQ(character->featureId, 5);
  EXPECT_EQ(character->intParam1, 6);
  // The record holds three channels and no alpha; the reader fills in 255.
  EXPECT_EQ(character->hairColor, engine::Color32(10, 20, 30, 255));
  EXPECT_EQ(character->bodyColor, engine::Color32(200, 201, 202, 255));
  EXPECT_EQ(character->color, engine::Color32(0, 0, 0, 255));
  EXPECT_FLOAT_EQ(character->mapX, 12.5f);
  EXPECT_EQ(character->intParam2, 0);

  auto cup = BaseItem::UnpackData(obj, MakeKind("cup", [](scene::ItemData& k) { k.scriptType = ST::CUP; }));
  EXPECT_FLOAT_EQ(cup->floatParam1, 0.75f);
  EXPECT_EQ(cup->bodyColor, engine::Color32(200, 201, 202, 255));
  EXPECT_EQ(cup->headId, 0);

  auto machine = BaseItem::UnpackData(obj, MakeKind("gacha", [](scene::ItemData& k) { k.scriptType = ST::GASHAPON_MACHINE; }));
  EXPECT_EQ(machine->intList, (std::vector<int32_t>{7, 8}));

  auto creator = BaseItem::UnpackData(obj, MakeKind("maker", [](scene::ItemData& k) { k.scriptType = ST::ITEM_CREATOR_C; }));
  EXPECT_EQ(creator->stringParam, "hello");

  // A kind of another script type reads only the common keys.
  auto plain = BaseItem::UnpackData(obj, MakeKind("ball"));
  EXPECT_EQ(plain->index, 1001u);
  EXPECT_EQ(plain->headId, 0);
  EXPECT_EQ(plain->intParam1, 0);
  EXPECT_EQ(plain->floatParam1, 0.0f);
  EXPECT_TRUE(plain->intList.empty());
  EXPECT_TRUE(plain->stringParam.empty());
  // Alpha 0 shows that the colour was not read at all, in contrast to the opaque black in the
  // character's color.
  EXPECT_EQ(plain->bodyColor, engine::Color32(0, 0, 0, 0));
}

// CreateBasicData fills a record from the kind instead of from saved text. The index stays 0,
// layer and position come from the arguments, and the script type decides how the parameters are
// filled.
TEST_F(BaseItemPackTest, ANewItemsRecordTakesTheKindsDefaults) {
  auto kid = MakeKind("kid", [](scene::ItemData& k) {
    k.scriptType = ST::CHARACTER;
    k.dirX = -1;
    k.forceStand = true;
    k.state = 2;
    k.headId = 3;
    k.eyeId = 4;
    k.hairColor = engine::Color32(1, 2, 3, 255);
  });
  auto data = BaseItem::CreateBasicData(kid, 9, 1.5f, -2.0f, true);
  EXPECT_EQ(data->index, 0u);
  EXPECT_EQ(data->layer, 9);
  EXPECT_FLOAT_EQ(data->x, 1.5f);
  EXPECT_EQ(data->dirX, -1);
  EXPECT_TRUE(data->forceStand);
  EXPECT_EQ(data->state, 2);
  EXPECT_EQ(data->headId, 3);
  EXPECT_EQ(data->eyeId, 4);
  EXPECT_EQ(data->hairColor, engine::Color32(1, 2, 3, 255));
  EXPECT_FLOAT_EQ(data->mapX, 1.5f);
  EXPECT_FLOAT_EQ(data->mapY, -2.0f);
  EXPECT_EQ(data->itemData, kid);

  // This kind names no parameters, so the 1 in intParam2 is a start value tied to the script type.
  auto cabinet = BaseItem::CreateBasicData(MakeKind("cab", [](scene::ItemData& k) { k.scriptType = ST::PUSH_PULL_CABINET; }), 0, 0, 0, false);
  EXPECT_EQ(cabinet->intParam1, 0);
  EXPECT_EQ(cabinet->intParam2, 1);

  auto car = BaseItem::CreateBasicData(MakeKind("car", [](scene::ItemData& k) {
                                         k.scriptType = ST::CAR;
                                         k.tyreId = 2;
                                       }),
                                       0, 0, 0, false);
  EXPECT_EQ(car->intParam1, 2);
  EXPECT_EQ(car->intParam2, 2);

  auto cup = BaseItem::CreateBasicData(MakeKind("cup", [](scene::ItemData& k) {
                                         k.scriptType = ST::CUP;
                                         k.parmsVal = {"0.4"};
                                         k.bodyColor = engine::Color32(9, 8, 7, 255);
                                       }),
                                       0, 0, 0, false);
  EXPECT_FLOAT_EQ(cup->floatParam1, 0.4f);
  EXPECT_EQ(cup->bodyColor, engine::Color32(9, 8, 7, 255));

  // The kind sets none of the five ids, so 6, 4, 2, 3 and 8 are start values of the script type
  // too.
  auto face = BaseItem::CreateBasicData(MakeKind("lift", [](scene::ItemData& k) { k.scriptType = ST::FACE_LIFT_MACHINE; }), 0, 0, 0, false);
  EXPECT_EQ((std::vector<int32_t>{face->featureId, face->browId, face->eyeId, face->noseId, face->mouthId}),
            (std::vector<int32_t>{6, 4, 2, 3, 8}));

  auto buoy = BaseItem::CreateBasicData(MakeKind("buoy", [](scene::ItemData& k) {
                                          k.floatType = 2;
                                          k.floatWaterHeight = -1.5f;
                                        }),
                                        0, 0, 0, false);
  EXPECT_FLOAT_EQ(buoy->waterHeight, -1.5f);
  EXPECT_FLOAT_EQ(buoy->floatY, -1.5f);
  EXPECT_FLOAT_EQ(buoy->waterY, -1.5f);

  // A parameter that is no number is logged and left at 0.
  auto odd = BaseItem::CreateBasicData(MakeKind("odd", [](scene::ItemData& k) {
                                         k.scriptType = ST::COLOURLESS_CUP;
                                         k.parmsVal = {"lots"};
                                       }),
                                       0, 0, 0, false);
  EXPECT_EQ(odd->floatParam1, 0.0f);
  EXPECT_TRUE(log.Contains("物件odd"));
}

// The water values have at most two decimals and floatValue is below a full turn, so rounding and
// reduction lose nothing and the two texts can be compared byte for byte.
TEST_F(BaseItemPackTest, ARestoredItemPacksTheSameRecord) {
  BaseItem* duck = MakeAt("duck", 1042, 2.0f, 1.0f);
  duck->archiveData->createParentIndex = 1001;
  duck->waterHeight = 0.75f;
  duck->floatY = 0.8f;
  duck->floatRange = 0.2f;
  duck->floatValue = 1.0f;
  duck->forceStand = true;
  const Json first = [&] {
    Json obj;
    duck->PackData(obj);
    return obj;
  }();

  // The scene restores an item from its record and puts it where the record says.
  auto record = BaseItem::UnpackData(first, duck->archiveData->itemData);
  engine::Node* root = BuildModel("duck", {});
  BaseItem* restored = root->AddComponent<BaseItem>();
  restored->Init(record);
  // On the current map the packer reads the node's position, so the node has to be moved before
  // the second packing.
  restored->SetPosition(record->x, record->y, 0.0f);
  EXPECT_TRUE(restored->forceStand);
  EXPECT_FLOAT_EQ(restored->waterHeight, 0.75f);
  EXPECT_FLOAT_EQ(restored->floatValue, 1.0f);
  Json second;
  restored->PackData(second);
  EXPECT_EQ(second.dump(), first.dump());
}

// A decimal comma in the process's locale must not reach the archive.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(BaseItemPackTest, TheLocaleDoesNotChangeTheNumberTexts) {
  // Streams built after this call use the comma by default. The locale object owns the facet and
  // deletes it, so the bare new needs no delete. The call returns the previous locale, kept for
  // restoring.
  std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  BaseItem* ball = MakeAt("ball", 1001, 1.5f, -0.25f);
  const std::string text = Pack(ball);
  auto back = BaseItem::UnpackData(Json::parse(text), ball->archiveData->itemData);
  // Restored once packing and reading have both run under the comma, so that later tests in the
  // process do not inherit it.
  std::locale::global(before);
  EXPECT_EQ(text, R"({"0":1001,"54":2,"1":"ball","4":0,"5":1,"2":"1.50000","3":"-0.25000"})");
  EXPECT_FLOAT_EQ(back->x, 1.5f);
  EXPECT_FLOAT_EQ(back->y, -0.25f);
}

}  // namespace
