/*
 * Runs the content pipeline on a small temporary source tree and checks what lands in the output
 * folder. The fixture fills src/ before each test, and Run() builds it into a folder beside it.
 * Many tests build once, take a snapshot, change something and build again, so the order of these
 * steps decides what is being compared. Other tests call the index builder directly, start the
 * command-line tool on the same sources, or build the demo content of the repository.
 */
#include "tools/contentc/Pipeline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/tools/PipelineFixture.h"
#include "tests/tools/TempTree.h"

namespace {

namespace fs = std::filesystem;
using contentc::Diagnostic;
using contentc::OutputFile;
using contentc::PipelineOptions;
using contentc::PipelineResult;
using contentc::RunPipeline;
using contentc::testing::TempTree;

// Two 16x16 sprites side by side fill the 32x16 canvas exactly.
const char* kSheet =
    "canvas 32 16\n"
    "sprite left 0 0 16 16\n"
    "box 2 2 12 12 fill=red\n"
    "sprite right 16 0 16 16 pivot=0,0\n"
    "ellipse 8 8 6 fill=blue\n";
const char* kSound = "tone sine 440 0.05\n";
// The line breaks and indentation matter: the output is compared with this text byte for byte, so
// a pipeline that reformatted the JSON would fail.
const char* kPrefab = "{\n  \"name\": \"CableCar\",\n  \"children\": []\n}\n";
const char* kFont = "file truetype/wqy/wqy-microhei.ttc\nextension ttf\n";

class PipelineTest : public contentc::testing::PipelineFixture {
 protected:
  void SetUp() override {
    tree.Write("src/StreamingAssets/assets/ui/icons.sheet", kSheet);
    tree.Write("src/StreamingAssets/assets/ui/click.sound", kSound);
    tree.Write("src/StreamingAssets/assets/font/myfont.font", kFont);
    tree.Write("src/StreamingAssets/prefabs/map/cablecar/cablecar.prefab", kPrefab);
    // A folder below a folder that has files of its own; it must get its own index line.
    tree.Write("src/StreamingAssets/prefabs/map/cablecar/extra/notes.txt", "a note\n");
    // Keeps an otherwise empty folder in the tree. The folder must show up in the output and the
    // index, the .gitkeep file in neither.
    tree.Write("src/StreamingAssets/prefabs/config/gameconfig/.gitkeep", "");
    // A config folder without table sources is valid and produces no tables.
    tree.Write("src/config/.gitkeep", "");
    // A README.md beside the content folders is tolerated, while another file in the same place is
    // refused, as a later test shows with stray.txt.
    tree.Write("src/README.md", "notes about the content\n");
  }
};

TEST_F(PipelineTest, WritesTheIndexAndTheMappedAssets) {
  PipelineResult r = Run();
  ASSERT_TRUE(r.Ok()) << Errors(r);
  // Folders and the files within them are sorted. The folder without files has no '>' after its
  // name, and icons.png.sprites is missing although it is written to disk.
  EXPECT_EQ(tree.Read("out/StreamingAssets.txt"),
            "assets/font>myfont.ttf\n"
            "assets/ui>click.wav|icons.png\n"
            "prefabs/config/gameconfig\n"
            "prefabs/map/cablecar>cablecar.prefab\n"
            "prefabs/map/cablecar/extra>notes.txt\n");
  // The snapshot lists files only, so the empty gameconfig folder does not appear here and is
  // checked on its own below.
  std::map<std::string, std::string> files = tree.Snapshot("out/StreamingAssets");
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"assets/font/myfont.ttf", "assets/ui/click.wav", "assets/ui/icons.png",
                                             "assets/ui/icons.png.sprites", "prefabs/map/cablecar/cablecar.prefab",
                                             "prefabs/map/cablecar/extra/notes.txt"}));
  EXPECT_TRUE(fs::is_directory(tree.root / "out/StreamingAssets/prefabs/config/gameconfig"));
  EXPECT_EQ(files["prefabs/map/cablecar/cablecar.prefab"], kPrefab);
  // The font's bytes are copied unchanged; only the name and extension differ from the installed
  // file.
  EXPECT_EQ(files["assets/font/myfont.ttf"], TempTree::ReadPath("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
  // A PNG begins with the byte 0x89, so its letters are at offsets 1 to 3, whereas a WAV file
  // begins with RIFF at offset 0.
  EXPECT_EQ(files["assets/ui/icons.png"].substr(1, 3), "PNG");
  EXPECT_EQ(files["assets/ui/click.wav"].substr(0, 4), "RIFF");
}

TEST_F(PipelineTest, SecondRunIsByteIdenticalAndTouchesNothing) {
  ASSERT_TRUE(Run().Ok());
  std::map<std::string, std::string> first = tree.Snapshot("out");
  std::map<std::string, fs::file_time_type> times;
  // Equal bytes alone would not reveal a file rewritten with the same content, so the write times
  // are kept as well.
  for (const auto& [name, bytes] : first) times[name] = fs::last_write_time(tree.root / "out" / name);

  PipelineResult again = Run();
  ASSERT_TRUE(again.Ok()) << Errors(again);
  EXPECT_EQ(again.written, 0);
  EXPECT_EQ(again.removed, 0);
  // Each source was answered from the cache, none was compiled again.
  EXPECT_EQ(again.reused, again.sources);
  EXPECT_EQ(tree.Snapshot("out"), first);
  for (const auto& [name, time] : times) EXPECT_EQ(fs::last_write_time(tree.root / "out" / name), time) << name;

  // Without the cache, into a fresh folder: the same bytes.
  PipelineResult fresh = Run("out2", false);
  ASSERT_TRUE(fresh.Ok()) << Errors(fresh);
  // With the cache switched off nothing may count as reused, which shows that the comparison below
  // is between two real builds.
  EXPECT_EQ(fresh.reused, 0);
  EXPECT_EQ(tree.Snapshot("out2/StreamingAssets"), tree.Snapshot("out/StreamingAssets"));
  EXPECT_EQ(tree.Read("out2/StreamingAssets.txt"), tree.Read("out/StreamingAssets.txt"));
}

TEST_F(PipelineTest, ChangesRewriteOnlyWhatChangedAndStaleOutputsGo) {
  ASSERT_TRUE(Run().Ok());
  // Time and old sound are read before the sources change: one proves that the sheet was left
  // alone, the other that the tone was made anew.
  fs::file_time_type pngTime = fs::last_write_time(tree.root / "out/StreamingAssets/assets/ui/icons.png");
  std::string oldWav = tree.Read("out/StreamingAssets/assets/ui/click.wav");

  tree.Write("src/StreamingAssets/assets/ui/click.sound", "tone sine 880 0.05\n");
  // Takes two source folders at once, cablecar and the extra folder inside it; their outputs and
  // index lines must both disappear.
  fs::remove_all(tree.root / "src/StreamingAssets/prefabs/map");
  // Two files that no source produces: one in a folder that is still in use, and one in a folder
  // tree that has no source at all.
  tree.Write("out/StreamingAssets/assets/ui/leftover.png", "junk");
  tree.Write("out/StreamingAssets/old/deep/thing.txt", "junk");
  PipelineResult r = Run();
  ASSERT_TRUE(r.Ok()) << Errors(r);

  // Deleted files do not count as written, so the number stays at two in spite of all the
  // removals.
  EXPECT_EQ(r.written, 2);  // click.wav and the index
  EXPECT_NE(tree.Read("out/StreamingAssets/assets/ui/click.wav"), oldWav);
  EXPECT_EQ(fs::last_write_time(tree.root / "out/StreamingAssets/assets/ui/icons.png"), pngTime);
  EXPECT_FALSE(fs::exists(tree.root / "out/StreamingAssets/prefabs/map"));
  EXPECT_FALSE(fs::exists(tree.root / "out/StreamingAssets/assets/ui/leftover.png"));
  // Not only thing.txt but the emptied folders above it are gone.
  EXPECT_FALSE(fs::exists(tree.root / "out/StreamingAssets/old"));
  // An empty folder stays as long as the sources have it; only folders without a source are
  // cleared away.
  EXPECT_TRUE(fs::exists(tree.root / "out/StreamingAssets/prefabs/config/gameconfig"));
  EXPECT_EQ(tree.Read("out/StreamingAssets.txt"),
            "assets/font>myfont.ttf\n"
            "assets/ui>click.wav|icons.png\n"
            "prefabs/config/gameconfig\n");
}

TEST_F(PipelineTest, DamagedOutputIsRebuiltThoughItsSourceIsUnchanged) {
  ASSERT_TRUE(Run().Ok());
  std::string png = tree.Read("out/StreamingAssets/assets/ui/icons.png");
  // The source keeps its content, so a check of the sources alone would find nothing to do. The
  // run has to notice that the output no longer matches.
  tree.Write("out/StreamingAssets/assets/ui/icons.png", "not a png");
  PipelineResult r = Run();
  ASSERT_TRUE(r.Ok()) << Errors(r);
  // Only the damaged picture is written again; the index and the other files are still right.
  EXPECT_EQ(r.written, 1);
  EXPECT_EQ(tree.Read("out/StreamingAssets/assets/ui/icons.png"), png);
}

TEST_F(PipelineTest, SourceErrorsNameTheFileAndLineAndLeaveTheOutputAlone) {
  ASSERT_TRUE(Run().Ok());
  // Covers the whole output folder, so a failing run may not change, add or delete a file anywhere
  // in it.
  const std::map<std::string, std::string> before = tree.Snapshot("out");
  struct Case {
    std::string file;
    std::string text;
    std::string message;  // expected diagnostic after the "src/StreamingAssets/" part
  };
  const std::vector<Case> cases = {
      {"assets/ui/bad.sheet", "canvas 8 8\nsprite a\ncircel 4 4 2 fill=red\n",
       "assets/ui/bad.sheet:3: unknown shape 'circel'"},
      {"assets/ui/bad.sound", "# comment\n\ntone sine 440 0.1\ntone sinus 440 0.1\n",
       "assets/ui/bad.sound:4: unknown wave 'sinus' (sine, square, triangle or saw)"},
      {"prefabs/bad/bad.prefab", "{\n  \"a\": 1,\n  \"b\": }\n",
       "prefabs/bad/bad.prefab:3: bad JSON: "},
      {"assets/ui/bad.font", "file ../../../etc/passwd.ttf\n", "assets/ui/bad.font:1: font '../../../etc/passwd.ttf' is not inside /usr/share/fonts"},
      {"assets/ui/Big.txt", "x", "assets/ui/Big.txt: content names may hold only lower-case letters"},
      {"assets/ui/a|b.txt", "x", "assets/ui/a|b.txt: content names may hold only lower-case letters"},
      {"assets/ui/photo.png", "x", "assets/ui/photo.png: unknown content file type '.png'"},
      {"loose.txt", "x", "loose.txt: files must be inside a folder of StreamingAssets"},
  };
  for (const Case& c : cases) {
    fs::path path = tree.Write("src/StreamingAssets/" + c.file, c.text);
    PipelineResult r = Run();
    // Removed right after the run, before the checks, so the next case again has only one broken
    // file.
    fs::remove(path);
    ASSERT_EQ(r.errors.size(), 1u) << c.file << "\n" << Errors(r);
    std::string got = r.errors[0].Format();
    std::string prefix = (tree.root / "src/StreamingAssets/").generic_string();
    // The position argument 0 makes this a starts-with check, needed before the prefix is cut off
    // by its length.
    ASSERT_EQ(got.rfind(prefix, 0), 0u) << got;
    EXPECT_EQ(got.substr(prefix.size(), c.message.size()), c.message) << got;
    EXPECT_EQ(tree.Snapshot("out"), before) << c.file;
  }
}

TEST_F(PipelineTest, PrefabCheckHookCanRefuseAPrefab) {
  // Run() has no way to pass a hook, so the options are filled in by hand with the same folders.
  PipelineOptions options;
  options.source = tree.root / "src";
  options.out = tree.root / "out";
  std::vector<std::string> seen;
  // The hook gets the source file, its parsed JSON and the list of diagnostics. It refuses a
  // prefab by adding to that list; there is no return value to set.
  options.prefabCheck = [&](const contentc::SourceFile& file, const nlohmann::json& prefab, contentc::Diagnostics& out) {
    seen.push_back(file.relative + "=" + prefab.value("name", ""));
    out.push_back({file.display, 2, "unknown component 'Sprte'"});
  };
  PipelineResult r = RunPipeline(options);
  // Exactly one call, with the path relative to StreamingAssets: the hook sees prefabs only, not
  // notes.txt from the folder below.
  EXPECT_EQ(seen, (std::vector<std::string>{"prefabs/map/cablecar/cablecar.prefab=CableCar"}));
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].Format().find("cablecar.prefab:2: unknown component 'Sprte'"), std::string::npos);
  // One refused prefab holds back the whole build, so no index appears in the fresh folder.
  EXPECT_FALSE(fs::exists(tree.root / "out/StreamingAssets.txt"));
}

TEST_F(PipelineTest, RefusesAnOutputFolderInsideTheSources) {
  // The source folder itself and a folder deep inside it. Stale outputs are deleted on each run,
  // so building into the sources could remove them.
  for (const char* out : {"src", "src/StreamingAssets/assets"}) {
    PipelineResult r = Run(out);
    EXPECT_FALSE(r.Ok()) << out;
  }
  // The refusal must come before anything is written or cleared; the source still has its text.
  EXPECT_EQ(tree.Read("src/StreamingAssets/assets/ui/click.sound"), kSound);
  // Directly under src only known entries are accepted; this one is not.
  tree.Write("src/stray.txt", "x");
  PipelineResult r = Run();
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].message.find("unexpected entry"), std::string::npos);
}

TEST(PipelineIndexTest, ListsFoldersAndOnlyListedFiles) {
  // The flag at the end says whether a file is listed. The input is deliberately out of order, so
  // the sorted result is the work of BuildIndex.
  std::vector<OutputFile> files = {
      {"b/deep/x.png", {}, true},       {"b/deep/x.png.sprites", {}, false}, {"b/a.txt", {}, true},
      {"b/c.wav", {}, true},            {"only/sidecar.png.sprites", {}, false}, {"a/z.bytes", {}, true},
      {"a/m.prefab", {}, true},
  };
  // The second argument names folders to list even when they have no files. A folder whose only
  // file is unlisted, such as \"only\", still gets a line, without the '>'.
  EXPECT_EQ(contentc::BuildIndex(files, {"empty/leaf"}),
            "a>m.prefab|z.bytes\n"
            "b>a.txt|c.wav\n"
            "b/deep>x.png\n"
            "empty/leaf\n"
            "only\n");
  EXPECT_EQ(contentc::BuildIndex({}, {}), "");
}

// The tool as the build runs it.
class ContentcBinaryTest : public PipelineTest {
 protected:
  // Returns the exit code, or -1 if the command did not end by a normal exit, and puts what the
  // tool wrote to stderr into err. The paths are in single quotes for the shell, so they may
  // contain spaces but no single quote. The error file lies outside src and out, where the
  // pipeline does not meet it, and each call overwrites it.
  int RunBinary(std::string& err) {
    fs::path errFile = tree.root / "stderr.txt";
    std::string command = std::string("'") + CONTENTC_PATH + "' --source '" + (tree.root / "src").string() +
                          "' --out '" + (tree.root / "out").string() + "' > /dev/null 2> '" + errFile.string() + "'";
    // std::system gives a wait status, not the exit code itself, so it has to be unpacked with the
    // macros below.
    int status = std::system(command.c_str());
    err = TempTree::ReadPath(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(ContentcBinaryTest, BuildsAndFailsWithFileAndLine) {
  std::string err;
  ASSERT_EQ(RunBinary(err), 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_TRUE(fs::exists(tree.root / "out/StreamingAssets/assets/ui/icons.png"));

  tree.Write("src/StreamingAssets/assets/ui/broken.sheet", "canvas 8 8\nsprite a\ncircel 4 4 2 fill=red\n");
  // Two broken files in one run: both must be reported, so the tool may not stop at the first.
  // This tone lacks its duration.
  tree.Write("src/StreamingAssets/assets/ui/broken.sound", "tone sine 440\n");
  EXPECT_EQ(RunBinary(err), 1);
  std::string prefix = (tree.root / "src/StreamingAssets/assets/ui/").generic_string();
  // The newline in the searched text pins the end of the message, so nothing may follow the quoted
  // word.
  EXPECT_NE(err.find(prefix + "broken.sheet:3: unknown shape 'circel'\n"), std::string::npos) << err;
  EXPECT_NE(err.find(prefix + "broken.sound:1: usage: tone WAVE"), std::string::npos) << err;
}

TEST(RepositoryContentTest, BuildsWithoutErrors) {
  const char* sourceDir = std::getenv("SP_SOURCE_DIR");
  ASSERT_NE(sourceDir, nullptr);
  TempTree tree;
  PipelineOptions options;
  options.source = fs::path(sourceDir) / "content";
  options.out = tree.root / "out";
  // The demo content is built from its sources alone, with nothing taken from earlier runs.
  options.useCache = false;
  PipelineResult r = RunPipeline(options);
  std::string errors;
  for (const Diagnostic& d : r.errors) errors += d.Format() + "\n";
  ASSERT_TRUE(r.Ok()) << errors;
  std::string index = tree.Read("out/StreamingAssets.txt");
  // The demo folder grows; its generated sheet and sounds are listed whatever else joins them.
  for (const char* file : {"pop.wav", "shapes.png", "tap.wav"}) {
    // The '>' in the search text keeps a subfolder such as assets/test/more from matching.
    size_t line = index.find("assets/test>");
    ASSERT_NE(line, std::string::npos) << index;
    // Cut at the line end, so a file of the same name listed under another folder does not count.
    std::string entry = index.substr(line, index.find('\n', line) - line);
    EXPECT_NE(entry.find(file), std::string::npos) << entry;
  }
  EXPECT_NE(index.find("assets/font>myfont.ttf\n"), std::string::npos) << index;
}

}  // namespace
