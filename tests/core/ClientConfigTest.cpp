// The base folders: the save archive goes into the engine's persistent data folder, and no
// file name leaves it.
#include <string>

#include "core/ClientConfig.h"
#include "tests/core/CoreTest.h"

namespace {

using core::ClientConfig;

class ClientConfigTest : public coretest::CoreEngineTest {};

TEST_F(ClientConfigTest, ThisBuildIsThePcOne) { EXPECT_EQ(ClientConfig::PLATFORM, core::PlatformType::PC); }

TEST_F(ClientConfigTest, TheArchivePathIsInsideThePersistentFolder) {
  // The folder path carries its own closing slash, so a file name can be appended directly;
  // subfolders in the name are kept as they are.
  EXPECT_EQ(ClientConfig::PERSISTENT_PATH(), dataDir.string() + "/");
  EXPECT_EQ(ClientConfig::GetPersistentPath("archive_1.0"), dataDir.string() + "/archive_1.0");
  EXPECT_EQ(ClientConfig::GetPersistentPath("saves/archive_1.0"), dataDir.string() + "/saves/archive_1.0");
}

TEST_F(ClientConfigTest, TheRootPathIsTheContentFolder) {
  EXPECT_EQ(ClientConfig::ROOT_PATH(), testsupport::ContentDir() + "/");
}

TEST_F(ClientConfigTest, AssetPathsPassUnchanged) {
  EXPECT_EQ(ClientConfig::GetPath("prefabs/config/gameconfig"), "prefabs/config/gameconfig");
}

class UnsafeNameTest : public ClientConfigTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnsafeNameTest, ANameThatWouldLeaveTheFolderIsRefusedWithALogLine) {
  coretest::LogCapture log;
  // A refused name gives an empty path rather than the bare folder, so callers have to check for
  // an empty result before they open a file.
  EXPECT_EQ(ClientConfig::GetPersistentPath(GetParam()), "");
  EXPECT_TRUE(log.Contains("refused file name"));
}

// "saves/../../x" goes down one level and up two, ending outside the folder. "saves/.." ends on
// the folder itself, which is no file in it, and is refused as well.
INSTANTIATE_TEST_SUITE_P(Cases, UnsafeNameTest,
                         ::testing::Values("", "/etc/passwd", "..", "../archive_1.0", "saves/../../x",
                                           "saves/.."));

}  // namespace
