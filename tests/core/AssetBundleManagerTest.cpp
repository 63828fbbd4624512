// The asset-bundle manager: the common font, the character resource model and its sprite
// lists, shaders, and the unloading rules.
#include <memory>
#include <string>
#include <vector>

#include "core/AssetBundleManager.h"
#include "core/SpriteAssets.h"
#include "core/consts/ShaderConst.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/Time.h"
#include "tests/core/LoaderTestSupport.h"

namespace {

using core::LoadEvent;
using loadertest::EventLog;

// On the built content: the font and the character resource model are there.
class AssetBundleManagerTest : public loadertest::LoaderFixture {
 protected:
  // A fatal failure in SetUp makes googletest skip the test body, so with `indexed` false no test
  // goes on to report misleading load errors.
  void SetUp() override {
    LoaderFixture::SetUp();
    ASSERT_TRUE(indexed);
  }
  // Watches before it asks, so no event can slip past the log. The ASSERT_GT leaves only this
  // helper when it fails, not the calling test, which is why callers check the log again
  // themselves.
  void LoadCharacters(EventLog& log) {
    log.Watch(Manager());
    Manager().LoadCharacterResources();
    ASSERT_GT(FramesUntil([&] { return !log.names.empty(); }), 0);
  }
};

TEST_F(AssetBundleManagerTest, InitLoadsTheFontFromItsFolderAndReportsOnALaterFrame) {
  EventLog log;
  log.Watch(Manager());
  Manager().Init();
  // Checked before any frame runs: this is what proves that Init does not report inside the call.
  EXPECT_TRUE(log.names.empty());
  ASSERT_GT(FramesUntil([&] { return !log.names.empty(); }), 0);
  // Comparing the whole list, not just its first entry, also fails on a repeated event or an error
  // logged beside the completion.
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE});
  ASSERT_NE(Manager().font, nullptr);
  EXPECT_EQ(Manager().font->name, "myfont");
  EXPECT_FALSE(Manager().font->GetBytes().empty());
}

TEST_F(AssetBundleManagerTest, TheCharacterModelGivesTheFourSpriteLists) {
  // Asked before anything is loaded: the lookup must answer null rather than rely on a list that
  // is not there yet.
  EXPECT_EQ(Manager().GetClothingSprite("tops_1"), nullptr);
  EventLog log;
  LoadCharacters(log);
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE});

  engine::Node* model = Manager().characterResModel.Get();
  ASSERT_NE(model, nullptr);
  // The model only serves as a store of sprites, so it stays inactive, and it must outlive a scene
  // change because the manager goes on using its lists.
  EXPECT_FALSE(model->IsActiveSelf());
  EXPECT_TRUE(model->IsDontDestroyOnLoad());

  struct Lookup {
    std::shared_ptr<engine::Sprite> sprite;
    const char* name;
  };
  const std::vector<Lookup> found = {
      {Manager().GetClothingSprite("tops_1"), "tops_1"},     {Manager().GetClothingSprite("shoes_1_r"), "shoes_1_r"},
      {Manager().GetBodySprite("head_1"), "head_1"},         {Manager().GetBodySprite("arm_upper_1"), "arm_upper_1"},
      {Manager().GetFaceSprite("eye_1"), "eye_1"},           {Manager().GetHairSprite("front_hair_1"), "front_hair_1"},
  };
  // The ASSERT comes first because the next line dereferences the sprite; the streamed name tells
  // which row failed.
  for (const Lookup& l : found) {
    ASSERT_NE(l.sprite, nullptr) << l.name;
    EXPECT_EQ(l.sprite->name, l.name);
  }
  // Each list answers for its own part only; unknown and empty ids give null.
  EXPECT_EQ(Manager().GetBodySprite("tops_1"), nullptr);
  EXPECT_EQ(Manager().GetClothingSprite(""), nullptr);
  EXPECT_EQ(Manager().GetFaceSprite("nose_9"), nullptr);
  // The character load does not bring the tops icons with it, so an icon is still null at this
  // point.
  EXPECT_EQ(Manager().GetTopsIcon(1), nullptr);
  // The lists are the model's own.
  EXPECT_EQ(Manager().clothingSprites.get(), model->FindChild("Clothing")->GetComponent<core::SpriteAssets>()->data.get());

  // Once loaded it reports before the call returns, and no second model is made.
  log.names.clear();
  Manager().LoadCharacterResources();
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE});
  EXPECT_EQ(Manager().characterResModel.Get(), model);
  // A few more frames give any late work from the second request time to show before the counter
  // is read.
  Frames(2);
  EXPECT_EQ(Manager().loadingResNum, 0);
}

// Both calls are made with no frame between them, so the second one meets a load that is certainly
// unfinished. It must neither start a loader, nor report a second time, nor make another model.
TEST_F(AssetBundleManagerTest, ASecondRequestWhileTheModelLoadsWaitsForTheSameLoad) {
  EventLog log;
  log.Watch(Manager());
  Manager().LoadCharacterResources();
  Manager().LoadCharacterResources();
  EXPECT_EQ(client->loaders.size(), 1u);
  ASSERT_GT(FramesUntil([&] { return !log.names.empty(); }), 0);
  // The wait above ends at the first event; these frames would let a second event or a second
  // model appear.
  Frames(2);
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE});
  int32_t models = 0;
  // The model is a root node, so counting the roots of that name finds a duplicate that
  // `characterResModel` alone would hide.
  for (const auto& root : eng->GetRoots()) models += root->GetName() == "CharacterResModel" ? 1 : 0;
  EXPECT_EQ(models, 1);
}

TEST_F(AssetBundleManagerTest, TheLitAndWaterShadersStandForThemselves) {
  for (const std::string* name : {&core::ShaderConst::Lit, &core::ShaderConst::FILL, &core::ShaderConst::WATER,
                                  &core::ShaderConst::WATER_FILL}) {
    auto shader = Manager().GetShader(*name);
    ASSERT_NE(shader, nullptr) << *name;
    EXPECT_EQ(shader->GetName(), *name);
    EXPECT_TRUE(shader->IsSupported()) << *name;
  }
  // Not every shader constant has a shader behind it: this one gives null, so callers of GetShader
  // must be ready for that.
  EXPECT_EQ(Manager().GetShader(core::ShaderConst::UI_GREY), nullptr);
}

// The steps share one clock and one manager, so their order matters. Counted from the first
// unload, 290 frames of 1/60 s are about 4.83 s and still refused; 20 more make about 5.17 s and
// are let through. This also shows that a refused call does not restart the wait.
TEST_F(AssetBundleManagerTest, UnusedAssetsAreUnloadedAtMostOnceInFiveSecondsUnlessForced) {
  auto& resources = eng->GetSystem<engine::ResourceSystem>();
  auto loadSomething = [] { engine::Resources::Load<engine::TextAsset>("StreamingAssets"); };
  Frames(361);  // past 6 seconds of game time
  struct Step {
    const char* name;
    int32_t frames;
    bool force;
    bool unloads;
  };
  const std::vector<Step> steps = {
      {"first call", 0, false, true},
      {"again at once", 0, false, false},
      {"under five seconds later", 290, false, false},
      {"past five seconds", 20, false, true},
      {"forced at once", 0, true, true},
  };
  for (const Step& s : steps) {
    Frames(s.frames);
    // The returned pointer is dropped at once, which leaves a cached asset that nobody uses.
    // Without it an unload would have nothing to remove and the cached count could not fall.
    loadSomething();
    const int32_t cachedBefore = resources.GetCachedCount();
    const float before = Manager().lastUnloadTime;
    Manager().UnloadUnusedAssets(s.force);
    EXPECT_EQ(resources.GetCachedCount() < cachedBefore, s.unloads) << s.name;
    // A refused call must leave the time alone, while a forced one moves it just like an ordinary
    // unload.
    EXPECT_EQ(Manager().lastUnloadTime, s.unloads ? engine::Time::GetTime() : before) << s.name;
  }
}

TEST_F(AssetBundleManagerTest, ClearingResetsTheCountAndDisposesRecordsOnlyWhenAsked) {
  // The test keeps its own shared pointer, so the record can still be examined after the manager
  // has dropped it from its map.
  auto record = std::make_shared<core::AssetBundleData>(core::AB2Resources::LoadAllAssetsAsync("prefabs/ui"), 1);
  Manager().loadedResources["prefabs/ui"] = record;
  // Any value but zero would do; it is set by hand so that the reset can be seen without a real
  // load.
  Manager().loadingResNum = 4;
  Manager().ClearAssets(false);
  EXPECT_EQ(Manager().loadingResNum, 0);
  EXPECT_EQ(Manager().loadedResources.size(), 1u);
  EXPECT_FALSE(record->IsDisposed());

  Manager().ClearAssets(true);
  EXPECT_TRUE(Manager().loadedResources.empty());
  EXPECT_TRUE(record->IsDisposed());
  EXPECT_EQ(record->www, nullptr);
}

// On content without the model or the font.
class AssetBundleManagerMissingTest : public loadertest::TempContentFixture {};

TEST_F(AssetBundleManagerMissingTest, AModelThatCannotBeLoadedIsReported) {
  EventLog log;
  log.Watch(Manager());
  Manager().LoadCharacterResources();
  ASSERT_GT(FramesUntil([&] { return !log.names.empty(); }), 0);
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_ERROR});
  // The failed load must not stay counted as outstanding, or later requests could wait for
  // something that never arrives.
  EXPECT_EQ(Manager().needLoadResNum, 0);
  EXPECT_EQ(Manager().characterResModel.Get(), nullptr);
  EXPECT_EQ(Manager().GetClothingSprite("tops_1"), nullptr);

  // It may be asked again, and reports again.
  log.names.clear();
  Manager().LoadCharacterResources();
  ASSERT_GT(FramesUntil([&] { return !log.names.empty(); }), 0);
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_ERROR});
}

// Unlike a missing character model, a missing font is no error for the listener: the same
// LOAD_COMPLETE is sent, so code that uses `font` has to check it for null.
TEST_F(AssetBundleManagerMissingTest, AMissingFontLeavesItNullAndStartUpGoesOn) {
  EventLog log;
  log.Watch(Manager());
  Manager().Init();
  ASSERT_GT(FramesUntil([&] { return !log.names.empty(); }), 0);
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE});
  EXPECT_EQ(Manager().font, nullptr);
}

}  // namespace
