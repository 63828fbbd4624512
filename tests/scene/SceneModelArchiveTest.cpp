// The save archive of the scene model: the document written from live items and stored
// records, what loading rebuilds from it, damaged files, index generation and link clean-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/BaseEvent.h"
#include "core/ClientConfig.h"
#include "core/EventObjectHandler.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/SaveManager.h"
#include "core/Trackable.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "items/framework/BaseItem.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "tests/core/CoreTest.h"

namespace {

using core::ItemScriptTypeConst;
using scene::ItemArchiveData;
using scene::ItemArchiveDataPtr;
using scene::ItemArchiveList;
using scene::RedundantData;
using scene::SceneModel;
using Json = nlohmann::ordered_json;

// An item whose own packing fails.
class BrokenPackItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BrokenPackItem, items::BaseItem)

 public:
  // The base packing runs first, so obj is already partly filled when the exception leaves. A save
  // that catches it has to drop this fragment as well, or half a record would reach the archive.
  void PackData(nlohmann::ordered_json& obj) override {
    items::BaseItem::PackData(obj);
    throw std::runtime_error("broken pack");
  }
};

// Counts how often the bound event arrives, so a test can tell one report from none or from a
// repeated one.
class SaveFailedListener : public core::Trackable {
 public:
  void OnFailed(const core::BaseEvent&) { ++count; }
  int32_t count = 0;
};

class SceneModelArchiveTest : public coretest::CoreEngineTest {
 protected:
  // The base fixture is set up before the kinds are added. Record resolves its kind through
  // GetItemData and loading skips ids it does not know, so a kind that a new test uses has to be
  // registered here first.
  void SetUp() override {
    coretest::CoreEngineTest::SetUp();
    AddKind("desk", 0);
    AddKind("cup", ItemScriptTypeConst::CUP);
    AddKind("character_5", ItemScriptTypeConst::CHARACTER);
    AddKind("elevator", ItemScriptTypeConst::ELEVATOR);
    AddKind("estatecar", ItemScriptTypeConst::ESTATE_CAR);
    AddKind("cablecar", ItemScriptTypeConst::CABLE_CAR);
  }

  SceneModel& Model() { return SceneModel::Instance(); }
  scene::Scene& TheScene() { return scene::Scene::Instance(); }

  // Sets only the id and the script type. No model is named, which is why Live builds its nodes by
  // hand instead of loading a prefab.
  void AddKind(const std::string& id, int32_t scriptType) {
    auto kind = std::make_shared<scene::ItemData>();
    kind->id = id;
    kind->scriptType = scriptType;
    Model().itemConfig.push_back(kind);
  }

  // Builds a record for a kind that SetUp has registered. In these tests mapId also says where an
  // item rides: 101 is the elevator, 102 the estate car, 103 the cable car, and map 0 with layer 9
  // is the storage box. Facing is 1 because loading repairs a facing of 0 and logs it, which would
  // disturb the log checks.
  ItemArchiveDataPtr Record(const std::string& kindId, uint32_t index, int32_t mapId, float x = 0.0f,
                            float y = 0.0f, int32_t layer = 0) {
    auto record = std::make_shared<ItemArchiveData>();
    record->itemData = Model().GetItemData(kindId);
    record->index = index;
    record->mapId = mapId;
    record->x = x;
    record->y = y;
    record->layer = layer;
    record->dirX = 1;
    return record;
  }

  // The scene plays map mapId.
  void StartMap(int32_t mapId) { TheScene().mapData = Model().GetMapData(mapId); }

  // Makes a node, adds the component, initialises it from a new record and appends it to the
  // scene's items, the list that Save hands over. The scene gets an engine::Ref, so an item
  // destroyed later leaves an entry that no longer resolves. The index is taken as given and
  // maxItemIndex is not advanced.
  template <class T = items::BaseItem>
  T* Live(const std::string& kindId, uint32_t index, int32_t mapId, float x = 0.0f, float y = 0.0f,
          int32_t layer = 0) {
    // The smallest model: a root with its "Model" child.
    engine::Node* node = engine::Node::Create(kindId);
    engine::Node::Create("Model", node);
    // The node gets the same position as the record, so the saved numbers agree whichever of the
    // two is read. A test that wants them to differ moves the node afterwards.
    node->SetPosition(engine::Vector3(x, y, 0.0f));
    T* item = node->AddComponent<T>();
    item->Init(Record(kindId, index, mapId, x, y, layer));
    TheScene().items.push_back(engine::Ref<items::BaseItem>(item));
    return item;
  }

  // Passes the scene's current items and the model's own counter. mapId is independent of the map
  // set by StartMap, and one test below uses two different maps on purpose.
  void Save(int32_t mapId, float cameraX = 10.0f) {
    Model().SaveArchiveData(mapId, TheScene().items, cameraX, Model().maxItemIndex);
  }

  std::filesystem::path ArchivePath() const { return dataDir / "archive_1.0"; }

  // Reads through SaveManager, since the file itself does not hold plain text. The EXPECT does not
  // stop the function: after a failed load the parse still runs and throws if the text is not
  // JSON. The ordered JSON type keeps the keys in file order, which the root key check needs.
  Json WrittenDocument() {
    core::ArchiveText archive = core::SaveManager::Instance().LoadArchiveText();
    EXPECT_EQ(archive.status, core::ArchiveLoadStatus::Ok);
    return Json::parse(archive.text);
  }

  // The map entry of the written document, or null.
  static Json MapEntry(const Json& doc, const std::string& key) {
    // Maps are stored as an array of key and data pairs with the id as text, so the lookup needs
    // "1" and not the number 1.
    for (const Json& entry : doc["mapsData"]) {
      if (entry["key"] == key) return entry["data"];
    }
    // Becomes JSON null, which is different from the empty array of a map saved without items. The
    // test for a map whose items all left relies on telling the two apart.
    return nullptr;
  }

  // Keeps the list's order, so comparing the result checks the order of the records as well as
  // their presence.
  static std::vector<uint32_t> Indexes(const ItemArchiveList& list) {
    std::vector<uint32_t> out;
    for (const ItemArchiveDataPtr& r : list) out.push_back(r->index);
    return out;
  }
  // Key "0" holds a record's index. Iterating JSON null yields nothing, so a map entry that does
  // not exist gives an empty result here and shows up as a mismatch against the expected indexes.
  static std::vector<uint32_t> Indexes(const Json& array) {
    std::vector<uint32_t> out;
    for (const Json& r : array) out.push_back(r["0"].get<uint32_t>());
    return out;
  }

  // Forgets the in-memory archive, as a fresh start would.
  void ForgetArchive() {
    // Clears the stored lists but leaves the registered kinds, the working list itemArchiveData
    // and the file alone. The counter goes to 0, so a value such as 1020 seen after loading must
    // have come from the file.
    Model().mapsData.clear();
    Model().storageboxData.clear();
    Model().elevatorData.clear();
    Model().estateCarData.clear();
    Model().cableCarData.clear();
    Model().mapBasicData.clear();
    Model().maxItemIndex = 0;
  }

  // Replaces the whole content. Binary mode keeps the bytes as given on every platform, so a later
  // ReadFile can be compared exactly.
  static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // A file that cannot be opened reads as an empty string, not as an error.
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Finds files moved aside from either the archive or its backup, since both names begin with the
  // same prefix. Directory order is unspecified, so a caller expecting several files has to sort
  // what it reads.
  std::vector<std::filesystem::path> DamagedFiles() const {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("archive_1.0", 0) == 0 && name.find(".damaged-") != std::string::npos) out.push_back(entry.path());
    }
    return out;
  }
};

// ---- the document ----

TEST_F(SceneModelArchiveTest, SmallWorldRoundTrip) {
  // Stored: map 2 with a creator and its creation, and the elevator's cargo.
  auto creator = Record("desk", 1010, 2, 3.0f, 4.0f);
  // The creator lists 1011 and the creation names 1010 as its parent. Loading drops a link whose
  // other end does not exist, so both records have to be stored for either link to survive.
  creator->createIndexs = {1011};
  auto created = Record("cup", 1011, 2, 3.5f, 4.5f);
  created->createParentIndex = 1010;
  created->floatParam1 = 0.25f;
  Model().mapsData[2] = std::make_shared<ItemArchiveList>(ItemArchiveList{creator, created});
  // Map 101 puts this cup in the elevator. No elevator is live on map 1, so the save has to carry
  // the stored list over unchanged.
  auto rider = Record("cup", 1020, 101);
  rider->localX = 0.5f;
  rider->localY = -0.25f;
  Model().elevatorData = {rider};
  Model().maxItemIndex = 1020;

  // Live on map 1: a desk with a cup on it, a character holding a cup, and a desk in the
  // storage box.
  StartMap(1);
  items::BaseItem* desk = Live("desk", 1001, 1, 1.5f, 2.0f);
  items::BaseItem* cup = Live("cup", 1002, 1, -3.0f, 0.25f);
  // This attachment comes back as the pair {1002, 1} in frontNodes: the child's index, then the
  // attach type, where Place is stored as 1.
  ASSERT_TRUE(desk->AttachItem(cup, items::DepthType::Front, items::BaseItem::AttachType::Place, false));
  items::BaseItem* character = Live("character_5", 5, 1, 6.0f, -1.0f);
  items::BaseItem* held = Live("cup", 1003, 1, 6.5f, -0.5f);
  // The held cup goes to another list than the placed one: Ahead selects aheadNodes, and
  // LeftHandTake is stored as 3.
  ASSERT_TRUE(character->AttachItem(held, items::DepthType::Ahead, items::BaseItem::AttachType::LeftHandTake, false));
  // Map 0 with layer 9 sends this desk to the storage box list although map 1 is the one being
  // saved.
  Live("desk", 1004, 0, 0.0f, 0.0f, 9);
  Save(1, 12.5f);

  Json doc = WrittenDocument();
  std::vector<std::string> rootKeys;
  for (auto it = doc.begin(); it != doc.end(); ++it) rootKeys.push_back(it.key());
  EXPECT_EQ(rootKeys, (std::vector<std::string>{"mapsData", "sbData", "elevatorData", "estateCarData", "cableCarData",
                                                "mapBasicDataJson"}));
  ASSERT_EQ(doc["mapsData"].size(), 2u);
  EXPECT_EQ(doc["mapsData"][0]["key"], "1");
  EXPECT_EQ(doc["mapsData"][1]["key"], "2");
  // The counter stays at 1020. It is stored as passed in and not worked out again from the live
  // indexes, of which the highest is 1004.
  EXPECT_EQ(doc["mapBasicDataJson"].dump(), R"({"maxItemIndex":1020,"mapBasicData":[{"mapId":1,"cameraX":12.5}]})");

  ForgetArchive();
  Model().LoadArchiveData();
  ASSERT_EQ(Model().mapsData.count(1), 1u);
  ASSERT_EQ(Model().mapsData.count(2), 1u);
  const ItemArchiveList& map1 = *Model().mapsData[1];
  // Five items were live, but only the desk and the cup on it belong to the map's list. The
  // character, the cup in its hand and the boxed desk are written to the storage box.
  EXPECT_EQ(Indexes(map1), (std::vector<uint32_t>{1001, 1002}));
  EXPECT_EQ(map1[0]->x, 1.5f);
  EXPECT_EQ(map1[0]->y, 2.0f);
  EXPECT_EQ(map1[0]->frontNodes, (std::vector<scene::ChildNodeData>{{1002, 1}}));
  EXPECT_EQ(map1[1]->x, -3.0f);
  EXPECT_EQ(map1[1]->itemData->id, "cup");
  EXPECT_TRUE(map1[1]->resetPlace);
  const ItemArchiveList& map2 = *Model().mapsData[2];
  ASSERT_EQ(Indexes(map2), (std::vector<uint32_t>{1010, 1011}));
  EXPECT_EQ(map2[0]->createIndexs, (std::vector<uint32_t>{1011}));
  EXPECT_EQ(map2[1]->createParentIndex, 1010u);
  EXPECT_EQ(map2[1]->floatParam1, 0.25f);
  EXPECT_EQ(map2[0]->x, 3.0f);
  // The cup 1003 follows its holder into this list, right behind it, and keeps map 1 as its own
  // map, as the check on the second record shows.
  EXPECT_EQ(Indexes(Model().storageboxData), (std::vector<uint32_t>{5, 1003, 1004}));
  EXPECT_EQ(Model().storageboxData[0]->aheadNodes, (std::vector<scene::ChildNodeData>{{1003, 3}}));
  EXPECT_EQ(Model().storageboxData[1]->mapId, 1);
  EXPECT_EQ(Model().storageboxData[2]->layer, 9);
  ASSERT_EQ(Indexes(Model().elevatorData), (std::vector<uint32_t>{1020}));
  EXPECT_EQ(Model().elevatorData[0]->localX, 0.5f);
  EXPECT_EQ(Model().elevatorData[0]->localY, -0.25f);
  EXPECT_TRUE(Model().estateCarData.empty());
  EXPECT_EQ(Model().maxItemIndex, 1020u);
  EXPECT_EQ(Model().mapBasicData, (std::map<int32_t, float>{{1, 12.5f}}));
}

// Live and stored records are written by different routes. The live desk has layer and facing
// ("4", "5") before its position ("2", "3") and no local offsets; the stored ones have the
// position first and add "57" and "58". Positions are text with five decimals, so 1.5 becomes
// "1.50000".
TEST_F(SceneModelArchiveTest, DocumentTextIsExact) {
  Model().mapsData[2] = std::make_shared<ItemArchiveList>(ItemArchiveList{Record("desk", 1010, 2, 3.0f, 4.0f)});
  Model().elevatorData = {Record("cup", 1020, 101)};
  // As a double, 29.7043f is not exactly 29.7043. The expected text ends in 29.7043, so the camera
  // value has to be written in its short form and not with the digits that widening adds.
  Model().mapBasicData[2] = 29.7043f;
  Model().maxItemIndex = 1020;
  StartMap(1);
  Live("desk", 1001, 1, 1.5f, 2.0f);
  Save(1, 12.5f);
  core::ArchiveText archive = core::SaveManager::Instance().LoadArchiveText();
  EXPECT_EQ(archive.text,
            R"({"mapsData":[)"
            R"({"key":"1","data":[{"0":1001,"54":1,"1":"desk","4":0,"5":1,"2":"1.50000","3":"2.00000"}]},)"
            R"({"key":"2","data":[{"0":1010,"54":2,"1":"desk","2":"3.00000","3":"4.00000","4":0,"5":1,)"
            R"("57":"0.00000","58":"0.00000"}]}],)"
            R"("sbData":[],)"
            R"("elevatorData":[{"0":1020,"54":101,"1":"cup","2":"0.00000","3":"0.00000","4":0,"5":1,)"
            R"("57":"0.00000","58":"0.00000"}],)"
            R"("estateCarData":[],"cableCarData":[],)"
            R"("mapBasicDataJson":{"maxItemIndex":1020,)"
            R"("mapBasicData":[{"mapId":1,"cameraX":12.5},{"mapId":2,"cameraX":29.7043}]}})");
}

// After a save the in-memory lists must equal what a load would give, without a load being called.
// They are new records, so later changes to a live item's archiveData do not leak into the stored
// world.
TEST_F(SceneModelArchiveTest, SavedListsAreRebuiltFromTheWrittenText) {
  StartMap(1);
  items::BaseItem* desk = Live("desk", 1001, 1, 1.0f, 1.0f);
  Live("character_5", 5, 1);
  Save(1);
  ASSERT_EQ(Model().mapsData.count(1), 1u);
  ASSERT_EQ(Model().mapsData[1]->size(), 1u);
  // Fresh records: the live item keeps its own.
  EXPECT_NE(Model().mapsData[1]->front(), desk->archiveData);
  // The storage box list is rebuilt too: it was empty before the save and now holds the character.
  EXPECT_EQ(Indexes(Model().storageboxData), (std::vector<uint32_t>{5}));
}

TEST_F(SceneModelArchiveTest, CharacterOnMap2IsSavedInTheStorageBoxList) {
  StartMap(2);
  Live("desk", 1001, 2);
  Live("character_5", 5, 2, 4.0f, 1.0f);
  Save(2);
  Json doc = WrittenDocument();
  ASSERT_EQ(doc["sbData"].size(), 1u);
  EXPECT_EQ(doc["sbData"][0]["1"], "character_5");
  // The record keeps map 2 although it sits in the storage box list, so the character's real place
  // is not lost.
  EXPECT_EQ(doc["sbData"][0]["54"], 2);
  EXPECT_EQ(Indexes(MapEntry(doc, "2")), (std::vector<uint32_t>{1001}));
}

TEST_F(SceneModelArchiveTest, CarrierListsFollowWhetherTheCarrierIsInTheScene) {
  struct Case {
    const char* carrierKind;
    int32_t carrierMap;
    const char* arrayKey;
    // A pointer to member lets one loop body fill and check whichever carrier list the row names.
    ItemArchiveList SceneModel::*stored;
  };
  const Case cases[] = {
      {"elevator", 101, "elevatorData", &SceneModel::elevatorData},
      {"estatecar", 102, "estateCarData", &SceneModel::estateCarData},
      {"cablecar", 103, "cableCarData", &SceneModel::cableCarData},
  };
  for (const Case& c : cases) {
    for (bool present : {true, false}) {
      SCOPED_TRACE(std::string(c.carrierKind) + (present ? " present" : " absent"));
      // Removes the items of the previous round. A carrier left over from the "present" round
      // would make the "absent" round pass through the wrong branch.
      TheScene().items.clear();
      Model().*c.stored = {Record("cup", 1020, c.carrierMap)};
      StartMap(1);
      Live("desk", 1001, 1);
      if (present) Live(c.carrierKind, 1030, 1);
      // The cup 1031 is live in both rounds; only the carrier comes and goes. That isolates the
      // carrier's presence as the thing that decides where the cup is written.
      Live("cup", 1031, c.carrierMap);
      Save(1);
      Json doc = WrittenDocument();
      if (present) {
        // The live cargo replaces the stored list.
        EXPECT_EQ(Indexes(doc[c.arrayKey]), (std::vector<uint32_t>{1031}));
        EXPECT_EQ(Indexes(MapEntry(doc, "1")), (std::vector<uint32_t>{1001, 1030}));
      } else {
        EXPECT_EQ(Indexes(doc[c.arrayKey]), (std::vector<uint32_t>{1020}));
        // Without its carrier the live cup is written to the map's list even though its own map is
        // 101 or above. The stored cargo 1020 is not overwritten by it.
        EXPECT_EQ(Indexes(MapEntry(doc, "1")), (std::vector<uint32_t>{1001, 1031}));
      }
    }
  }
}


// A record can be waiting to be built when the save runs, so it is neither live nor safe to
// forget. The last argument of SaveArchiveData hands such records over.
TEST_F(SceneModelArchiveTest, AnUnbuiltRiderOfAnAbsentCarrierIsNeverDropped) {
  struct Case {
    int32_t carrierMap;
    const char* arrayKey;
    ItemArchiveList SceneModel::*stored;
  };
  const Case cases[] = {
      {101, "elevatorData", &SceneModel::elevatorData},
      {102, "estateCarData", &SceneModel::estateCarData},
      {103, "cableCarData", &SceneModel::cableCarData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrayKey);
    TheScene().items.clear();
    // 1020 rides in the carrier's stored list; 1021 is on the map's list only.
    ItemArchiveDataPtr stored = Record("cup", 1020, c.carrierMap);
    Model().*c.stored = {stored};
    StartMap(1);
    Live("desk", 1001, 1);
    // The record 1020 is passed as unbuilt and is also in the carrier's stored list, so it must be
    // written once and not twice. 1021 is found nowhere else, and leaving it out would lose the
    // item.
    Model().SaveArchiveData(1, TheScene().items, 0.0f, Model().maxItemIndex,
                            {stored, Record("cup", 1021, c.carrierMap)});
    Json doc = WrittenDocument();
    EXPECT_EQ(Indexes(doc[c.arrayKey]), (std::vector<uint32_t>{1020}));
    EXPECT_EQ(Indexes(MapEntry(doc, "1")), (std::vector<uint32_t>{1001, 1021}));
  }
}
TEST_F(SceneModelArchiveTest, ResetPlaceReadsTrueOnlyForOne) {
  struct Case {
    const char* extra;
    bool resetPlace;
  };
  // The flag is key "66". Leaving it out, 0 and 2 all read as false, so the value is compared with
  // 1 and not merely tested for being non-zero.
  const Case cases[] = {{"", false}, {R"(,"66":1)", true}, {R"(,"66":0)", false}, {R"(,"66":2)", false}};
  for (const Case& c : cases) {
    ItemArchiveList list;
    Model().ParseItemArchiveData(std::string(R"([{"0":1001,"54":1,"1":"desk","2":"1.00000","3":"2.00000")") + c.extra +
                                     "}]",
                                 list);
    ASSERT_EQ(list.size(), 1u) << c.extra;
    EXPECT_EQ(list[0]->resetPlace, c.resetPlace) << c.extra;
    EXPECT_EQ(list[0]->x, 1.0f);
  }
}

TEST_F(SceneModelArchiveTest, UnknownKindIsSkippedWithItsLogLine) {
  coretest::LogCapture log;
  core::ClientConfig::showLog = true;
  ItemArchiveList list;
  // No kind "ghost" is registered in SetUp, so the first record cannot be resolved. The desk after
  // it must still be read.
  Model().ParseItemArchiveData(R"([{"0":1001,"1":"ghost"},{"0":1002,"1":"desk"}])", list);
  EXPECT_EQ(Indexes(list), (std::vector<uint32_t>{1002}));
  EXPECT_TRUE(log.Contains("ID：ghost的物件不存在！"));
}

TEST_F(SceneModelArchiveTest, SelectingAMap) {
  Model().mapsData[2] = std::make_shared<ItemArchiveList>(ItemArchiveList{Record("desk", 1001, 2)});
  Model().mapBasicData[2] = 5.5f;
  Model().storageboxData = {Record("character_5", 5, 2)};
  struct Case {
    int32_t mapId;
    bool isEmptyScene;
    float cameraX;
  };
  // Map 2 has both records and a saved camera, so it is not empty and uses 5.5. Map 3 has neither
  // and falls back to its own start position, 32.66. Map 9 has no start position to fall back on
  // and ends at 0.
  const Case cases[] = {{2, false, 5.5f}, {3, true, 32.66f}, {9, true, 0.0f}};
  for (const Case& c : cases) {
    // Each round starts from InitData, so the flags and camera of the map selected before cannot
    // pass for the result of this one.
    Model().InitData();
    Model().LoadArchiveData(c.mapId);
    EXPECT_EQ(Model().isEmptyScene, c.isEmptyScene) << c.mapId;
    EXPECT_EQ(Model().cameraX, c.cameraX) << c.mapId;
    EXPECT_TRUE(Model().isSBArchiveExist);
  }
  Model().LoadArchiveData(2);
  // Compares pointers: the working list is the stored list itself, not a copy. Whatever edits or
  // clears the one in place changes the other.
  EXPECT_EQ(Model().itemArchiveData, Model().mapsData[2]);
}

// A desk lies in both places and the one on the map wins. The character is only in the storage box
// list and is found there, behind a record of another kind. A registered kind without a record
// gives null.
TEST_F(SceneModelArchiveTest, GetItemArchiveDataLooksInTheMapThenTheStorageBox) {
  auto inMap = Record("desk", 1001, 1);
  auto inBox = Record("desk", 1002, 0, 0, 0, 9);
  auto character = Record("character_5", 5, 1);
  Model().itemArchiveData->push_back(inMap);
  Model().storageboxData = {inBox, character};
  EXPECT_EQ(Model().GetItemArchiveData("desk"), inMap);
  EXPECT_EQ(Model().GetItemArchiveData("character_5"), character);
  EXPECT_EQ(Model().GetItemArchiveData("cup"), nullptr);
}

TEST_F(SceneModelArchiveTest, MaxItemIndexIsReadFromNumberOrText) {
  struct Case {
    const char* value;
    uint32_t expected;
  };
  // Text holding a number is accepted like a number. Text that is no number, a negative value and
  // 4294967296, which is one more than 32 bits can hold, all give the starting value 1000.
  const Case cases[] = {{"1234", 1234}, {R"("1500")", 1500}, {R"("abc")", 1000}, {"-3", 1000}, {"4294967296", 1000}};
  for (const Case& c : cases) {
    // A value that no row expects, so a result of 1000 shows that the counter was really set and
    // not just left as it was.
    Model().maxItemIndex = 7;
    Model().LoadOtherArchiveData(Json::parse(std::string(R"({"mapBasicDataJson":{"maxItemIndex":)") + c.value +
                                             R"(,"mapBasicData":[{"mapId":3,"cameraX":1.25}]}})"));
    EXPECT_EQ(Model().maxItemIndex, c.expected) << c.value;
    EXPECT_EQ(Model().mapBasicData, (std::map<int32_t, float>{{3, 1.25f}}));
  }
}

// ---- index generation ----

TEST_F(SceneModelArchiveTest, GenerateItemIndex) {
  // The places an index may already be taken in. A search that misses one of them would hand out a
  // number twice, and links between records are kept by that number.
  enum class Where { Map, Working, StorageBox, Elevator, EstateCar, CableCar, Live };
  struct Case {
    uint32_t counter;
    std::vector<uint32_t> inUse;
    Where where;
    uint32_t expected;
  };
  // The counter is advanced first and then moved past used numbers. From 1000 with 1001 and 1002
  // taken the result is 1003. From 4294967294 the next number is taken, the count starts over at
  // 1000, and with 1000 and 1001 taken it ends at 1002. Results below 1000 are not given out: a
  // counter of 0 yields 1000.
  const Case cases[] = {
      {4294967295u, {}, Where::Map, 1000},
      {999, {}, Where::Map, 1000},
      {1000, {}, Where::Map, 1001},
      {0, {}, Where::Map, 1000},
      {1000, {1001, 1002}, Where::Map, 1003},
      {1000, {1001}, Where::Working, 1002},
      {1000, {1001}, Where::StorageBox, 1002},
      {1000, {1001}, Where::Elevator, 1002},
      {1000, {1001}, Where::EstateCar, 1002},
      {1000, {1001}, Where::CableCar, 1002},
      {1000, {1001, 1002}, Where::Live, 1003},
      {4294967294u, {4294967295u, 1000, 1001}, Where::Map, 1002},
      {4294967293u, {4294967294u}, Where::StorageBox, 4294967295u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    // Live items are dropped separately from the archive lists, because a leftover item would
    // still occupy its index in the next row.
    TheScene().items.clear();
    Model().ResetArchiveData();
    for (uint32_t index : c.inUse) {
      ItemArchiveDataPtr r = Record("desk", index, 1);
      switch (c.where) {
        case Where::Map:
          // Indexing the map creates a null pointer for a new key, so the list has to be made
          // before the first record is added.
          if (!Model().mapsData[3]) Model().mapsData[3] = std::make_shared<ItemArchiveList>();
          Model().mapsData[3]->push_back(r);
          break;
        case Where::Working:
          Model().itemArchiveData->push_back(r);
          break;
        case Where::StorageBox:
          Model().storageboxData.push_back(r);
          break;
        case Where::Elevator:
          Model().elevatorData.push_back(r);
          break;
        case Where::EstateCar:
          Model().estateCarData.push_back(r);
          break;
        case Where::CableCar:
          Model().cableCarData.push_back(r);
          break;
        case Where::Live:
          Live("desk", index, 1);
          break;
      }
    }
    // Set last, after the records are in place, so nothing done while preparing the row can change
    // the starting point.
    Model().maxItemIndex = c.counter;
    EXPECT_EQ(Model().GenerateItemIndex(), c.expected);
    // The counter moves to the number handed out, so the next call continues from there.
    EXPECT_EQ(Model().maxItemIndex, c.expected);
  }
}

// A file that does not exist is an ordinary start and not a loss, so archiveRestoreFailed stays
// false. The storage box list set before the load is left as it is, unlike when the archive and
// its backup are both unreadable.
TEST_F(SceneModelArchiveTest, NoFileEmptiesOnlyTheMaps) {
  Model().mapsData[2] = std::make_shared<ItemArchiveList>(ItemArchiveList{Record("desk", 1001, 2)});
  Model().storageboxData = {Record("character_5", 5, 1)};
  Model().LoadArchiveData();
  EXPECT_TRUE(Model().mapsData.empty());
  EXPECT_EQ(Indexes(Model().storageboxData), (std::vector<uint32_t>{5}));
  EXPECT_FALSE(Model().archiveRestoreFailed);
}

TEST_F(SceneModelArchiveTest, ResetDropsEverythingAndTheFile) {
  StartMap(1);
  Live("desk", 1001, 1);
  Save(1);
  ASSERT_TRUE(std::filesystem::exists(ArchivePath()));
  Model().storageboxData = {Record("character_5", 5, 1)};
  Model().maxItemIndex = 5000;
  // The scene is emptied before the reset because live items count as users of their index. With
  // the desk 1001 still in the scene, the number generated below would be 1002 and not 1001.
  TheScene().ClearScene();
  Model().ResetArchiveData();
  EXPECT_TRUE(Model().mapsData.empty());
  EXPECT_TRUE(Model().storageboxData.empty());
  EXPECT_TRUE(Model().mapBasicData.empty());
  EXPECT_TRUE(Model().itemArchiveData->empty());
  EXPECT_FALSE(std::filesystem::exists(ArchivePath()));
  // Shows that the counter of 5000 was put back to 1000, since the next number is 1001.
  EXPECT_EQ(Model().GenerateItemIndex(), 1001u);
  // A load after the reset has to find nothing on disk either. Without this step a world coming
  // back from a remaining file would go unnoticed.
  ForgetArchive();
  Model().LoadArchiveData();
  EXPECT_TRUE(Model().mapsData.empty());
}

// ---- link clean-up ----

TEST_F(SceneModelArchiveTest, CheckRedundantData) {
  struct Case {
    int32_t mapId;
    uint32_t index;
    RedundantData::DataType type;
    // For CreateIndex this is the entry to remove from createIndexs. The CreateParentIndex rows
    // pass 0, because there the record's single parent link is cleared.
    uint32_t relateIndex;
    bool elevatorPresent;
    std::vector<uint32_t> map2Created;  // createIndexs of 1002 on map 2 afterwards
    uint32_t map2Parent;                // createParentIndex of 1002 on map 2 afterwards
    uint32_t riderParent;               // createParentIndex of 1003 in the elevator afterwards
  };
  // In the first row map 1 is current, so 1002 on map 2 is found and loses 1005, keeping 1006. In
  // the third row map 2 itself is current and its stored list is left alone. The rider 1003 is
  // changed only while no elevator is present; once it is, the stored cargo is not touched.
  const Case cases[] = {
      {1, 1002, RedundantData::DataType::CreateIndex, 1005, false, {1006}, 1001, 7},
      {1, 1002, RedundantData::DataType::CreateParentIndex, 0, false, {1005, 1006}, 0, 7},
      {2, 1002, RedundantData::DataType::CreateIndex, 1005, false, {1005, 1006}, 1001, 7},
      {1, 1003, RedundantData::DataType::CreateParentIndex, 0, false, {1005, 1006}, 1001, 0},
      {1, 1003, RedundantData::DataType::CreateParentIndex, 0, true, {1005, 1006}, 1001, 7},
      // The storage box is not searched.
      {1, 1004, RedundantData::DataType::CreateParentIndex, 0, false, {1005, 1006}, 1001, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The lists share these records, so the local pointers show what the call changed without
    // looking anything up again.
    auto onMap2 = Record("desk", 1002, 2);
    onMap2->createParentIndex = 1001;
    onMap2->createIndexs = {1005, 1006};
    auto rider = Record("cup", 1003, 101);
    rider->createParentIndex = 7;
    auto boxed = Record("cup", 1004, 0, 0, 0, 9);
    boxed->createParentIndex = 7;
    Model().mapsData.clear();
    Model().mapsData[2] = std::make_shared<ItemArchiveList>(ItemArchiveList{onMap2});
    Model().elevatorData = {rider};
    Model().storageboxData = {boxed};
    Model().CheckRedundantData(c.mapId, c.index, c.type, c.relateIndex, c.elevatorPresent, false, false);
    EXPECT_EQ(onMap2->createIndexs, c.map2Created);
    EXPECT_EQ(onMap2->createParentIndex, c.map2Parent);
    EXPECT_EQ(rider->createParentIndex, c.riderParent);
    EXPECT_EQ(boxed->createParentIndex, 7u);
  }
  ItemArchiveList list{Record("desk", 1008, 1)};
  // The result says whether the index is in the list: 1008 is, 1009 is not.
  EXPECT_TRUE(SceneModel::CheckRedundantDataInList(1008, RedundantData::DataType::CreateParentIndex, 0, list));
  EXPECT_FALSE(SceneModel::CheckRedundantDataInList(1009, RedundantData::DataType::CreateParentIndex, 0, list));
}

// ---- stopped and failed saves ----

TEST_F(SceneModelArchiveTest, MissingItemStopsTheSaveAndKeepsTheFile) {
  StartMap(1);
  Live("desk", 1001, 1, 1.0f, 1.0f);
  Save(1);
  const std::string before = ReadFile(ArchivePath());

  TheScene().items.clear();
  // The desk is put at another place than in the first save. If the stopped save wrote anything,
  // the file would differ, and the reloaded x would be 2 and not 1.
  Live("desk", 1001, 1, 2.0f, 2.0f);
  items::BaseItem* gone = Live("cup", 1002, 1);
  // Destruction takes effect with the next frame, hence the Frames call. After that the scene's
  // entry for the cup is still there but no longer resolves to an item.
  engine::Object::Destroy(gone->GetNode());
  Frames(1);
  coretest::LogCapture log;
  core::ClientConfig::showLog = true;
  // Emptied so that finding map 1 afterwards can only mean the archive was read again.
  Model().mapsData.clear();
  Save(1);
  EXPECT_TRUE(log.Contains("地图1对象丢失，前一个物件序号为：0"));
  EXPECT_EQ(ReadFile(ArchivePath()), before);
  // The archive was read back from the file.
  ASSERT_EQ(Model().mapsData.count(1), 1u);
  EXPECT_EQ(Model().mapsData[1]->front()->x, 1.0f);
}

// ---- damaged files ----

TEST_F(SceneModelArchiveTest, DamagedArchiveIsRestoredFromTheBackup) {
  StartMap(1);
  items::BaseItem* desk = Live("desk", 1001, 1, 1.0f, 1.0f);
  Save(1);
  desk->GetNode()->SetPosition(engine::Vector3(2.0f, 2.0f, 0.0f));
  // The second save turns the first into the backup. The two differ in x, 1 against 2, so the
  // value read back tells which file was used.
  Save(1);
  WriteFile(ArchivePath(), "not a gzip member");

  ForgetArchive();
  Model().LoadArchiveData();
  EXPECT_FALSE(Model().archiveRestoreFailed);
  ASSERT_EQ(Model().mapsData.count(1), 1u);
  // The backup holds the save before the last.
  EXPECT_EQ(Model().mapsData[1]->front()->x, 1.0f);
  // The unreadable file is moved aside under a new name with its bytes unchanged, so its content
  // can still be examined.
  ASSERT_EQ(DamagedFiles().size(), 1u);
  EXPECT_EQ(ReadFile(DamagedFiles()[0]), "not a gzip member");
}

TEST_F(SceneModelArchiveTest, LostArchiveIsReportedAndNeverWrittenOver) {
  StartMap(1);
  Live("desk", 1001, 1, 1.0f, 1.0f);
  Save(1);
  // Saving twice makes sure a backup exists as well, so that both files can be spoiled below.
  Save(1);
  WriteFile(ArchivePath(), "damaged one");
  WriteFile(dataDir / "archive_1.0.bak", "damaged two");

  // Filled so the test can see them emptied. Keeping them would mix parts of the earlier world
  // with an otherwise empty one.
  Model().storageboxData = {Record("character_5", 5, 1)};
  Model().elevatorData = {Record("cup", 1020, 101)};
  Model().LoadArchiveData();
  EXPECT_TRUE(Model().archiveRestoreFailed);
  EXPECT_TRUE(Model().mapsData.empty());
  EXPECT_TRUE(Model().storageboxData.empty());
  EXPECT_TRUE(Model().elevatorData.empty());
  EXPECT_TRUE(Model().mapBasicData.empty());

  // Playing on writes a new archive beside the files moved aside.
  Save(1);
  EXPECT_TRUE(std::filesystem::exists(ArchivePath()));
  std::vector<std::string> kept;
  // Compares contents and not names, since the names given to files moved aside are not fixed.
  for (const std::filesystem::path& p : DamagedFiles()) kept.push_back(ReadFile(p));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"damaged one", "damaged two"}));
}

// ---- the player's world is kept ----

// The engine log lines that name one record.
std::vector<std::string> About(const coretest::LogCapture& log, uint32_t index, const std::string& kindId) {
  std::vector<std::string> out;
  // The index sits between the leading word and the full-width bracket, so a search for 100 does
  // not match a line about 1002. A change to how the log names a record has to be followed here,
  // or the line counts drop to 0.
  const std::string name = "物件 " + std::to_string(index) + "（" + kindId + "）";
  for (const coretest::LogCapture::Line& line : log.lines) {
    if (line.text.find(name) != std::string::npos) out.push_back(line.text);
  }
  return out;
}

// Used in failure messages, where the whole log shows which unexpected line spoiled a count.
std::vector<std::string> Texts(const coretest::LogCapture& log) {
  std::vector<std::string> out;
  for (const coretest::LogCapture::Line& line : log.lines) out.push_back(line.text);
  return out;
}

TEST_F(SceneModelArchiveTest, ADamagedLinkOrListCostsOnlyItselfNotTheRecord) {
  coretest::LogCapture log;
  // One bad child link among good ones, and a created-items list that does not parse.
  const std::string table = R"({"0":1002,"54":1,"1":"desk","5":1,"9":"1001,1|abc,,|","7":"10x4"})";
  ItemArchiveList list;
  Model().ParseItemArchiveData(
      R"([{"0":1001,"54":1,"1":"cup","5":1},)" + table + R"(,{"0":1003,"54":1,"1":"cup","5":1}])", list);
  // The records on both sides of the damaged one are read too, so parsing carries on after a bad
  // field.
  ASSERT_EQ(Indexes(list), (std::vector<uint32_t>{1001, 1002, 1003}));
  // The field is split at the bars into "1001,1", "abc,," and an empty piece. Only the first names
  // a child and an attach type, so it alone becomes a link.
  EXPECT_EQ(list[1]->frontNodes, (std::vector<scene::ChildNodeData>{{1001, 1}}));
  EXPECT_TRUE(list[1]->createIndexs.empty());
  // Two bad links and the list: one line each, naming the record.
  EXPECT_EQ(About(log, 1002, "desk").size(), 3u);
}

// Each value outside what the game can hold, as stored: what is read back, and one engine
// log line naming the record. The archive written afterwards reads back clean.
struct RepairCase {
  const char* name;
  const char* record;  // the desk 1002 on map 1, beside a cup 1001 and the character 5
  // Receives the desk as read back. It is not called when the desk was dropped, which is why the
  // row for an unknown kind can pass null.
  std::function<void(const ItemArchiveData& desk)> check;
  bool deskDropped = false;
  // The record the line names.
  uint32_t logIndex = 1002;
  const char* logKind = "desk";
};

class RecordRepairTest : public SceneModelArchiveTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RecordRepairTest, AValueOutOfRangeIsRepairedOrDroppedWithOneLine) {
  const RepairCase& c = GetParam();
  // The surroundings decide what each row means. Cup 1001 and character 5 exist, so links to them
  // can hold, while 77, 1500, 1600 and 1999 name nothing. The counter is 1010, so a desk that
  // arrives with the used index 1001 is renumbered 1011.
  const std::string doc = std::string(R"({"mapsData":[{"key":"1","data":[{"0":1001,"54":1,"1":"cup","5":1},)") +
                          c.record + R"(]}],"sbData":[{"0":5,"54":1,"1":"character_5","5":1}],)" +
                          R"("mapBasicDataJson":{"maxItemIndex":1010,"mapBasicData":[]}})";
  // Stored as a real archive, so the load checks links across the whole world, including the
  // storage box, and not just one list.
  ASSERT_TRUE(core::SaveManager::Instance().SaveArchive(doc));
  {
    coretest::LogCapture log;
    Model().LoadArchiveData();
    ASSERT_EQ(Model().mapsData.count(1), 1u);
    const ItemArchiveList& map = *Model().mapsData[1];
    const ItemArchiveData* desk = nullptr;
    for (const ItemArchiveDataPtr& r : map) {
      if (r->itemData->id == "desk") desk = r.get();
    }
    EXPECT_EQ(desk == nullptr, c.deskDropped) << c.name;
    if (desk) c.check(*desk);
    std::vector<std::string> lines = About(log, c.logIndex, c.logKind);
    // Exactly one line is expected. None would hide a change to the player's world, and more would
    // report the same damage twice.
    EXPECT_EQ(lines.size(), 1u) << c.name << "\n" << ::testing::PrintToString(Texts(log));
  }
  // Written again, the repaired world reads back with nothing left to mend.
  StartMap(1);
  // Map 2 is saved so that map 1 is written from its repaired stored records. Saving map 1 would
  // replace them with the live items, of which there are none.
  Save(2);
  coretest::LogCapture again;
  Model().LoadArchiveData();
  EXPECT_TRUE(again.lines.empty()) << c.name << "\n" << ::testing::PrintToString(Texts(again));
}

INSTANTIATE_TEST_SUITE_P(
    Values, RecordRepairTest,
    ::testing::Values(
        RepairCase{"facing0", R"({"0":1002,"54":1,"1":"desk","5":0})",
                   [](const ItemArchiveData& d) { EXPECT_EQ(d.dirX, 1); }},
        RepairCase{"facingMinus5", R"({"0":1002,"54":1,"1":"desk","5":-5})",
                   [](const ItemArchiveData& d) { EXPECT_EQ(d.dirX, -1); }},
        RepairCase{"layer", R"({"0":1002,"54":1,"1":"desk","5":1,"4":7})",
                   [](const ItemArchiveData& d) { EXPECT_EQ(d.layer, 0); }},
        RepairCase{"attachType", R"({"0":1002,"54":1,"1":"desk","5":1,"9":"1001,99"})",
                   [](const ItemArchiveData& d) { EXPECT_TRUE(d.frontNodes.empty()); }},
        RepairCase{"putParentAttach", R"({"0":1002,"54":1,"1":"desk","5":1,"69":5,"70":99,"71":1})",
                   [](const ItemArchiveData& d) { EXPECT_EQ(d.putParentItemIndex, 0u); }},
        RepairCase{"putParentDepth", R"({"0":1002,"54":1,"1":"desk","5":1,"69":5,"70":3,"71":4})",
                   [](const ItemArchiveData& d) { EXPECT_EQ(d.putParentItemIndex, 0u); }},
        RepairCase{"putParentMissing", R"({"0":1002,"54":1,"1":"desk","5":1,"69":77,"70":3,"71":1})",
                   [](const ItemArchiveData& d) { EXPECT_EQ(d.putParentItemIndex, 0u); }},
        RepairCase{"indexUsed", R"({"0":1001,"54":1,"1":"desk","5":1})",
                   [](const ItemArchiveData& d) { EXPECT_EQ(d.index, 1011u); }, false, 1001},
        RepairCase{"childMissing", R"({"0":1002,"54":1,"1":"desk","5":1,"10":"1001,1|1999,1"})",
                   [](const ItemArchiveData& d) {
                     // Only the link to 1999, which does not exist, is gone; the good link beside
                     // it in the same field stays.
                     EXPECT_EQ(d.aheadNodes, (std::vector<scene::ChildNodeData>{{1001, 1}}));
                   }},
        RepairCase{"childIsItself", R"({"0":1002,"54":1,"1":"desk","5":1,"9":"1002,1"})",
                   [](const ItemArchiveData& d) { EXPECT_TRUE(d.frontNodes.empty()); }},
        RepairCase{"creatorMissing", R"({"0":1002,"54":1,"1":"desk","5":1,"6":1500})",
                   [](const ItemArchiveData& d) { EXPECT_EQ(d.createParentIndex, 0u); }},
        RepairCase{"creationMissing", R"({"0":1002,"54":1,"1":"desk","5":1,"7":"1001,1600"})",
                   [](const ItemArchiveData& d) { EXPECT_EQ(d.createIndexs, (std::vector<uint32_t>{1001})); }},
        RepairCase{"xFar", R"({"0":1002,"54":1,"1":"desk","5":1,"2":"1e30","3":"2.00000"})",
                   [](const ItemArchiveData& d) {
                     // Each coordinate is judged by itself: the impossible x becomes 0 while y
                     // keeps its 2.
                     EXPECT_EQ(d.x, 0.0f);
                     EXPECT_EQ(d.y, 2.0f);
                   }},
        RepairCase{"yNotFinite", R"({"0":1002,"54":1,"1":"desk","5":1,"3":"nan"})",
                   [](const ItemArchiveData& d) { EXPECT_EQ(d.y, 0.0f); }},
        RepairCase{"localFar", R"({"0":1002,"54":1,"1":"desk","5":1,"57":-1e9})",
                   [](const ItemArchiveData& d) { EXPECT_EQ(d.localX, 0.0f); }},
        RepairCase{"flagWrongType", R"({"0":1002,"54":1,"1":"desk","5":1,"8":[true]})",
                   [](const ItemArchiveData& d) { EXPECT_FALSE(d.forceStand); }},
        RepairCase{"listWrongType", R"({"0":1002,"54":1,"1":"desk","5":1,"11":{"a":[1]}})",
                   [](const ItemArchiveData& d) { EXPECT_TRUE(d.behindNodes.empty()); }},
        RepairCase{"unknownKind", R"({"0":1002,"54":1,"1":"sofa","5":1})", nullptr, true, 1002, "sofa"}),
    [](const ::testing::TestParamInfo<RepairCase>& info) { return std::string(info.param.name); });

// Loops of children and children claimed twice: each link that cannot be is dropped with a
// line, the records stay.
TEST_F(SceneModelArchiveTest, ChildLinksThatLoopOrClaimAChildTwiceAreDropped) {
  // 1001 and 1002 name each other as child, while 1003 and 1005 both claim the cup 1004. The cup's
  // record comes after both claims, so links can only be judged once the whole list is known.
  const std::string doc = R"({"mapsData":[{"key":"1","data":[
      {"0":1001,"54":1,"1":"desk","5":1,"9":"1002,1"},
      {"0":1002,"54":1,"1":"desk","5":1,"9":"1001,1"},
      {"0":1003,"54":1,"1":"desk","5":1,"9":"1004,1"},
      {"0":1005,"54":1,"1":"desk","5":1,"9":"1004,1"},
      {"0":1004,"54":1,"1":"cup","5":1}]}]})";
  ASSERT_TRUE(core::SaveManager::Instance().SaveArchive(doc));
  coretest::LogCapture log;
  Model().LoadArchiveData();
  const ItemArchiveList& map = *Model().mapsData[1];
  // Five records go in and five come out in the same order; only links were removed.
  ASSERT_EQ(Indexes(map), (std::vector<uint32_t>{1001, 1002, 1003, 1005, 1004}));
  // The loop 1001 -> 1002 -> 1001 loses the link back into the first; the cup stays with
  // its first parent.
  EXPECT_EQ(map[0]->frontNodes, (std::vector<scene::ChildNodeData>{{1002, 1}}));
  EXPECT_TRUE(map[1]->frontNodes.empty());
  EXPECT_EQ(map[2]->frontNodes, (std::vector<scene::ChildNodeData>{{1004, 1}}));
  EXPECT_TRUE(map[3]->frontNodes.empty());
  // The line names the parent that loses the link, not the child: 1005 for the second claim, 1002
  // for the loop. 1001 keeps its link and is not mentioned.
  EXPECT_EQ(About(log, 1005, "desk").size(), 1u);
  EXPECT_EQ(About(log, 1002, "desk").size(), 1u);
  EXPECT_TRUE(About(log, 1001, "desk").empty());
}

// A saved camera position far off the map is dropped with a line; the map's own start
// position is used instead.
TEST_F(SceneModelArchiveTest, ACameraValueFarOffTheMapIsDropped) {
  // Loads the map settings, so that map 1 has a start position to compare with at the end.
  Model().InitMapConfig();
  ASSERT_TRUE(core::SaveManager::Instance().SaveArchive(
      R"({"mapsData":[],"mapBasicDataJson":{"maxItemIndex":1000,"mapBasicData":[{"mapId":1,"cameraX":1e30},{"mapId":2,"cameraX":4.5}]}})"));
  coretest::LogCapture log;
  Model().LoadArchiveData();
  EXPECT_EQ(Model().mapBasicData, (std::map<int32_t, float>{{2, 4.5f}}));
  EXPECT_TRUE(log.Contains("地图镜头数据无效"));
  // The dropped value leaves no saved camera for map 1, so selecting the map has to fall back.
  Model().LoadArchiveData(1);
  EXPECT_EQ(Model().cameraX, Model().GetMapData(1)->cameraX);
}

// A map entry whose key is no map id costs only itself: the storage box keeps one record
// per child and character, and no copy is built from the stray entry.
TEST_F(SceneModelArchiveTest, AMapKeyThatIsNoMapIdDropsOnlyThatEntry) {
  // Both stray entries repeat the character 5 and the cup 1003 that the storage box holds. If they
  // were read, those indexes would be used twice and the box's own records would be the ones to be
  // renumbered or to lose links.
  const std::string doc = R"({"mapsData":[
      {"key":"1","data":[{"0":1001,"54":1,"1":"desk","5":1}]},
      {"key":"abc","data":[{"0":5,"54":1,"1":"character_5","5":1},{"0":1003,"54":0,"1":"cup","5":1}]},
      {"key":"7","data":[{"0":5,"54":1,"1":"character_5","5":1},{"0":1003,"54":0,"1":"cup","5":1}]}],
    "sbData":[{"0":5,"54":1,"1":"character_5","5":1,"9":"1003,3"},{"0":1003,"54":0,"1":"cup","5":1}]})";
  ASSERT_TRUE(core::SaveManager::Instance().SaveArchive(doc));
  coretest::LogCapture log;
  Model().LoadArchiveData();
  EXPECT_EQ(Model().mapsData.size(), 1u);
  EXPECT_EQ(Indexes(Model().storageboxData), (std::vector<uint32_t>{5, 1003}));
  EXPECT_EQ(Model().storageboxData[0]->frontNodes, (std::vector<scene::ChildNodeData>{{1003, 3}}));
  // One line for each stray entry and none for the records inside them.
  EXPECT_EQ(log.lines.size(), 2u) << ::testing::PrintToString(Texts(log));
}

TEST_F(SceneModelArchiveTest, BadRecordCostsOnlyItselfWhenSaving) {
  coretest::LogCapture log;
  core::ClientConfig::showLog = true;
  StartMap(1);
  Live("desk", 1001, 1);
  // Placed between two sound desks, so the test shows that the items saved before and after the
  // failing one are both kept.
  Live<BrokenPackItem>("cup", 1002, 1);
  Live("desk", 1003, 1);
  Save(1);
  EXPECT_EQ(Indexes(MapEntry(WrittenDocument(), "1")), (std::vector<uint32_t>{1001, 1003}));
  EXPECT_TRUE(log.Contains("存档数据异常：broken pack  ->  "));
}

TEST_F(SceneModelArchiveTest, MapWhoseItemsAllLeftIsSavedEmpty) {
  coretest::LogCapture log;
  core::ClientConfig::showLog = true;
  // A stored desk from an earlier visit. The save must replace it with nothing and not keep it
  // because no live item belongs to the map.
  Model().mapsData[1] = std::make_shared<ItemArchiveList>(ItemArchiveList{Record("desk", 1001, 1)});
  StartMap(1);
  Live("character_5", 5, 1);
  Live("desk", 1004, 0, 0.0f, 0.0f, 9);
  Save(1);
  EXPECT_FALSE(log.Contains("ArchiveData is Error"));
  Json doc = WrittenDocument();
  // The entry has to be present with an empty array. Leaving it out would make the map look as if
  // it had never been saved.
  EXPECT_EQ(MapEntry(doc, "1"), Json::array());
  EXPECT_EQ(Indexes(doc["sbData"]), (std::vector<uint32_t>{5, 1004}));

  ForgetArchive();
  Model().LoadArchiveData();
  // Follows the game's order: the file is read, the selection state is reset, then the map is
  // chosen.
  Model().InitData();
  Model().LoadArchiveData(1);
  // The map is not refilled with its default items.
  EXPECT_FALSE(Model().isEmptyScene);
  EXPECT_TRUE(Model().itemArchiveData->empty());
}

TEST_F(SceneModelArchiveTest, LeavingAMapKeepsItsStoredRecords) {
  Model().mapsData[2] =
      std::make_shared<ItemArchiveList>(ItemArchiveList{Record("desk", 1010, 2), Record("cup", 1011, 2)});
  // Map 2 is selected and left without a save; the next map's loading starts afresh.
  Model().InitData();
  Model().LoadArchiveData(2);
  // After the selection the working list and the stored list of map 2 are one object. InitData
  // therefore has to put a new list in its place; clearing the old one would empty the stored map,
  // and the next save would write that loss to the file.
  Model().InitData();
  EXPECT_TRUE(Model().itemArchiveData->empty());
  EXPECT_EQ(Model().mapsData[2]->size(), 2u);

  Model().LoadArchiveData(1);
  StartMap(1);
  Live("desk", 1001, 1);
  Save(1);
  // Map 2 was not the map being saved, yet both of its records reach the file.
  EXPECT_EQ(Indexes(MapEntry(WrittenDocument(), "2")), (std::vector<uint32_t>{1010, 1011}));
}

TEST_F(SceneModelArchiveTest, AStoredMapLetsGoOfCharactersThatLeftItThroughTheStorageBox) {
  // Map 4's bench holds three characters: one was taken out of the box here (now on map 2),
  // one was put into the box here, one still waits in the box, untouched, as map 4's.
  ItemArchiveDataPtr bench = Record("desk", 1113, 4);
  // Four links: 5, 6 and 7 are characters, and 1114 is an ordinary cup on the same map that must
  // not be affected.
  bench->aheadNodes = {{5, 1}, {6, 1}, {7, 1}, {1114, 1}};
  Model().mapsData[4] = std::make_shared<ItemArchiveList>(ItemArchiveList{bench, Record("cup", 1114, 4)});
  StartMap(2);
  // Three states of a character: 5 now belongs to map 2, 6 has map 0 as its own, and 7 is in the
  // box but still counts as map 4's. Only the first two have left the bench.
  Live("character_5", 5, 2, 4.0f, 1.0f);
  Live("character_5", 6, 0, 0.0f, 0.0f, 9);
  Live("character_5", 7, 4, 0.0f, 0.0f, 9);
  coretest::LogCapture log;
  core::ClientConfig::showLog = true;
  Save(2);
  const Json stored = MapEntry(WrittenDocument(), "4");
  ASSERT_EQ(stored.size(), 2u);
  // The links left over keep their order and attach types, joined by a bar.
  EXPECT_EQ(stored[0]["10"], "7,1|1114,1");
  EXPECT_TRUE(log.Contains("物件 1113（desk）不再连接子物件 5：它已离开地图 4，现在地图 2"));
  EXPECT_TRUE(log.Contains("不再连接子物件 6：它已离开地图 4，现在地图 0"));

  // The written world reads back with each child on one parent and no mend.
  coretest::LogCapture reread;
  ForgetArchive();
  Model().LoadArchiveData();
  EXPECT_FALSE(reread.Contains("存档记录修复"));
}

TEST_F(SceneModelArchiveTest, SavingKeepsTheWorkingList) {
  Model().mapsData[1] = std::make_shared<ItemArchiveList>(ItemArchiveList{Record("desk", 1001, 1)});
  Model().LoadArchiveData(1);
  // Holds on to the list that was selected before the save, which at this point is also the stored
  // list of map 1.
  scene::ItemArchiveListPtr working = Model().itemArchiveData;
  StartMap(1);
  Live("desk", 1001, 1);
  Save(1);
  EXPECT_EQ(Indexes(*working), (std::vector<uint32_t>{1001}));
  // The save puts a new list into mapsData and does not refill the old one, so code still going
  // through the working list is not disturbed.
  EXPECT_NE(Model().mapsData[1], working);
  EXPECT_EQ(Indexes(*Model().mapsData[1]), (std::vector<uint32_t>{1001}));
}

TEST_F(SceneModelArchiveTest, FailedWriteReloadsAndFires) {
  StartMap(1);
  Live("desk", 1001, 1, 1.0f, 1.0f);
  Save(1);
  const std::string before = ReadFile(ArchivePath());
  SaveFailedListener listener;
  core::GlobalEventSystem::Bind(core::GameEvent::SAVE_DATA_FAILED,
                                core::MakeHandler(&listener, &SaveFailedListener::OnFailed));
  // A folder in the way of the new file's temporary name makes the write fail.
  std::filesystem::create_directories(dataDir / "archive_1.0.tmp" / "busy");
  TheScene().items.clear();
  Live("desk", 1001, 1, 5.0f, 5.0f);
  // This map exists in memory only. Its absence after the failed write shows that the archive was
  // read back from the file and not merely left as it was.
  Model().mapsData[3] = std::make_shared<ItemArchiveList>(ItemArchiveList{Record("desk", 1050, 3)});
  Save(1);
  // One failed write gives one event, so a listener that tells the player does so once.
  EXPECT_EQ(listener.count, 1);
  EXPECT_EQ(Model().mapsData.count(3), 0u);
  EXPECT_EQ(ReadFile(ArchivePath()), before);
  // The in-memory archive is the file's again.
  ASSERT_EQ(Model().mapsData.count(1), 1u);
  EXPECT_EQ(Model().mapsData[1]->front()->x, 1.0f);
}

}  // namespace
