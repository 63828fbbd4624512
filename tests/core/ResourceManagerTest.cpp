// The second loader front: its caches, the one load per path, the pool registration and
// the "game.resource_loaded" event.
#include <cstdint>
#include <string>
#include <vector>

#include "core/GamePoolManager.h"
#include "core/ResourceManager.h"
#include "engine/Prefab.h"
#include "tests/core/LoaderTestSupport.h"

namespace {

using core::ResourceManager;

// Collects the path carried by each loaded event, in order of arrival and with repeats, so both
// the number and the order of reports can be checked.
class LoadedPaths : public core::Trackable {
 public:
  void On(const core::BaseEvent& evt) { paths.push_back(evt.Parameters().AsText()); }
  std::vector<std::string> paths;
};

class ResourceManagerTest : public loadertest::TempContentFixture {
 protected:
  void SetUp() override {
    TempContentFixture::SetUp();
    // Subscribed after the base set-up and before the test body, so even a report made inside a
    // load call is heard.
    Res().AddCallBack(core::MakeHandler(&loaded, &LoadedPaths::On));
  }
  void BuildContent(loadertest::ContentFolder& folder) override {
    // The base content comes first and supplies the files behind the other index lines; only the
    // sound file is added here. Each index line names a folder, then ">" and the file in it.
    TempContentFixture::BuildContent(folder);
    folder.Index(
        "prefabs/map/cablecar>cablecar.prefab\n"
        "prefabs/map/storagebox>storagebox.prefab\n"
        "assets/ui/icons>icons.png\n"
        "prefabs/audio/ding>ding.wav\n");
    folder.File("prefabs/audio/ding/ding.wav", loadertest::WavBytes());
  }
  ResourceManager& Res() { return ResourceManager::Instance(); }
  // Uses "at least", so a wait also ends when there are too many reports; tests that need an exact
  // number compare the list afterwards.
  bool Reported(size_t count) { return loaded.paths.size() >= count; }

  LoadedPaths loaded;
};

TEST_F(ResourceManagerTest, AResourceIsLoadedOnceAndThenReportedAtOnce) {
  Res().LoadResource("prefabs/map/cablecar");
  Res().LoadResource("prefabs/map/cablecar");
  // The second request finds its path already in `loaders` and adds nothing, so the two calls
  // share one load.
  EXPECT_EQ(Res().loaders, std::vector<std::string>{"prefabs/map/cablecar"});
  ASSERT_GT(FramesUntil([&] { return Reported(1); }), 0);
  // Gives a wrongly started second load time to report before the list is compared.
  Frames(3);
  EXPECT_EQ(loaded.paths, std::vector<std::string>{"prefabs/map/cablecar"});
  EXPECT_TRUE(Res().loaders.empty());
  auto prefab = std::dynamic_pointer_cast<engine::Prefab>(Res().GetResource("prefabs/map/cablecar"));
  ASSERT_NE(prefab, nullptr);
  // The prefab's path is the folder followed by the file name without its extension.
  EXPECT_EQ(prefab->GetPath(), "StreamingAssets/prefabs/map/cablecar/cablecar");

  Res().LoadResource("prefabs/map/cablecar");
  // No frame runs between the call and this check: a cached resource is reported within
  // LoadResource itself, so callers must be ready for the event before the call returns.
  EXPECT_EQ(loaded.paths.size(), 2u);

  Res().UnloadResource("prefabs/map/cablecar");
  EXPECT_EQ(Res().GetResource("prefabs/map/cablecar"), nullptr);
}

TEST_F(ResourceManagerTest, SpritesAreKeptByNameAndClipsByPath) {
  Res().LoadSprite("assets/ui/icons");
  Res().LoadAudio("prefabs/audio/ding");
  ASSERT_GT(FramesUntil([&] { return Reported(2); }), 0);
  // One folder yields three sprites, each filed under its own name. The sheet's name "icons" is
  // not among them, so the lookup below gives null.
  EXPECT_EQ(Res().GetSpritesCount(), 3);
  ASSERT_NE(Res().GetSprite("b"), nullptr);
  EXPECT_EQ(Res().GetSprite("b")->name, "b");
  EXPECT_EQ(Res().GetSprite("icons"), nullptr);
  EXPECT_EQ(Res().GetAudiosCount(), 1);
  ASSERT_NE(Res().GetAudio("prefabs/audio/ding"), nullptr);
  EXPECT_GT(Res().GetAudio("prefabs/audio/ding")->GetLength(), 0.0f);
}

TEST_F(ResourceManagerTest, APooledModelCanBeSpawned) {
  // One call does two things: the model goes into the resource cache and a pool is registered
  // under the same path, which is then the key for Spawn.
  Res().LoadAndPushPool("prefabs/map/storagebox", 1, 5, 1, 10);
  ASSERT_GT(FramesUntil([&] { return Reported(1); }), 0);
  EXPECT_NE(Res().GetResource("prefabs/map/storagebox"), nullptr);
  core::GamePoolManager& pools = core::GamePoolManager::Instance();
  ASSERT_TRUE(pools.HasPool("prefabs/map/storagebox"));
  engine::Node* box = pools.Spawn("prefabs/map/storagebox");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsActiveInHierarchy());
}

TEST_F(ResourceManagerTest, AFolderThatCannotBeFetchedStillReportsWithNothingCached) {
  Res().LoadResource("prefabs/map/nowhere");
  ASSERT_GT(FramesUntil([&] { return Reported(1); }), 0);
  // The event means that the load has ended, not that it worked. Listeners have to test
  // GetResource for null, but none is left waiting for a path that failed.
  EXPECT_EQ(loaded.paths, std::vector<std::string>{"prefabs/map/nowhere"});
  EXPECT_EQ(Res().GetResource("prefabs/map/nowhere"), nullptr);
  EXPECT_TRUE(Res().loaders.empty());
}

TEST_F(ResourceManagerTest, ARemovedCallbackHearsNoMore) {
  // This handler is built anew, so removal matches the object and method it is bound to and not
  // the instance that was added.
  Res().RemoveCallBack(core::MakeHandler(&loaded, &LoadedPaths::On));
  Res().LoadCommonResource("prefabs/map/storagebox");
  Frames(4);
  EXPECT_TRUE(loaded.paths.empty());
  // Shows that the load did run to its end, so the empty list above is due to the removal and not
  // to a load still under way.
  EXPECT_NE(Res().commonResources.count("prefabs/map/storagebox"), 0u);
  EXPECT_EQ(Res().GetPath("prefabs/map/storagebox"), "prefabs/map/storagebox");
}

}  // namespace
