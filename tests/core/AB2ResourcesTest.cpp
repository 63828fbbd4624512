// The asset adapter: the index, name resolution by containment and the folder requests.
#include <string>
#include <vector>

#include "core/AB2Resources.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "tests/core/LoaderTestSupport.h"

namespace {

using core::AB2Resources;

// Drains the names FormatName offers, one by one, into a list in the order they come. This is not
// a pure query: a name resolved here is also put into the adapter's cache, which a later case
// relies on.
std::vector<std::string> Candidates(const std::string& abPath, const std::string& assetName) {
  std::vector<std::string> out;
  AB2Resources::NameCandidates names = AB2Resources::FormatName(abPath, assetName);
  std::string name;
  while (names.Next(name)) out.push_back(name);
  return out;
}

class AB2ResourcesTest : public coretest::CoreStateTest {};

// In the index text '>' parts a folder from its files and '|' parts the files from each other.
// When ok is false, folders stays empty and is not compared.
struct IndexCase {
  const char* name;
  const char* text;
  bool ok;
  std::vector<std::pair<std::string, std::vector<std::string>>> folders;
};

TEST_F(AB2ResourcesTest, TheIndexListsEachFolderWithItsFilesInLowerCase) {
  const std::vector<IndexCase> cases = {
      {"one folder", "prefabs/map/cablecar>cablecar.prefab", true, {{"prefabs/map/cablecar", {"cablecar.prefab"}}}},
      {"names lower-cased, folders as written", "Assets/UI>Icons.PNG|tap.wav", true,
       {{"Assets/UI", {"icons.png", "tap.wav"}}}},
      {"folder alone", "prefabs/config/gameconfig", true, {{"prefabs/config/gameconfig", {}}}},
      {"line feeds, carriage returns and empty lines", "\r\na>x.txt\r\n\r\nb>y.txt\rc\n\n", true,
       {{"a", {"x.txt"}}, {"b", {"y.txt"}}, {"c", {}}}},
      {"two '>' on a line", "a>x.txt\nb>y.txt>z.txt\n", false, {}},
      {"empty text", "", true, {}},
  };
  // A lone carriage return ends a line as well, so "b>y.txt\rc" gives the two folders b and c.
  // Files come out in lower case, but folder keys keep their case, so "Assets/UI" is found only
  // when spelled that way.
  for (const IndexCase& c : cases) {
    AB2Resources::FolderMap map;
    std::string error;
    EXPECT_EQ(AB2Resources::ParseIndex(c.text, map, error), c.ok) << c.name;
    if (!c.ok) {
      EXPECT_NE(error.find("invalid file"), std::string::npos) << c.name;
      // One bad line voids the whole index: the valid first line "a>x.txt" is not kept either.
      EXPECT_TRUE(map.empty()) << c.name;
      continue;
    }
    // Comparing the size first catches surplus folders. The folders are then looked up by key, so
    // their order is free, while the files of each must match in order.
    EXPECT_EQ(map.size(), c.folders.size()) << c.name;
    for (const auto& [folder, files] : c.folders) {
      auto it = map.find(folder);
      ASSERT_NE(it, map.end()) << c.name << ": " << folder;
      EXPECT_EQ(it->second, files) << c.name << ": " << folder;
    }
  }
}

TEST_F(AB2ResourcesTest, AnInvalidIndexLeavesNoFolders) {
  coretest::LogCapture log;
  // A good index goes in first, to show that a failed load does not fall back on it: afterwards
  // even "x.txt" in folder a no longer resolves.
  ASSERT_TRUE(AB2Resources::InitFromIndexText("a>x.txt\n"));
  EXPECT_FALSE(AB2Resources::InitFromIndexText("a>x.txt\nb>y>z\n"));
  EXPECT_TRUE(AB2Resources::Folder2FileNames().empty());
  EXPECT_TRUE(log.Contains("invalid file"));
  EXPECT_TRUE(Candidates("a", "x.txt").empty());
}

struct NameCase {
  const char* name;
  std::string abPath;
  std::string assetName;
  std::vector<std::string> candidates;
};

TEST_F(AB2ResourcesTest, AssetNamesResolveByContainmentInIndexOrder) {
  ASSERT_TRUE(AB2Resources::InitFromIndexText(
      "prefabs/map/cablecar>cablecar.prefab\n"
      "prefabs/map/longer>bigcablecar.prefab.old|cablecar.prefab\n"
      "prefabs/ui>mainview.prefab|main.prefab\n"
      "prefabs/config/gameconfig\n"
      "assets/font>myfont.ttf\n"));
  // The first file whose name contains the wanted text wins, even over an exact match further
  // down: "bigcablecar.prefab.old" contains "cablecar.prefab" and loses only its last extension,
  // giving "bigcablecar.prefab". Blank names need a rule of their own, since any file name
  // contains the empty string.
  const std::vector<NameCase> cases = {
      {"exact file", "prefabs/map/cablecar", "cablecar.prefab", {"cablecar"}},
      {"asset names are lower-cased", "prefabs/map/cablecar", "CableCar.prefab", {"cablecar"}},
      {"a longer name listed first wins", "prefabs/map/longer", "cablecar.prefab", {"bigcablecar.prefab"}},
      {"part of a name", "prefabs/ui", "main", {"mainview"}},
      {"folder without files", "prefabs/config/gameconfig", "item.bytes", {}},
      {"folder not in the index", "prefabs/map/nowhere", "cablecar.prefab", {}},
      {"no file contains the name", "prefabs/map/cablecar", "storagebox.prefab", {}},
      {"an empty name names nothing", "prefabs/ui", "", {}},
      {"a blank name names nothing", "prefabs/ui", "  ", {}},
      {"the extension is only the last one", "assets/font", "myfont", {"myfont"}},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(Candidates(c.abPath, c.assetName), c.candidates) << c.name;
  }
}

TEST_F(AB2ResourcesTest, AResolvedNameIsCachedAndMapsToTheResourcePath) {
  ASSERT_TRUE(AB2Resources::InitFromIndexText("prefabs/map/cablecar>cablecar.prefab\n"));
  EXPECT_EQ(Candidates("prefabs/map/cablecar", "cablecar.prefab"), std::vector<std::string>{"cablecar"});
  const auto& cache = AB2Resources::ABFullPath2ResourcesName();
  // The key is the folder joined with the asset name as requested, extension included; the value
  // is the resolved name without it. ResourcePath then joins folder and value behind the
  // StreamingAssets prefix.
  auto it = cache.find("prefabs/map/cablecar/cablecar.prefab");
  ASSERT_NE(it, cache.end());
  EXPECT_EQ(it->second, "cablecar");
  EXPECT_EQ(AB2Resources::ResourcePath("prefabs/map/cablecar", it->second),
            "StreamingAssets/prefabs/map/cablecar/cablecar");
  // The cached name comes first, and is not produced twice.
  EXPECT_EQ(Candidates("prefabs/map/cablecar", "cablecar.prefab"), std::vector<std::string>{"cablecar"});
}

// The cases below never call InitFromIndexText: the index and the files it lists come from the
// fixture.
class AB2ResourcesContentTest : public loadertest::TempContentFixture {};

TEST_F(AB2ResourcesContentTest, LoadFindsTheAssetOfTheResolvedName) {
  // The name is resolved through the index first, so the loaded path ends without ".prefab".
  // Failure at either stage, no candidate or no such asset, gives null.
  auto prefab = AB2Resources::Load<engine::Prefab>("prefabs/map/cablecar", "cablecar.prefab");
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->GetPath(), "StreamingAssets/prefabs/map/cablecar/cablecar");
  // Listed but not on disk, and not listed at all.
  EXPECT_EQ(AB2Resources::Load<engine::Prefab>("prefabs/model/ghost", "ghost.prefab"), nullptr);
  EXPECT_EQ(AB2Resources::Load<engine::Prefab>("prefabs/map/nowhere", "cablecar.prefab"), nullptr);
}

// The request is pending when it is returned and finishes once a frame has run. Callers have to
// check for null before polling it, because a name without a candidate gives no request object at
// all.
TEST_F(AB2ResourcesContentTest, AsynchronousLoadsCompleteOnALaterFrame) {
  engine::ResourceRequestPtr request = AB2Resources::LoadAsync("prefabs/map/storagebox", "storagebox.prefab");
  ASSERT_NE(request, nullptr);
  EXPECT_FALSE(request->IsDone());
  Frames(1);
  ASSERT_TRUE(request->IsDone());
  EXPECT_NE(request->GetAsset<engine::Prefab>(), nullptr);

  // No candidate: no request at all.
  EXPECT_EQ(AB2Resources::LoadAsync("prefabs/map/storagebox", "cablecar.prefab"), nullptr);

  // The one-path form drops the file's extension, which resource paths leave out.
  engine::ResourceRequestPtr byPath = AB2Resources::LoadAsync("prefabs/map/cablecar/cablecar.prefab");
  Frames(1);
  ASSERT_TRUE(byPath->IsDone());
  EXPECT_NE(byPath->GetAsset<engine::Prefab>(), nullptr);
}

TEST_F(AB2ResourcesContentTest, AFolderRequestIsCompleteAtOnceAndYieldsTheFolderInIndexOrder) {
  core::LoadAllRequestPtr sprites = AB2Resources::LoadAllAssetsAsync<engine::Sprite>("assets/ui/icons");
  EXPECT_TRUE(sprites->IsDone());
  const auto* assets = sprites->GetAssets();
  ASSERT_NE(assets, nullptr);
  std::vector<std::string> names;
  // A null entry is written as "-", so an asset that failed to load would show up in the
  // comparison instead of crashing it.
  for (const auto& a : *assets) names.push_back(a ? a->name : "-");
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));

  // Of any type, a sheet gives its texture before its sprites.
  core::LoadAllRequestPtr anyRequest = AB2Resources::LoadAllAssetsAsync("assets/ui/icons");
  const auto* any = anyRequest->GetAssets();
  ASSERT_NE(any, nullptr);
  // The three sprites of the typed request plus the sheet's texture make four, with the texture in
  // front.
  ASSERT_EQ(any->size(), 4u);
  EXPECT_NE(std::dynamic_pointer_cast<engine::Texture>((*any)[0]), nullptr);

  // A folder without files yields an empty sequence; one the index does not list, none.
  core::LoadAllRequestPtr emptyRequest = AB2Resources::LoadAllAssetsAsync("prefabs/empty");
  const auto* empty = emptyRequest->GetAssets();
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->empty());
  // Here the request object exists and only its asset list is null, so callers can tell an
  // unlisted folder from an empty one, whose list is present but has no entries.
  EXPECT_EQ(AB2Resources::LoadAllAssetsAsync("prefabs/nowhere")->GetAssets(), nullptr);
}

}  // namespace
