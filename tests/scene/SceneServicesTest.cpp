// The scene's item queries, the map id and border, the light from the lamps and the sun, and
// the storage box following the camera.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CameraManager.h"
#include "core/LightManager.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "scene/Map.h"
#include "scene/MapData.h"
#include "scene/StorageBox.h"
#include "tests/scene/SceneLoadingTestSupport.h"

namespace {

using items::BaseItem;

// These are values of the item rows' scriptType. On map 1 the first one matches the kind "lamp01"
// and the second matches "character1", so the query tests depend on those rows keeping their
// numbers.
constexpr int32_t LAMP_TYPE = 76;
constexpr int32_t CHARACTER_TYPE = 1;

class SceneServicesTest : public loadingtest::LoadingFixture {
 protected:
  // A Ref to a destroyed item gives null, so such an entry becomes "<gone>" instead of being
  // dereferenced. A failing comparison then prints the whole list of kinds rather than crashing.
  std::vector<std::string> KindsOf(const std::vector<engine::Ref<BaseItem>>& list) {
    std::vector<std::string> kinds;
    for (const engine::Ref<BaseItem>& ref : list) kinds.push_back(ref.Get() ? ref.Get()->itemData()->id : "<gone>");
    return kinds;
  }
  // Reads the value the scene handed to the light manager, not the scene's own fields, so a change
  // that never got passed on fails the test too.
  float SceneLight() { return core::LightManager::Instance().sceneLightVal; }
};

// ---- queries ----

TEST_F(SceneServicesTest, ScriptTypeQueriesFindLiveItemsInCreationOrderAndSkipDestroyedOnes) {
  ASSERT_TRUE(LoadMap(1));
  BaseItem* first = TheScene().GetItemByScriptType(LAMP_TYPE);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, ItemOfKind("lamp01"));
  // This lamp is of the same kind as the map's own and created after it, so its place in the list
  // shows the creation order, and the single-item query must still answer with the older one.
  BaseItem* second = TheScene().CreateItem("lamp01", 12.0f, 1.0f, 0);
  ASSERT_NE(second, nullptr);

  // This list is kept across the destruction below on purpose: its size stays 2 and its first
  // entry turns null, while a fresh query leaves the entry out.
  const std::vector<engine::Ref<BaseItem>> lamps = TheScene().GetItemsByScriptType(LAMP_TYPE);
  ASSERT_EQ(lamps.size(), 2u);
  EXPECT_EQ(lamps[0].Get(), first);
  EXPECT_EQ(lamps[1].Get(), second);
  EXPECT_EQ(TheScene().GetItemByScriptType(LAMP_TYPE), first);
  // The stored character is an item of the scene too.
  EXPECT_EQ(KindsOf(TheScene().GetItemsByScriptType(CHARACTER_TYPE)), std::vector<std::string>{"character1"});

  // Once the first lamp is gone it is no longer found, and a kept list reads it as null.
  engine::Object::Destroy(first->GetNode());
  // The checks come after a whole frame, so they say nothing about what a query gives between the
  // Destroy call and the end of that frame.
  eng->RunFrame();
  EXPECT_EQ(lamps[0].Get(), nullptr);
  EXPECT_EQ(TheScene().GetItemByScriptType(LAMP_TYPE), second);
  const std::vector<engine::Ref<BaseItem>> left = TheScene().GetItemsByScriptType(LAMP_TYPE);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Get(), second);
}

TEST_F(SceneServicesTest, AScriptTypeWithoutItemsGivesNullAndAnEmptyList) {
  ASSERT_TRUE(LoadMap(1));
  // The count is taken before both queries, so one that added or dropped an entry while searching
  // would show in the last check.
  const size_t before = TheScene().items.size();
  EXPECT_EQ(TheScene().GetItemByScriptType(114), nullptr);
  EXPECT_TRUE(TheScene().GetItemsByScriptType(114).empty());
  // Queries change nothing.
  EXPECT_EQ(TheScene().items.size(), before);
}

TEST_F(SceneServicesTest, GetItemByIdFindsTheFirstLiveItemOfAKind) {
  ASSERT_TRUE(LoadMap(1));
  BaseItem* desk = ItemOfKind("desk01");
  ASSERT_NE(desk, nullptr);
  // With two desks in the scene the older one is the answer until it is destroyed; then the search
  // has to move on to this one instead of giving null.
  BaseItem* otherDesk = TheScene().CreateItem("desk01", 14.0f, 1.0f, 0);
  ASSERT_NE(otherDesk, nullptr);
  EXPECT_EQ(TheScene().GetItemById("desk01"), desk);
  EXPECT_EQ(TheScene().GetItemById("sun01"), ItemOfKind("sun01"));
  EXPECT_EQ(TheScene().GetItemById("bench01"), nullptr);
  EXPECT_EQ(TheScene().GetItemById("nosuchkind"), nullptr);

  engine::Object::Destroy(desk->GetNode());
  eng->RunFrame();
  EXPECT_EQ(TheScene().GetItemById("desk01"), otherDesk);
}

TEST_F(SceneServicesTest, AnEmptyIdFindsNothingEvenWhenAKindHasAnEmptyId) {
  ASSERT_TRUE(LoadMap(1));
  BaseItem* cup = ItemOfKind("cup01");
  ASSERT_NE(cup, nullptr);
  // The cup now has an id equal to the text searched for, so a plain comparison would return it;
  // the empty id has to be turned away before the search. The old id finds nothing either, which
  // shows that ids are read from the item data at query time.
  cup->itemData()->id = "";
  EXPECT_EQ(TheScene().GetItemById(""), nullptr);
  EXPECT_EQ(TheScene().GetItemById("cup01"), nullptr);
}

TEST_F(SceneServicesTest, MapIdAndBorderAreThoseOfTheLoadedMapAndZeroWithoutOne) {
  EXPECT_EQ(TheScene().GetMapId(), 0);
  EXPECT_FLOAT_EQ(TheScene().GetMapBorder(), 0.0f);

  ASSERT_TRUE(LoadMap(1));
  EXPECT_EQ(TheScene().GetMapId(), 1);
  // The scene layer is put at the origin, so its border at x 30 stands at world x 30.
  EXPECT_FLOAT_EQ(TheScene().GetMapBorder(), 30.0f);

  // The next map is loaded one frame after the clearing, so the items of map 1 are gone before
  // those of map 2 are made.
  TheScene().ClearScene();
  eng->RunFrame();
  ASSERT_TRUE(LoadMap(2));
  EXPECT_EQ(TheScene().GetMapId(), 2);
  EXPECT_FLOAT_EQ(TheScene().GetMapBorder(), 20.0f);

  // Back on the title or map screen.
  TheScene().ClearScene();
  // No frame runs between ClearScene and these checks: the id, the border and both item queries
  // have to read as empty as soon as the call returns.
  EXPECT_EQ(TheScene().GetMapId(), 0);
  EXPECT_FLOAT_EQ(TheScene().GetMapBorder(), 0.0f);
  EXPECT_EQ(TheScene().GetItemByScriptType(LAMP_TYPE), nullptr);
  EXPECT_EQ(TheScene().GetItemById("desk01"), nullptr);
}

// ---- light ----

// One step on the scene: a lamp on (val >= 0) or off (val < 0), or the sun's percent.
struct LightStep {
  // The kind picks the call. Open hands over index and val, Close just the index and Sun just val;
  // the value a step does not use is written as 0.
  enum Kind { Open, Close, Sun } kind;
  uint32_t index;
  float val;
  // The whole scene light after this step, not the change it makes. The steps of a case build on
  // one another, as the scene is not reset between them.
  float expected;
};

struct LightCase {
  const char* name;
  // Map row of the model, or 0 for the custom map below, or -1 for no map.
  int32_t mapId;
  std::vector<LightStep> steps;
};

// GoogleTest finds this by argument lookup when it prints a parameter, so it must stay in the
// namespace of LightCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const LightCase& c, std::ostream* os) { *os << c.name; }

class SceneLightTest : public SceneServicesTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(SceneLightTest, TheSceneLightIsTheLampsPlusTheMapsLightPlusTheSunsShare) {
  const LightCase& c = GetParam();
  scene::Scene& s = TheScene();
  if (c.mapId > 0) {
    // The row is set directly instead of through LoadMap, so no items are built and the lamps that
    // count are those the steps open.
    s.mapData = Model().GetMapData(c.mapId);
    ASSERT_NE(s.mapData, nullptr);
  } else if (c.mapId == 0) {
    // Basic light 0.2 and a sun worth 0.4 at its full percent.
    s.mapData = std::make_shared<scene::MapData>(7, 0.2f, 0.4f, 0.0f);
  }
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const LightStep& step = c.steps[i];
    switch (step.kind) {
      case LightStep::Open: s.OpenLamp(step.index, step.val); break;
      case LightStep::Close: s.CloseLamp(step.index); break;
      case LightStep::Sun: s.ChangeSunLight(step.val); break;
    }
    // The light is a sum of floats, and 0.3f + 0.5f need not equal 0.8f to the last bit, hence the
    // small tolerance.
    EXPECT_NEAR(SceneLight(), step.expected, 1e-6f) << "step " << i;
  }
}

// The light is the map's basic light + percent × sun weight + the open lamps. On the custom map
// half sun gives 0.2 + 0.5 × 0.4 = 0.4, lamp 9 makes it 0.5, full sun 0.7, and closing the lamp
// leaves 0.6. Opening a lamp again replaces its amount, closing it twice subtracts it once, and
// the sum is not cut at 1: map 6 with a lamp of 0.25 reads 1.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLightTest,
    ::testing::Values(
        LightCase{"Map3TwoLampsThenTheFirstClosedTwice",
                  3,
                  {{LightStep::Open, 1, 0.3f, 0.3f},
                   {LightStep::Open, 2, 0.5f, 0.8f},
                   {LightStep::Close, 1, 0, 0.5f},
                   {LightStep::Close, 1, 0, 0.5f}}},
        LightCase{"Map6WithoutLampsIsFullyLit", 6, {{LightStep::Sun, 0, 1.0f, 1.0f}}},
        LightCase{"Map6LampsAddToItsOwnLight", 6, {{LightStep::Open, 4, 0.25f, 1.25f}, {LightStep::Close, 4, 0, 1.0f}}},
        LightCase{"ALampOpenedAgainKeepsItsLastAmountOnly",
                  1,
                  {{LightStep::Open, 5, 0.3f, 0.3f},
                   {LightStep::Open, 5, 0.6f, 0.6f},
                   {LightStep::Open, 5, 0.1f, 0.1f},
                   {LightStep::Close, 5, 0, 0.0f}}},
        LightCase{"TheSunAddsItsPercentOfTheMapsSunWeight",
                  0,
                  {{LightStep::Sun, 0, 0.0f, 0.2f},
                   {LightStep::Sun, 0, 0.5f, 0.4f},
                   {LightStep::Open, 9, 0.1f, 0.5f},
                   {LightStep::Sun, 0, 1.0f, 0.7f},
                   {LightStep::Close, 9, 0, 0.6f}}},
        LightCase{"WithoutAMapOnlyTheLampsCount",
                  -1,
                  {{LightStep::Sun, 0, 1.0f, 0.0f}, {LightStep::Open, 3, 0.4f, 0.4f}}}),
    [](const ::testing::TestParamInfo<LightCase>& info) { return std::string(info.param.name); });

// Map 3 adds no light of its own, so a lamp of 0.5 puts the scene light at 0.5 and the colour
// halfway between the darkest and the brightest one. It is read back from the material globals,
// where the sprites take it from.
TEST_F(SceneServicesTest, TheLitSpritesTakeTheSceneLightColour) {
  TheScene().mapData = Model().GetMapData(3);
  TheScene().OpenLamp(1, 0.5f);
  const core::LightManager& light = core::LightManager::Instance();
  const engine::Color colour = engine::Material::GetGlobalColor(core::LightManager::sceneLightIndex);
  const engine::Color& lo = light.minSceneLightColor;
  const engine::Color& hi = light.maxSceneLightColor;
  EXPECT_NEAR(colour.r, lo.r + (hi.r - lo.r) * 0.5f, 1e-5f);
  EXPECT_NEAR(colour.g, lo.g + (hi.g - lo.g) * 0.5f, 1e-5f);
  EXPECT_NEAR(colour.b, lo.b + (hi.b - lo.b) * 0.5f, 1e-5f);
}

TEST_F(SceneServicesTest, ClosingALampThatIsNotOpenLeavesTheLightAlone) {
  TheScene().mapData = Model().GetMapData(3);
  TheScene().OpenLamp(1, 0.3f);
  // Someone else set the light since.
  core::LightManager::Instance().SetSceneLight(0.9f);
  // The 0.9 set by hand is a marker: working the light out again would bring back 0.3. Lamp 2 has
  // no entry, so the call must end before it touches the light or the entry of lamp 1.
  TheScene().CloseLamp(2);
  EXPECT_FLOAT_EQ(SceneLight(), 0.9f);
  EXPECT_EQ(TheScene().openLamps.size(), 1u);
}

TEST_F(SceneServicesTest, ABuiltMapIsInFullSunAndForgetsTheLampsOfTheMapBefore) {
  ASSERT_TRUE(LoadMap(1));
  EXPECT_FLOAT_EQ(TheScene().sunPercent, 1.0f);
  TheScene().OpenLamp(7, 0.5f);
  EXPECT_FLOAT_EQ(SceneLight(), 0.5f);

  TheScene().ClearScene();
  eng->RunFrame();
  ASSERT_TRUE(LoadMap(5));
  EXPECT_TRUE(TheScene().openLamps.empty());
  // The lamp total is checked besides the entries, because a leftover 0.5 would belong to no open
  // lamp and no later CloseLamp could take it away.
  EXPECT_FLOAT_EQ(TheScene().lampLight, 0.0f);
  EXPECT_FLOAT_EQ(SceneLight(), 0.0f);
}

// ---- camera ----

TEST_F(SceneServicesTest, TheStorageBoxFollowsTheCameraAtItsSlideOffset) {
  ASSERT_TRUE(LoadMap(1));
  scene::StorageBox* box = TheScene().storageBox.get();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->storageBox.Get(), nullptr);
  core::CameraManager& camera = core::CameraManager::Instance();
  const engine::Vector3 start = box->storageBox.Get()->GetPosition();

  struct Move {
    float cameraX;
    float difValX;
  };
  // The box's x is the half width of the screen plus the camera's x minus the slide offset. With
  // the camera at 20 and an offset of 2 it stands 18 beyond the half width; y and z keep their
  // starting values.
  for (const Move& move : {Move{12.0f, 0.0f}, Move{20.0f, 2.0f}, Move{15.5f, 1.25f}}) {
    box->difValX = move.difValX;
    camera.SetPositionX(move.cameraX);
    // The expected place is worked out from the position the camera really took, so the test holds
    // even if the camera does not end up exactly where it was sent.
    const float cameraX = camera.GetPosition().x;
    TheScene().OnCameraChange(camera.GetProgress(cameraX));
    const engine::Vector3 p = box->storageBox.Get()->GetPosition();
    EXPECT_FLOAT_EQ(p.x, box->screenHalfWidth + cameraX - move.difValX) << "camera at " << move.cameraX;
    EXPECT_FLOAT_EQ(p.y, start.y);
    EXPECT_FLOAT_EQ(p.z, start.z);
  }
  // A half width left at 0 would satisfy the sums above just as well, so it is checked on its own.
  EXPECT_GT(box->screenHalfWidth, 0.0f);
}

// Covers both ways of having no map: before the first load and after a clearing. There is no
// storage box to move in either, so the call has to return without using it.
TEST_F(SceneServicesTest, ACameraChangeWithoutAMapDoesNothing) {
  TheScene().OnCameraChange(0.5f);
  ASSERT_TRUE(LoadMap(1));
  TheScene().ClearScene();
  TheScene().OnCameraChange(0.5f);
  EXPECT_EQ(TheScene().storageBox, nullptr);
}

}  // namespace
