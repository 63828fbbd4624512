// Sprite loaders: the sprite list built in slices, the shared and the private records, and
// the one release of each loader's reference.
#include <memory>
#include <string>
#include <vector>

#include "core/AssetBundleData.h"
#include "core/SpriteLoader.h"
#include "tests/core/LoaderTestSupport.h"

namespace {

using core::LoadEvent;
using core::SpriteLoader;
using loadertest::EventLog;

// Each test follows a loader from Load, through the frames that build its list, to the one event
// it reports. The loaders of a path share a record in the manager's loadedResources table, whose
// quoteNum counts their references. The tests watch that count and the table entry to see who
// still holds the record.
class SpriteLoaderTest : public loadertest::TempContentFixture {
 protected:
  // Uses find because operator[] would add an empty entry for a missing path. The returned pointer
  // keeps the record alive after it has left the table, so a test can still read its count or ask
  // whether it is disposed.
  std::shared_ptr<core::AssetBundleData> Record(const std::string& path) {
    auto it = Manager().loadedResources.find(path);
    return it == Manager().loadedResources.end() ? nullptr : it->second;
  }
  // Loads and returns the number of frames until the loader reported.
  int32_t LoadAndCount(const std::shared_ptr<SpriteLoader>& loader, EventLog& log) {
    // The log is attached before Load because a loader can report from inside Load itself. An
    // error ends the wait just as completion does, so a caller that cares which one came checks
    // log.names.
    log.Watch(*loader);
    loader->Load();
    return FramesUntil([&] { return !log.names.empty(); });
  }
};

struct SliceCase {
  std::string path;
  size_t sprites;
  int32_t frames;  // one for the folder request, then one per slice of 20
};

TEST_F(SpriteLoaderTest, TheSpriteListIsBuiltTwentyAssetsAFrame) {
  // Frames are 1 plus the sprites divided by 20, rounded up: 3 and 20 sprites give 1 + 1 = 2, 21
  // gives 1 + 2 = 3, and 45 gives 1 + 3 = 4. The pair 20 and 21 marks the edge of a slice.
  const std::vector<SliceCase> cases = {
      {"assets/ui/icons", 3, 2},
      {"assets/ui/s20", 20, 2},
      {"assets/ui/s21", 21, 3},
      {"assets/ui/many", 45, 4},
  };
  for (const SliceCase& c : cases) {
    // With true as the last argument the icons folder gives three entries; with false it gives
    // four, one of them the empty entry of the texture. Such an extra entry would push the folder
    // of 20 into a second slice and change its frame count.
    auto loader = SpriteLoader::Create(c.path, "", false, true);
    EventLog log;
    EXPECT_EQ(LoadAndCount(loader, log), c.frames) << c.path;
    EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_COMPLETE}) << c.path;
    EXPECT_EQ(loader->resource.size(), c.sprites) << c.path;
    loader->Destroy(true);
  }
}

TEST_F(SpriteLoaderTest, SpritesAreFoundByTheirExactName) {
  auto loader = SpriteLoader::Create("assets/ui/icons", "icons");
  EventLog log;
  ASSERT_GT(LoadAndCount(loader, log), 0);
  // Of any type, the sheet's texture comes first and leaves an empty entry.
  ASSERT_EQ(loader->resource.size(), 4u);
  // The empty entry stays in the list, so the lookups by name below have to step over a null
  // first.
  EXPECT_EQ(loader->resource[0], nullptr);
  ASSERT_NE(loader->GetSprite("b"), nullptr);
  EXPECT_EQ(loader->GetSprite("b")->name, "b");
  EXPECT_EQ(loader->GetSprite("B"), nullptr);
  EXPECT_EQ(loader->GetSprite("zzz"), nullptr);
  EXPECT_EQ(loader->GetSprite(""), nullptr);
}

TEST_F(SpriteLoaderTest, AnUnloadingLoaderReleasesItsReferenceOnceOnly) {
  // The third argument makes the loader give its reference back as soon as it has completed; the
  // other one holds its reference until it is destroyed.
  auto unloading = SpriteLoader::Create("assets/ui/icons", "", true, false);
  auto keeping = SpriteLoader::Create("assets/ui/icons", "", false, false);
  EventLog logU, logK;
  logU.Watch(*unloading);
  logK.Watch(*keeping);
  // Both loads start before a frame passes, so they meet in one record and its count reaches 2.
  unloading->Load();
  keeping->Load();
  auto record = Record("assets/ui/icons");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->quoteNum, 2);
  ASSERT_GT(FramesUntil([&] { return !logU.names.empty() && !logK.names.empty(); }), 0);
  // The unloading loader has released its reference on completion, 2 - 1 = 1, yet its own list
  // stays filled.
  EXPECT_EQ(record->quoteNum, 1);
  EXPECT_EQ(unloading->resource.size(), 4u);

  // A second release here would bring the count to 0 and take the record away from the loader that
  // still keeps it.
  unloading->Destroy(true);
  EXPECT_EQ(record->quoteNum, 1);
  ASSERT_EQ(Record("assets/ui/icons"), record);

  // Destroy(false) leaves the reference in place. The count therefore stays 1, rises to 2 with the
  // next loader and returns to 1 when that one is destroyed with true.
  keeping->Destroy(false);
  EXPECT_EQ(Record("assets/ui/icons"), record);
  auto last = SpriteLoader::Create("assets/ui/icons", "", false, false);
  EventLog logL;
  ASSERT_GT(LoadAndCount(last, logL), 0);
  EXPECT_EQ(record->quoteNum, 2);
  // The list built once serves the later loaders of the path.
  ASSERT_TRUE(record->sprites.has_value());
  EXPECT_EQ(last->resource, *record->sprites);
  last->Destroy(true);
  EXPECT_EQ(record->quoteNum, 1);
}

TEST_F(SpriteLoaderTest, ACommonResourceLoaderTakesTheRecordOutOfTheSharedTable) {
  auto shared = SpriteLoader::Create("assets/ui/icons", "");
  EventLog logS;
  ASSERT_GT(LoadAndCount(shared, logS), 0);
  auto record = Record("assets/ui/icons");
  ASSERT_NE(record, nullptr);

  auto common = SpriteLoader::Create("assets/ui/icons", "", false, true);
  EventLog logC;
  ASSERT_GT(LoadAndCount(common, logC), 0);
  EXPECT_EQ(Record("assets/ui/icons"), nullptr);
  // Out of the table but still alive: one reference belongs to the shared loader and one to the
  // common loader, and both see the same sprite objects.
  EXPECT_EQ(record->quoteNum, 2);
  EXPECT_EQ(common->GetSprite("c"), shared->GetSprite("c"));

  // A later loader of the path starts a record of its own.
  auto later = SpriteLoader::Create("assets/ui/icons", "");
  EventLog logL;
  ASSERT_GT(LoadAndCount(later, logL), 0);
  ASSERT_NE(Record("assets/ui/icons"), nullptr);
  EXPECT_NE(Record("assets/ui/icons"), record);
  EXPECT_EQ(Record("assets/ui/icons")->quoteNum, 1);

  // These two releases take the old record from 2 to 0 and dispose it. The new record of the same
  // path must keep its count of 1, so a release has to go to the loader's own record and not to
  // whatever the table holds for the path.
  shared->Destroy(true);
  common->Destroy(true);
  EXPECT_TRUE(record->IsDisposed());
  EXPECT_EQ(Record("assets/ui/icons")->quoteNum, 1);
}

TEST_F(SpriteLoaderTest, AFolderTheIndexDoesNotListReportsAnErrorAndReleasesItsRecord) {
  auto loader = SpriteLoader::Create("assets/ui/nowhere", "");
  EventLog log;
  // One frame for the folder request and none for slices, since there is nothing to build. The
  // record has to go without a call of Destroy.
  EXPECT_EQ(LoadAndCount(loader, log), 1);
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_ERROR});
  EXPECT_EQ(Record("assets/ui/nowhere"), nullptr);
  EXPECT_TRUE(loader->resource.empty());
}

TEST_F(SpriteLoaderTest, ALoaderWithoutAPathReportsAnErrorAtOnce) {
  auto loader = SpriteLoader::Create("", "");
  EventLog log;
  log.Watch(*loader);
  // No frame runs between Load and the check, so the error must be sent from inside Load.
  loader->Load();
  EXPECT_EQ(log.names, std::vector<std::string>{LoadEvent::LOAD_ERROR});
}

TEST_F(SpriteLoaderTest, ALoaderDestroyedWhileBuildingStopsAndGivesBackItsReference) {
  auto loader = SpriteLoader::Create("assets/ui/many", "");
  EventLog log;
  log.Watch(*loader);
  loader->Load();
  // The 45 sprites need four frames, so after two the loader is in the middle of its list.
  Frames(2);
  ASSERT_NE(Record("assets/ui/many"), nullptr);
  loader->Destroy(true);
  EXPECT_EQ(Record("assets/ui/many"), nullptr);
  // More than the two frames the build still needed, so a slice or an event that outlived Destroy
  // would show up here.
  Frames(4);
  EXPECT_TRUE(log.names.empty());
  EXPECT_TRUE(loader->resource.empty());
}

TEST_F(SpriteLoaderTest, SpriteLoaderDataDisposesItsLoaderWithTheBundle) {
  auto loader = SpriteLoader::Create("assets/ui/icons", "");
  EventLog log;
  ASSERT_GT(LoadAndCount(loader, log), 0);
  core::SpriteLoaderData data(loader, 1);
  // The test's own pointer keeps the loader object alive after data has dropped its pointer, which
  // allows the question IsDestroyed below.
  data.Dispose();
  EXPECT_EQ(data.loader, nullptr);
  EXPECT_TRUE(loader->IsDestroyed());
  // This loader held the one reference to the record, so destroying it empties the table entry as
  // well.
  EXPECT_EQ(Record("assets/ui/icons"), nullptr);
}

}  // namespace
