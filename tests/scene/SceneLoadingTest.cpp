// Loading a map: the order of the steps, the items with their parents, depth, scale and
// place after loading, stored records against the layout's defaults, the storage box, loads
// that fail, and clearing the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AssetBundleManager.h"
#include "core/CameraManager.h"
#include "core/DepthManager.h"
#include "core/GamePoolManager.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/DepthSystem.h"
#include "scene/ItemFactory.h"
#include "scene/Map.h"
#include "scene/MovingCarrier.h"
#include "scene/StorageBox.h"
#include "tests/scene/SceneLoadingTestSupport.h"

namespace {

using items::BaseItem;
using loadingtest::LoadingFixture;

const std::vector<std::string> kPooledEffects = {"assets/effect/efc_water_wave", "assets/effect/efc_water_fall",
                                                 "assets/effect/efc_explode_1", "assets/effect/efc_blink_1"};

bool Listed(const items::DepthSystem::NodeList& list, const BaseItem* item) {
  for (const auto& node : list) {
    if (node && node->item.Get() == item) return true;
  }
  return false;
}

TEST_F(LoadingFixture, TheStepsRunInOrderAndTheSceneStartsOnlyOnceEveryLoadIsIn) {
  scene::Scene& s = TheScene();
  s.InitMap(Model().GetMapData(1));
  // The first frame at which each step shows.
  std::map<std::string, int32_t> first;
  auto note = [&](const std::string& step, bool done, int32_t frame) {
    if (done && !first.count(step)) first[step] = frame;
  };
  core::AssetBundleManager& ab = core::AssetBundleManager::Instance();
  for (int32_t frame = 0; frame < 300 && !s.IsGameStart(); ++frame) {
    eng->RunFrame();
    note("layout", s.map && s.map->map, frame);
    note("characters", ab.characterResModel.Get() != nullptr, frame);
    note("storage box", s.storageBox && s.storageBox->storageBox, frame);
    note("depth roots", core::DepthManager::Instance().sceneLayer.Get() != nullptr, frame);
    note("pools", core::GamePoolManager::Instance().HasPool(kPooledEffects.back()), frame);
    note("items", !s.items.empty(), frame);
    note("ready", s.IsGameStart(), frame);
    // Nothing is built and nothing starts before the effects are pooled.
    if (!core::GamePoolManager::Instance().HasPool(kPooledEffects.back())) {
      EXPECT_TRUE(s.items.empty()) << frame;
      EXPECT_FALSE(s.IsGameStart()) << frame;
    }
  }
  ASSERT_TRUE(s.IsGameStart());
  ASSERT_EQ(first.size(), 7u);
  EXPECT_LT(first["layout"], first["characters"]);
  EXPECT_LT(first["characters"], first["storage box"]);
  EXPECT_EQ(first["storage box"], first["depth roots"]);
  EXPECT_LT(first["depth roots"], first["pools"]);
  EXPECT_EQ(first["pools"], first["items"]);
  EXPECT_EQ(first["items"], first["ready"]);
  // Touches wait for the controller's curtain.
  EXPECT_FALSE(s.canTouch);
  EXPECT_FLOAT_EQ(s.sunPercent, 1.0f);
}

TEST_F(LoadingFixture, AFirstVisitBuildsTheLayoutsItemsWithFreshIndexesInVisitingOrder) {
  coretest::LogCapture log;
  ASSERT_TRUE(LoadMap(1));
  // The sun's type has no class; the lamp's class is known, only not built yet.
  EXPECT_TRUE(log.Contains("无法找到的脚本类型：5 物件ID：sun01"));
  EXPECT_FALSE(log.Contains("无法找到的脚本类型：76"));
  scene::Scene& s = TheScene();
  // Scene layer children from last to first, each followed by its children; then the
  // distant layer.
  const std::map<std::string, uint32_t> expected = {{"lamp01", 1001}, {"desk01", 1002}, {"cup01", 1003}, {"sun01", 1004}};
  for (const auto& [kind, index] : expected) {
    BaseItem* item = ItemOfKind(kind);
    ASSERT_NE(item, nullptr) << kind;
    EXPECT_EQ(item->archiveData->index, index) << kind;
    EXPECT_EQ(item->archiveData->mapId, 1) << kind;
  }
  EXPECT_EQ(ItemOfKind("desk01")->GetNode()->GetName(), "1002.desk01.desk_a");
  EXPECT_EQ(ItemOfKind("cup01")->GetNode()->GetName(), "1003.cup01.cup_a");
  // The default records became the map's records.
  EXPECT_EQ(Model().itemArchiveData->size(), 4u);
  // The layout's default nodes are gone: only items hang under the item nodes.
  for (engine::Node* child : s.map->sceneLayerItem->GetChildren()) {
    EXPECT_NE(child->GetComponent<BaseItem>(), nullptr) << child->GetName();
  }
  // One loader per model; both effects of the map and the four common ones pooled.
  EXPECT_EQ(s.modelLoaderDic.size(), 4u);
  for (const std::string& path : kPooledEffects) EXPECT_TRUE(core::GamePoolManager::Instance().HasPool(path)) << path;
}

TEST_F(LoadingFixture, ItemsHangUnderTheirLayerAndParentSortedByDepthAtTheirRecordsPlaces) {
  ASSERT_TRUE(LoadMap(1));
  scene::Scene& s = TheScene();
  BaseItem* desk = ItemOfKind("desk01");
  BaseItem* cup = ItemOfKind("cup01");
  BaseItem* lamp = ItemOfKind("lamp01");
  BaseItem* sun = ItemOfKind("sun01");
  ASSERT_TRUE(desk && cup && lamp && sun);

  EXPECT_EQ(desk->GetNode()->GetParent(), s.map->sceneLayerItem.Get());
  EXPECT_EQ(lamp->GetNode()->GetParent(), s.map->sceneLayerItem.Get());
  EXPECT_EQ(sun->GetNode()->GetParent(), s.map->distLayerItem.Get());
  // The cup stands on the desk's platform, ahead of it.
  EXPECT_EQ(cup->parentItem.Get(), desk);
  EXPECT_EQ(cup->attachType, BaseItem::AttachType::Place);
  EXPECT_EQ(cup->GetNode()->GetParent(), desk->GetPlatformPoint());
  EXPECT_TRUE(Listed(desk->depthSystem->aheadNodes, cup));
  ASSERT_NE(desk->archiveData->aheadNodes.size(), 0u);
  EXPECT_EQ(desk->archiveData->aheadNodes[0], (scene::ChildNodeData{1003, 1}));

  // Depth roots by layer: scene items behind, the sun in front of the distant root.
  EXPECT_TRUE(Listed(s.sceneDepthRoot->behindNodes, desk));
  EXPECT_TRUE(Listed(s.sceneDepthRoot->behindNodes, lamp));
  EXPECT_TRUE(Listed(s.distDepthRoot->frontNodes, sun));
  // Sorted: the cup is nearer than the desk it stands on, and the two scene items differ.
  EXPECT_LT(cup->GetPosition().z, desk->GetPosition().z);
  EXPECT_NE(desk->GetPosition().z, lamp->GetPosition().z);

  // The layer was put at the origin, so records are world places; scale from the kind.
  EXPECT_FLOAT_EQ(desk->GetPosition().x, 2.0f);
  EXPECT_FLOAT_EQ(desk->GetPosition().y, 1.0f);
  EXPECT_FLOAT_EQ(cup->GetPosition().x, 2.0f);
  EXPECT_FLOAT_EQ(cup->GetPosition().y, 2.2f);
  EXPECT_FLOAT_EQ(sun->GetPosition().y, 8.0f);
  EXPECT_FLOAT_EQ(cup->GetNode()->GetLossyScale().x, 0.5f);
  EXPECT_FLOAT_EQ(desk->GetLocalScale().x, 1.0f);
  // The sprites of the models show.
  EXPECT_NE(desk->model->GetComponent<engine::SpriteRenderer>()->GetSprite(), nullptr);

  // A draggable kind gets a kinematic body; a fixed kind loses the one its model carries.
  engine::Rigidbody2D* cupBody = cup->GetNode()->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(cupBody, nullptr);
  EXPECT_EQ(cupBody->GetBodyType(), engine::BodyType::Kinematic);
  EXPECT_EQ(lamp->GetNode()->GetComponent<engine::Rigidbody2D>(), nullptr);
  EXPECT_EQ(desk->GetNode()->GetComponent<engine::Rigidbody2D>(), nullptr);

  // The camera may scroll to the border less half a view.
  core::CameraManager& camera = core::CameraManager::Instance();
  EXPECT_FLOAT_EQ(s.map->sceneLayerBorder, 30.0f);
  EXPECT_FLOAT_EQ(camera.maxX, 30.0f - camera.wSize);
}

TEST_F(LoadingFixture, StoredRecordsReplaceTheLayoutDefaultsAndKeepTheirIndexesLinksAndFacing) {
  auto record = [&](const std::string& kind, uint32_t index, float x, float y) {
    auto r = items::BaseItem::CreateBasicData(Model().GetItemData(kind), 0, x, y, false);
    r->index = index;
    r->mapId = 1;
    return r;
  };
  auto desk = record("desk01", 1200, 5.0f, 1.0f);
  auto cup = record("cup01", 1201, 5.0f, 2.0f);
  auto mug = record("mug01", 1202, 8.0f, 1.5f);
  mug->dirX = -1;
  desk->behindNodes = {{1201, 1}};
  Model().mapsData[1] = std::make_shared<scene::ItemArchiveList>(scene::ItemArchiveList{desk, cup, mug});

  ASSERT_TRUE(LoadMap(1));
  // The map's own records only, no lamp or sun from the layout; then the storage box's.
  EXPECT_EQ(LiveKinds(), (std::vector<std::string>{"desk01", "cup01", "mug01", "character1"}));
  EXPECT_EQ(TheScene().GetItem(1200)->archiveData, desk);
  BaseItem* liveCup = TheScene().GetItem(1201);
  ASSERT_NE(liveCup, nullptr);
  EXPECT_EQ(liveCup->parentItem.Get(), TheScene().GetItem(1200));
  EXPECT_TRUE(Listed(TheScene().GetItem(1200)->depthSystem->behindNodes, liveCup));
  // The mug faces left.
  EXPECT_LT(TheScene().GetItem(1202)->GetLocalScale().x, 0.0f);
  // Two kinds of one model load it once.
  EXPECT_EQ(TheScene().modelLoaderDic.count("cup_a"), 1u);
  EXPECT_EQ(TheScene().modelLoaderDic.size(), 3u);
}

TEST_F(LoadingFixture, ARecordWhoseIndexIsAlreadyLiveReplacesTheLiveItemWithALogLine) {
  auto first = items::BaseItem::CreateBasicData(Model().GetItemData("desk01"), 0, 1.0f, 1.0f, false);
  auto second = items::BaseItem::CreateBasicData(Model().GetItemData("lamp01"), 0, 3.0f, 1.0f, false);
  first->index = second->index = 1300;
  first->mapId = second->mapId = 1;
  Model().mapsData[1] = std::make_shared<scene::ItemArchiveList>(scene::ItemArchiveList{first, second});
  coretest::LogCapture log;
  ASSERT_TRUE(LoadMap(1));
  EXPECT_TRUE(log.Contains("场景出现了重复的物件1300 lamp01 desk01"));
  EXPECT_EQ(LiveKinds(), (std::vector<std::string>{"lamp01", "character1"}));
}

TEST_F(LoadingFixture, ACharacterOfAnotherMapShowsInTheStorageBoxAndAtItsPlaceOnItsOwnMap) {
  ASSERT_TRUE(LoadMap(1));
  BaseItem* kid = TheScene().GetItem(1);
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->archiveData->layer, 9);
  EXPECT_EQ(kid->archiveData->mapId, 2);
  EXPECT_EQ(kid->GetNode()->GetParent(), TheScene().storageBox->itemTrans.Get());
  EXPECT_TRUE(Listed(TheScene().storageBoxDepthRoot->frontNodes, kid));
  EXPECT_EQ(TheScene().storageBox->storageBox->GetName(), "StorageBox");
  EXPECT_FLOAT_EQ(TheScene().storageBox->storageBox->GetPosition().z, -1.0f);

  TheScene().ClearScene();
  Frames(1);
  ASSERT_TRUE(LoadMap(2));
  kid = TheScene().GetItem(1);
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->archiveData->layer, 0);
  EXPECT_EQ(kid->GetNode()->GetParent(), TheScene().map->sceneLayerItem.Get());
  EXPECT_FLOAT_EQ(kid->GetPosition().x, 3.5f);
  EXPECT_FLOAT_EQ(kid->GetPosition().y, 1.2f);
  EXPECT_TRUE(Model().storageboxData.empty());
}

TEST_F(LoadingFixture, RidersOfTheMapsElevatorLeaveTheStorageBoxAndRideItAndTheCameraMeetsIt) {
  auto elevator = items::BaseItem::CreateBasicData(Model().GetItemData("elevator01"), 0, 15.0f, 1.0f, false);
  elevator->index = 1400;
  elevator->mapId = 1;
  auto rider = items::BaseItem::CreateBasicData(Model().GetItemData("mug01"), 9, 0.0f, 0.0f, false);
  rider->index = 1401;
  rider->mapId = 101;
  rider->localX = 0.5f;
  rider->localY = 0.25f;
  auto elsewhere = items::BaseItem::CreateBasicData(Model().GetItemData("mug01"), 0, 0.0f, 0.0f, false);
  elsewhere->index = 1402;
  elsewhere->mapId = 102;
  Model().mapsData[1] = std::make_shared<scene::ItemArchiveList>(scene::ItemArchiveList{elevator});
  Model().storageboxData = {rider, elsewhere};
  Model().isElevatorTransfer = true;

  ASSERT_TRUE(LoadMap(1));
  EXPECT_TRUE(TheScene().isElevatorExist);
  BaseItem* car = TheScene().GetItem(1400);
  BaseItem* riding = TheScene().GetItem(1401);
  ASSERT_TRUE(car && riding);
  EXPECT_EQ(riding->archiveData->layer, 0);
  EXPECT_EQ(riding->parentItem.Get(), car);
  EXPECT_EQ(riding->attachType, BaseItem::AttachType::Place);
  EXPECT_FLOAT_EQ(riding->GetLocalPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(riding->GetLocalPosition().y, 0.25f);
  // Its record took the place it rides at.
  EXPECT_FLOAT_EQ(riding->archiveData->x, riding->GetPosition().x);
  EXPECT_EQ(Model().itemArchiveData->back(), rider);
  // A rider of a carrier this map lacks stays in the box.
  ASSERT_EQ(Model().storageboxData.size(), 1u);
  EXPECT_EQ(Model().storageboxData[0], elsewhere);
  EXPECT_EQ(TheScene().GetItem(1402)->archiveData->layer, 9);
  // Arrival by elevator: the camera goes to it (kept inside the scene) and the flag is spent.
  core::CameraManager& camera = core::CameraManager::Instance();
  EXPECT_FLOAT_EQ(camera.GetPosition().x, camera.CalculateX(15.0f));
  EXPECT_FALSE(Model().isElevatorTransfer);
}

// The elevator's class is reached through the scene's checked cast: a ride's arrival opens a
// cabin saved shut and its riders can be touched; a plain visit leaves it shut.
TEST_F(LoadingFixture, AnElevatorSavedShutOpensWhenRidersArriveInItOnly) {
  for (bool transfer : {true, false}) {
    SCOPED_TRACE(transfer ? "ride" : "visit");
    auto elevator = items::BaseItem::CreateBasicData(Model().GetItemData("elevator01"), 0, 15.0f, 1.0f, false);
    elevator->index = 1400;
    elevator->mapId = 1;
    elevator->state = 1;
    auto rider = items::BaseItem::CreateBasicData(Model().GetItemData("mug01"), 0, 0.0f, 0.0f, false);
    rider->index = 1401;
    rider->mapId = 101;
    Model().mapsData[1] = std::make_shared<scene::ItemArchiveList>(scene::ItemArchiveList{elevator});
    Model().elevatorData = {rider};
    Model().isElevatorTransfer = transfer;

    ASSERT_TRUE(LoadMap(1));
    BaseItem* car = TheScene().GetItem(1400);
    BaseItem* riding = TheScene().GetItem(1401);
    ASSERT_TRUE(car && riding);
    EXPECT_EQ(riding->parentItem.Get(), car);
    nlohmann::ordered_json record;
    car->PackData(record);
    EXPECT_EQ(record.value("33", -1), transfer ? 0 : 1);
    EXPECT_EQ(riding->coll->IsEnabled(), transfer);
    EXPECT_FALSE(Model().isElevatorTransfer);
    TheScene().ClearScene();
    Frames(1);
  }
}

TEST_F(LoadingFixture, AnEstateCarWithoutStoredCargoTakesItsCargoLayoutAboard) {
  auto car = items::BaseItem::CreateBasicData(Model().GetItemData("estatecar01"), 0, 8.0f, 1.0f, false);
  car->index = 1500;
  car->mapId = 1;
  Model().mapsData[1] = std::make_shared<scene::ItemArchiveList>(scene::ItemArchiveList{car});
  ASSERT_TRUE(LoadMap(1));
  ASSERT_EQ(Model().estateCarData.size(), 1u);
  // Made for the car (map 102), so it was put aboard; once aboard it takes the car's map
  // from the item base, until the car's own class keeps its cargo apart.
  const auto& cargo = Model().estateCarData[0];
  EXPECT_EQ(cargo->layer, 0);
  EXPECT_FLOAT_EQ(cargo->localX, 1.0f);
  EXPECT_FLOAT_EQ(cargo->localY, 0.5f);
  BaseItem* mug = ItemOfKind("mug01");
  ASSERT_NE(mug, nullptr);
  EXPECT_EQ(mug->parentItem.Get(), TheScene().GetItem(1500));
  EXPECT_FLOAT_EQ(mug->GetLocalPosition().x, 1.0f);
}

// A carrier class: it notes the arrivals the scene asks of it, with where it stood then.
class NotingCarrier : public BaseItem, public scene::MovingCarrier {
  ENGINE_COMPONENT_NO_FIELDS(NotingCarrier, BaseItem)

 public:
  void ResetState() override {
    BaseItem::ResetState();
    wasReset = true;
  }
  void PlayMoveAnim(bool isMoveBack) override {
    calls.push_back(isMoveBack);
    resetFirst = wasReset;
    cameraX = core::CameraManager::Instance().GetPosition().x;
  }
  bool wasReset = false;
  bool resetFirst = false;
  float cameraX = 0.0f;
  std::vector<bool> calls;
};

BaseItem* WithNotingEstateCar(engine::Node* node, const scene::ItemData& data) {
  if (data.scriptType == 153) return node->AddComponent<NotingCarrier>();
  return catalogue::ItemScriptTypeTable::AddItemComponent(node, data);
}

TEST_F(LoadingFixture, AnEstateCarTransferAsksTheCarsClassForItsArrivalOnceTheCarIsReset) {
  // The catalogue is the scene's factory again however the case ends.
  struct Restore {
    ~Restore() { catalogue::ItemScriptTypeTable::Install(); }
  } restore;
  scene::ItemFactory::Install(&WithNotingEstateCar);
  for (bool transfer : {true, false}) {
    SCOPED_TRACE(transfer);
    auto car = items::BaseItem::CreateBasicData(Model().GetItemData("estatecar01"), 0, 12.0f, 1.0f, false);
    car->index = 1600;
    car->mapId = 2;
    Model().mapsData[2] = std::make_shared<scene::ItemArchiveList>(scene::ItemArchiveList{car});
    Model().isEstateCarTransfer = transfer;
    ASSERT_TRUE(LoadMap(2));
    auto* noted = dynamic_cast<NotingCarrier*>(TheScene().GetItem(1600));
    ASSERT_NE(noted, nullptr);
    EXPECT_EQ(noted->calls, transfer ? std::vector<bool>{true} : std::vector<bool>{});
    if (transfer) {
      EXPECT_TRUE(noted->resetFirst);
      core::CameraManager& camera = core::CameraManager::Instance();
      EXPECT_FLOAT_EQ(noted->cameraX, camera.CalculateX(12.0f));
    }
    EXPECT_FALSE(Model().isEstateCarTransfer);
    TheScene().ClearScene();
    Frames(1);
  }
}

TEST_F(LoadingFixture, AnEstateCarTransferToAKindWithoutItsClassOnlyMovesTheCamera) {
  auto car = items::BaseItem::CreateBasicData(Model().GetItemData("estatecar01"), 0, 12.0f, 1.0f, false);
  car->index = 1600;
  car->mapId = 2;
  Model().mapsData[2] = std::make_shared<scene::ItemArchiveList>(scene::ItemArchiveList{car});
  Model().isEstateCarTransfer = true;
  ASSERT_TRUE(LoadMap(2));
  BaseItem* plain = TheScene().GetItem(1600);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<scene::MovingCarrier*>(plain), nullptr);
  EXPECT_FLOAT_EQ(plain->GetPosition().x, 12.0f);
  core::CameraManager& camera = core::CameraManager::Instance();
  EXPECT_FLOAT_EQ(camera.GetPosition().x, camera.CalculateX(12.0f));
  EXPECT_FALSE(Model().isEstateCarTransfer);
}

struct FailedLoadCase {
  const char* what;
  int32_t mapId;
  std::vector<std::string> logs;
  std::vector<std::string> built;
  // The layout loaded, so the sequence ran to the end.
  bool ranToTheEnd;
};

class FailedLoadTest : public LoadingFixture, public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(FailedLoadTest, LoadingFinishesWithTheItemsThatCouldBeBuilt) {
  coretest::LogCapture log;
  ASSERT_TRUE(LoadMap(GetParam().mapId)) << GetParam().what;
  for (const std::string& line : GetParam().logs) EXPECT_TRUE(log.Contains(line)) << line;
  std::vector<std::string> kinds = LiveKinds();
  std::vector<std::string> built = GetParam().built;
  std::sort(kinds.begin(), kinds.end());
  std::sort(built.begin(), built.end());
  EXPECT_EQ(kinds, built);
  for (const std::string& path : kPooledEffects) {
    EXPECT_EQ(core::GamePoolManager::Instance().HasPool(path), GetParam().ranToTheEnd) << path;
  }
  EXPECT_FLOAT_EQ(TheScene().sunPercent, GetParam().ranToTheEnd ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedLoadTest,
    ::testing::Values(FailedLoadCase{"a missing model", 2, {"模型加载失败：prefabs/model/ghost_a", "不存在该模型 ghost01 ghost_a"},
                                     {"desk01", "lamp01", "character1"}, true},
                      FailedLoadCase{"a missing effect", 4, {"特效加载失败：assets/effect/efc_missing"},
                                     {"desk01", "fx01", "character1"}, true},
                      FailedLoadCase{"a map without items", 5, {}, {"character1"}, true},
                      FailedLoadCase{"a map without layout", 3, {"地图布局加载失败：prefabs/map/map3"}, {}, false}),
    [](const ::testing::TestParamInfo<FailedLoadCase>& info) { return "Map" + std::to_string(info.param.mapId); });

// A stored item whose model fails to load is not built, but the next save keeps its record:
// a missing asset never costs the player's saved items.
TEST_F(LoadingFixture, ARecordThatCouldNotBeBuiltIsSavedAsItWas) {
  auto record = [&](const std::string& kind, uint32_t index, float x) {
    auto r = items::BaseItem::CreateBasicData(Model().GetItemData(kind), 0, x, 1.0f, false);
    r->index = index;
    r->mapId = 2;
    return r;
  };
  auto ghost = record("ghost01", 1400, 3.0f);
  ghost->state = 7;
  Model().mapsData[2] = std::make_shared<scene::ItemArchiveList>(scene::ItemArchiveList{record("desk01", 1401, 1.0f), ghost});
  ASSERT_TRUE(LoadMap(2));
  ASSERT_EQ(TheScene().GetItem(1400), nullptr);
  ASSERT_NE(TheScene().GetItem(1401), nullptr);

  TheScene().SaveMapArchive();
  ASSERT_TRUE(Model().mapsData.count(2));
  std::vector<uint32_t> saved;
  for (const scene::ItemArchiveDataPtr& r : *Model().mapsData[2]) {
    saved.push_back(r->index);
    if (r->index == 1400) {
      EXPECT_EQ(r->itemData->id, "ghost01");
      EXPECT_EQ(r->state, 7);
      EXPECT_FLOAT_EQ(r->x, 3.0f);
    }
  }
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, (std::vector<uint32_t>{1400, 1401}));
}

class WithoutCharacterResources : public LoadingFixture {
 protected:
  WithoutCharacterResources() { withCharacterResources = false; }
};

TEST_F(WithoutCharacterResources, TheMapStillLoadsWithAllItsItems) {
  ASSERT_TRUE(LoadMap(1));
  EXPECT_EQ(TheScene().items.size(), 5u);
}

class WithoutStorageBox : public LoadingFixture {
 protected:
  WithoutStorageBox() { withStorageBox = false; }
};

TEST_F(WithoutStorageBox, TheMapLoadsAndBoxItemsHangOutOfSight) {
  coretest::LogCapture log;
  ASSERT_TRUE(LoadMap(1));
  EXPECT_TRUE(log.Contains("储物箱布局加载失败：prefabs/map/storagebox"));
  EXPECT_EQ(TheScene().items.size(), 4u);
  // A box item created later still has a parent, hidden with the box's floor.
  BaseItem* mug = TheScene().CreateItem("mug01", 1.0f, 1.0f, 9);
  ASSERT_NE(mug, nullptr);
  EXPECT_EQ(mug->GetNode()->GetParent(), TheScene().storageBox->itemTrans.Get());
  EXPECT_FALSE(mug->GetNode()->IsActiveInHierarchy());
}

TEST_F(LoadingFixture, AMapWithoutModelsStillPoolsTheCommonEffects) {
  // The storage box's character is the only model of map 5; without it no model loads.
  Model().storageboxData.clear();
  Model().itemConfig.pop_back();
  ASSERT_TRUE(LoadMap(5));
  EXPECT_TRUE(TheScene().items.empty());
  EXPECT_TRUE(TheScene().modelLoaderDic.empty());
  EXPECT_TRUE(core::GamePoolManager::Instance().HasPool("assets/effect/efc_blink_1"));
}

TEST_F(LoadingFixture, ClearingTheSceneDestroysItsItemsLayoutBoxAndPoolsAndAnotherMapLoadsAfter) {
  ASSERT_TRUE(LoadMap(1));
  engine::Ref<BaseItem> desk = ItemOfKind("desk01");
  engine::Ref<engine::Node> layout = TheScene().map->map;
  engine::Ref<engine::Node> box = TheScene().storageBox->storageBox;
  TheScene().ClearScene();
  EXPECT_TRUE(TheScene().items.empty());
  EXPECT_EQ(TheScene().map, nullptr);
  EXPECT_EQ(TheScene().storageBox, nullptr);
  EXPECT_EQ(TheScene().GetMapId(), 0);
  EXPECT_TRUE(TheScene().modelLoaderDic.empty());
  EXPECT_FALSE(core::GamePoolManager::Instance().HasPool("assets/effect/efc_blink_1"));
  Frames(1);
  EXPECT_EQ(desk.Get(), nullptr);
  EXPECT_EQ(layout.Get(), nullptr);
  EXPECT_EQ(box.Get(), nullptr);

  ASSERT_TRUE(LoadMap(4));
  EXPECT_NE(ItemOfKind("fx01"), nullptr);
  EXPECT_EQ(TheScene().GetMapId(), 4);
}

TEST_F(LoadingFixture, ClearingWhileLoadingLeavesNoLateStepForTheNextMap) {
  TheScene().InitMap(Model().GetMapData(1));
  ASSERT_GT(FramesUntil([&] { return !TheScene().modelLoaderDic.empty(); }), 0);
  TheScene().ClearScene();
  ASSERT_TRUE(LoadMap(4));
  Frames(10);
  EXPECT_EQ(TheScene().GetMapId(), 4);
  // Only map 4's items: nothing of map 1 arrived late.
  std::vector<std::string> kinds = LiveKinds();
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::string>{"character1", "desk01", "fx01"}));
}

}  // namespace
