// Resource loaders: the queue, the shared bundle records, the in-flight count, and how
// every load ends.
#include <memory>
#include <string>
#include <vector>

#include "core/ClientConfig.h"
#include "core/ResourceLoader.h"
#include "core/SpriteLoader.h"
#include "engine/Prefab.h"
#include "tests/core/LoaderTestSupport.h"

namespace {

using core::LoadEvent;
using core::ResourceLoader;
using loadertest::EventLog;

class ResourceLoaderTest : public loadertest::TempContentFixture {
 protected:
  // Looks up with find, because operator[] would insert an empty record and spoil the checks for
  // absence. The returned pointer shares ownership, so a test can still inspect a record after the
  // manager has dropped it. Keys are lower-case paths.
  std::shared_ptr<core::AssetBundleData> Record(const std::string& path) {
    auto it = Manager().loadedResources.find(path);
    return it == Manager().loadedResources.end() ? nullptr : it->second;
  }
};

TEST_F(ResourceLoaderTest, ALoaderQueuesStartsWithinTheBudgetAndReportsTheAsset) {
  // Path and name are given in mixed case because Create lowers both; the index and the records
  // are keyed by the lowered form.
  auto loader = ResourceLoader::Create("Prefabs/Map/CableCar", "CableCar.prefab");
  EXPECT_EQ(loader->path, "prefabs/map/cablecar");
  EXPECT_EQ(loader->resourceName, "cablecar.prefab");
  EventLog log;
  log.Watch(*loader);
  loader->Load();
  // Load only puts the loader in the client's queue. The work and the event belong to later
  // frames, which leaves time to attach handlers after the call.
  ASSERT_EQ(client->loaders.size(), 1u);
  EXPECT_TRUE(log.names.empty());

  int32_t frames = FramesUntil([&] { return !log.names.empty(); });
  EXPECT_GT(frames, 0);
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE});
  auto prefab = loader->GetResource<engine::Prefab>();
  ASSERT_NE(prefab, nullptr);
  engine::Node* car = prefab->Instantiate();
  EXPECT_NE(car->FindChild("Car"), nullptr);
  EXPECT_TRUE(client->loaders.empty());

  // The record went with the load; the count falls back at the end of the frame.
  EXPECT_EQ(Record("prefabs/map/cablecar"), nullptr);
  Frames(1);
  EXPECT_EQ(Manager().loadingResNum, 0);
  // A loader that succeeded stays alive with its resource; only failed ones are destroyed by
  // themselves.
  EXPECT_FALSE(loader->IsDestroyed());
}

TEST_F(ResourceLoaderTest, ALoaderWithItsResourceReportsBeforeLoadReturns) {
  auto loader = ResourceLoader::Create("prefabs/map/cablecar", "cablecar.prefab");
  // Any resource will do, since Load looks only at whether one is present and then reports without
  // queueing. Handlers must therefore be attached before Load, or they miss the event.
  loader->resource = std::make_shared<engine::Asset>();
  EventLog log;
  log.Watch(*loader);
  loader->Load();
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE});
  EXPECT_TRUE(client->loaders.empty());
}

TEST_F(ResourceLoaderTest, ALoaderWithoutAPathReportsAnErrorBeforeLoadReturns) {
  // An empty path can never be fetched, so the error is raised inside Load and the queue is not
  // touched.
  auto loader = ResourceLoader::Create("", "cablecar.prefab");
  EventLog log;
  log.Watch(*loader);
  loader->Load();
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_ERROR});
  EXPECT_TRUE(client->loaders.empty());
}

TEST_F(ResourceLoaderTest, TwoLoadersOfOnePathShareOneRecordUntilBothHaveReported) {
  auto first = ResourceLoader::Create("prefabs/map/cablecar", "cablecar.prefab");
  auto second = ResourceLoader::Create("prefabs/map/cablecar", "cablecar.prefab");
  EventLog log1, log2;
  log1.Watch(*first);
  log2.Watch(*second);
  first->Load();
  second->Load();
  Frames(1);
  auto record = Record("prefabs/map/cablecar");
  ASSERT_NE(record, nullptr);
  // One record carries two references, while the in-flight count goes by loaders: two loads of the
  // same path count as 2.
  EXPECT_EQ(record->quoteNum, 2);
  EXPECT_EQ(Manager().loadingResNum, 2);

  ASSERT_GT(FramesUntil([&] { return !log1.names.empty() && !log2.names.empty(); }), 0);
  EXPECT_EQ(log1.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE});
  EXPECT_EQ(log2.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE});
  ASSERT_NE(first->resource, nullptr);
  // Both hold the very same object, so the asset was created once.
  EXPECT_EQ(first->resource, second->resource);
  EXPECT_EQ(Record("prefabs/map/cablecar"), nullptr);
  // `record` still points to the object although the map has let go of it, which makes it possible
  // to see that the last release disposed of it.
  EXPECT_TRUE(record->IsDisposed());
  Frames(1);
  EXPECT_EQ(Manager().loadingResNum, 0);
}

TEST_F(ResourceLoaderTest, ASecondLoaderStartedWhileTheFirstHoldsTheResourceReusesIt) {
  auto first = ResourceLoader::Create("prefabs/map/cablecar", "cablecar.prefab");
  auto second = ResourceLoader::Create("prefabs/map/cablecar", "cablecar.prefab");
  EventLog log1, log2;
  log1.Watch(*first);
  log2.Watch(*second);
  // The second starts from the first's completion, while the first still holds the record.
  log1.onEvent = [&](const core::BaseEvent&) {
    EXPECT_NE(Record("prefabs/map/cablecar"), nullptr);
    // BeginLoad skips the queue and starts within the handler. This works only because a loader
    // releases its record after its event; released earlier, the record would be gone and the
    // second load would have to fetch the folder again.
    second->BeginLoad();
  };
  first->Load();
  ASSERT_GT(FramesUntil([&] { return !log1.names.empty(); }), 0);
  // It found the record with the resource in it and reported at once.
  EXPECT_EQ(log2.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE});
  EXPECT_EQ(second->resource, first->resource);
  EXPECT_EQ(Record("prefabs/map/cablecar"), nullptr);
  Frames(1);
  EXPECT_EQ(Manager().loadingResNum, 0);
}

// A path and asset name with the single event the load must end in.
struct EndCase {
  const char* name;
  std::string path;
  std::string asset;
  std::string event;
};

// Another user (a sprite loader) holds the record as well, so a load that released it twice
// or not at all shows in the count it leaves.
TEST_F(ResourceLoaderTest, EveryEndOfALoadReportsOnceAndReleasesItsReferenceOnce) {
  const std::vector<EndCase> cases = {
      {"loaded", "prefabs/map/cablecar", "cablecar.prefab", LoadEvent::LOAD_COMPLETE},
      {"listed but missing on disk", "prefabs/map/cablecar", "ghost.prefab", LoadEvent::LOAD_ERROR},
      {"no name in the folder matches", "prefabs/map/cablecar", "storagebox.prefab", LoadEvent::LOAD_ERROR},
  };
  for (const EndCase& c : cases) {
    // The sprite loader keeps its reference after it has loaded, which gives a steady count of 1
    // to measure against.
    auto holder = core::SpriteLoader::Create(c.path, "");
    EventLog holderLog;
    holderLog.Watch(*holder);
    holder->Load();
    ASSERT_GT(FramesUntil([&] { return !holderLog.names.empty(); }), 0) << c.name;
    ASSERT_NE(Record(c.path), nullptr) << c.name;
    ASSERT_EQ(Record(c.path)->quoteNum, 1) << c.name;

    auto loader = ResourceLoader::Create(c.path, c.asset);
    EventLog log;
    log.Watch(*loader);
    loader->Load();
    ASSERT_GT(FramesUntil([&] { return !log.names.empty(); }), 0) << c.name;
    // The extra frames let the in-flight count fall and a failed loader be destroyed, both of
    // which come after the event.
    Frames(2);
    EXPECT_EQ(log.names, std::vector<std::string>{c.event}) << c.name;
    ASSERT_NE(Record(c.path), nullptr) << c.name;
    // The count goes from 1 to 2 during the load and back to 1. A missing release would leave 2,
    // and a double one would reach 0 and drop the record that the holder still uses.
    EXPECT_EQ(Record(c.path)->quoteNum, 1) << c.name;
    EXPECT_EQ(Manager().loadingResNum, 0) << c.name;
    EXPECT_EQ(loader->IsDestroyed(), c.event == LoadEvent::LOAD_ERROR) << c.name;

    // Gives back the last reference, so the record goes and the next case starts without one.
    holder->Destroy(true);
    EXPECT_EQ(Record(c.path), nullptr) << c.name;
  }
}

TEST_F(ResourceLoaderTest, AFolderTheIndexDoesNotListEndsInAnErrorAndTheFailedLoaderGoesAFrameLater) {
  auto loader = ResourceLoader::Create("prefabs/map/nowhere", "nowhere.prefab");
  EventLog log;
  log.Watch(*loader);
  // Starts as true so that the check below also fails if the handler never runs.
  bool destroyedWhenReported = true;
  log.onEvent = [&](const core::BaseEvent&) { destroyedWhenReported = loader->IsDestroyed(); };
  loader->Load();
  ASSERT_GT(FramesUntil([&] { return !log.names.empty(); }), 0);
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_ERROR});
  // The loader outlives its own event, so a handler may still read from it; destruction waits for
  // the next frame.
  EXPECT_FALSE(destroyedWhenReported);
  EXPECT_EQ(Record("prefabs/map/nowhere"), nullptr);
  Frames(1);
  EXPECT_TRUE(loader->IsDestroyed());
  EXPECT_EQ(Manager().loadingResNum, 0);
}

TEST_F(ResourceLoaderTest, InTheEditorAFailedLoaderStopsCountingAtOnceAndGoesTwentySecondsLater) {
  core::ClientConfig::PLATFORM = core::PlatformType::Editor;
  auto loader = ResourceLoader::Create("prefabs/map/nowhere", "nowhere.prefab");
  EventLog log;
  log.Watch(*loader);
  loader->Load();
  ASSERT_GT(FramesUntil([&] { return !log.names.empty(); }), 0);
  // On this platform the count is back at zero in the frame of the error, without the extra frame
  // the test above needs.
  EXPECT_EQ(Manager().loadingResNum, 0);
  // The two waits enclose the delay: 19 seconds at 60 frames each leave the loader alive, and two
  // more, 21 in all, see it gone.
  Frames(60 * 19);
  EXPECT_FALSE(loader->IsDestroyed());
  Frames(60 * 2);
  EXPECT_TRUE(loader->IsDestroyed());
}

TEST_F(ResourceLoaderTest, TheCountNeverGoesBelowZeroWhenAssetsAreClearedInACompletionHandler) {
  auto a = ResourceLoader::Create("prefabs/map/cablecar", "cablecar.prefab");
  auto b = ResourceLoader::Create("prefabs/map/storagebox", "storagebox.prefab");
  EventLog logA, logB;
  logA.Watch(*a);
  logB.Watch(*b);
  // The clear resets the count while both loads still have their own decrement to come. Without a
  // guard, those late decrements would take it to -1 or below.
  logA.onEvent = [&](const core::BaseEvent&) { Manager().ClearAssets(false); };
  a->Load();
  b->Load();
  int32_t lowest = 0;
  for (int32_t i = 0; i < 10; ++i) {
    Frames(1);
    // Sampled after each frame, because a dip below zero could be evened out by the time the loop
    // ends.
    lowest = std::min(lowest, Manager().loadingResNum);
  }
  EXPECT_EQ(logA.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE});
  EXPECT_EQ(logB.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE});
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(Manager().loadingResNum, 0);

  // Loads started after the clear count again.
  auto c = ResourceLoader::Create("prefabs/map/cablecar", "cablecar.prefab");
  c->Load();
  Frames(1);
  EXPECT_EQ(Manager().loadingResNum, 1);
  Frames(5);
  EXPECT_EQ(Manager().loadingResNum, 0);
}

TEST_F(ResourceLoaderTest, ALoadCutShortByTheEntryObjectsEndGivesBackItsCountAndRecord) {
  auto loader = ResourceLoader::Create("prefabs/map/cablecar", "cablecar.prefab");
  loader->Load();
  Frames(1);
  // After one frame the load has begun but not finished, which is the state this test has to
  // interrupt.
  ASSERT_EQ(Manager().loadingResNum, 1);
  ASSERT_NE(Record("prefabs/map/cablecar"), nullptr);
  // Destroy takes effect later, unlike DestroyImmediate, hence the frames after it. The load can
  // no longer finish by itself, so ending the entry object has to return both the count and the
  // reference.
  engine::Object::Destroy(client->GetNode());
  Frames(2);
  EXPECT_EQ(core::Client::GetInstance(), nullptr);
  EXPECT_EQ(Manager().loadingResNum, 0);
  EXPECT_EQ(Record("prefabs/map/cablecar"), nullptr);
}

TEST_F(ResourceLoaderTest, WithoutAnEntryObjectALoadReportsAnError) {
  // With no client there is no queue to wait in. Load must report the error at once, or its caller
  // would wait for an event that never comes.
  engine::Object::DestroyImmediate(client->GetNode());
  ASSERT_EQ(core::Client::GetInstance(), nullptr);
  coretest::LogCapture capture;
  auto loader = ResourceLoader::Create("prefabs/map/cablecar", "cablecar.prefab");
  EventLog log;
  log.Watch(*loader);
  loader->Load();
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_ERROR});
  EXPECT_TRUE(capture.Contains("no entry object"));
}

}  // namespace
