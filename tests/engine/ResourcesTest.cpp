/*
 * Checks how content paths turn into assets: which paths are accepted, what is cached and for how
 * long, how sheets split into sprites, and when asynchronous loads finish. Most tests load from
 * the content folder that the AssetsTest base sets up; the link tests build their own by
 * overriding ContentDir. Repeated loads are compared by pointer, so equality means the cached
 * object was returned. A LogCatcher collects log lines while it is in scope, which lets tests
 * demand one particular message or none.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/AudioClip.h"
#include "engine/Font.h"
#include "engine/Material.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "tests/engine/AssetsTestSupport.h"

namespace {

namespace fs = std::filesystem;
using assets_test::AssetsTest;
using assets_test::LogCatcher;
using assets_test::ProbeBehaviour;
using engine::Node;
using engine::Prefab;
using engine::ResourceRequestPtr;
using engine::Resources;
using engine::Color32;
using engine::Rect;
using engine::Sprite;
using engine::TextAsset;
using engine::Texture;
using engine::Vector2;

const Color32 kRed(255, 0, 0, 255);
const Color32 kGreen(0, 255, 0, 255);
const Color32 kBlue(0, 0, 255, 255);

// The colour a sprite shows at a corner of its rectangle, read from its texture.
Color32 PixelAt(const Sprite& s, bool top, bool right) {
  // The maximum edges are exclusive, hence the - 1: for a rectangle at (4, 2) of size 4 x 2 the
  // top-right pixel is (7, 3).
  const Rect& r = s.GetRect();
  int32_t x = static_cast<int32_t>(right ? r.xMax() - 1 : r.x);
  int32_t y = static_cast<int32_t>(top ? r.yMax() - 1 : r.y);
  return s.GetTexture()->GetPixel32(x, y);
}

class ResourcesTest : public AssetsTest {};

TEST_F(ResourcesTest, LoadsTextByPathWithoutExtension) {
  auto hello = Resources::Load<TextAsset>("text/hello");
  ASSERT_NE(hello, nullptr);
  // The name is the last part of the path, without an extension.
  EXPECT_EQ(hello->name, "hello");
  EXPECT_EQ(hello->GetText(), "hello, world\n");
  EXPECT_EQ(hello->GetBytes().size(), 13u);
  // The index of the adapter is an ordinary text asset at the root.
  auto index = Resources::Load<TextAsset>("StreamingAssets");
  ASSERT_NE(index, nullptr);
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(index->GetText().rfind("prefabs/test>", 0), 0u);
  // A byte-order mark is not part of the text.
  EXPECT_EQ(Resources::Load<TextAsset>("text/bom")->GetText(), "with bom");
}

TEST_F(ResourcesTest, CacheGivesTheSameAssetAndTypesAreKeptApart) {
  auto a = Resources::Load<TextAsset>("text/hello");
  // Doubled and trailing slashes and a leading "./" are normalised before the cache lookup, so
  // these spellings do not create second copies.
  EXPECT_EQ(Resources::Load<TextAsset>("text//hello/"), a);
  EXPECT_EQ(Resources::Load<TextAsset>("./text/hello"), a);
  // Asking for the base type finds the same object, since a TextAsset is an Asset.
  EXPECT_EQ(Resources::Load<engine::Asset>("text/hello"), a);
  // Asked for as a prefab, a text file is no prefab.
  EXPECT_EQ(Resources::Load<Prefab>("text/hello"), nullptr);
  LogCatcher log;
  EXPECT_EQ(Resources::Load<TextAsset>("text/nothing"), nullptr);
  // Keeps an absent file apart from a refused path, which must be logged.
  EXPECT_TRUE(log.lines.empty()) << "a plain miss is silent: " << log.All();
}

TEST_F(ResourcesTest, LoadAllGivesTheFilesOfAFolderInNameOrder) {
  auto tables = Resources::LoadAll<TextAsset>("StreamingAssets/prefabs/config/gameconfig");
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(tables[0]->name, "items");
  EXPECT_EQ(tables[0]->GetText(), "items");
  EXPECT_EQ(tables[1]->name, "maps");
  EXPECT_EQ(tables[2]->name, "readme");
  // Only the files directly inside, of the type asked for.
  EXPECT_TRUE(Resources::LoadAll<Prefab>("StreamingAssets/prefabs/config/gameconfig").empty());
  // Text files exist deeper down, as the first load shows, but subfolders are not searched.
  EXPECT_EQ(Resources::LoadAll<TextAsset>("StreamingAssets/prefabs").size(), 0u);
  EXPECT_EQ(Resources::LoadAll<Prefab>("StreamingAssets/prefabs/test").size(), 2u);  // broken is skipped
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("no/such/folder").empty());
}

TEST_F(ResourcesTest, PathsThatEscapeAreRefused) {
  const char* refused[] = {
      "../assets/text/hello", "text/../../assets/text/hello", "text/..", "/etc/passwd",
      "text\\hello", "", "text/hel\nlo", "//etc/passwd",
  };
  // "text/.." would only lead to the content root, yet it is refused too: a parent step is
  // rejected wherever it ends up. The other cases are absolute paths, a backslash, an empty path
  // and a control character.
  for (const char* path : refused) {
    LogCatcher log;
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
    // Counted before LoadAll and GetFilePath run, so the single line belongs to Load.
    EXPECT_EQ(log.Count({"refused"}), 1) << path << "\n" << log.All();
    // The path with a line break must not split its log message in two.
    for (const std::string& line : log.lines) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_TRUE(Resources::LoadAll<TextAsset>(path).empty()) << path;
    EXPECT_TRUE(Resources::GetFilePath(path, typeid(TextAsset)).empty()) << path;
  }
}

TEST_F(ResourcesTest, UnloadUnusedDropsOnlyWhatNobodyHolds) {
  auto& system = eng->GetSystem<engine::ResourceSystem>();
  std::weak_ptr<TextAsset> weakHello;
  {
    auto hello = Resources::Load<TextAsset>("text/hello");
    weakHello = hello;
    // The result is dropped at once, so only the cache holds this asset, and it is the one that
    // the unload below removes.
    Resources::Load<TextAsset>("text/bom");
    EXPECT_EQ(system.GetCachedCount(), 2);
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);  // bom
    EXPECT_EQ(system.GetCachedCount(), 1);
    // `hello` still holds the asset, so the cache keeps it. After the block ends, the same call
    // releases it.
    EXPECT_FALSE(weakHello.expired());
  }
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
  EXPECT_TRUE(weakHello.expired());
  EXPECT_EQ(system.GetCachedCount(), 0);
  EXPECT_NE(Resources::Load<TextAsset>("text/hello"), nullptr);

  // A live instance keeps the assets its fields hold; the prefab itself may go.
  engine::TypeRegistry::Register<ProbeBehaviour>();
  // The prefab pointer is a temporary that ends with this statement, so the unload on the next
  // line may drop the prefab while the instance lives on.
  Node* lamp = Resources::Load<Prefab>("StreamingAssets/prefabs/test/lamp")->Instantiate();
  Resources::UnloadUnusedAssets();
  auto* probe = lamp->GetComponent<ProbeBehaviour>();
  // Had the text been dropped from the cache, Load would have made a second object and the
  // pointers would differ.
  EXPECT_EQ(Resources::Load<TextAsset>("text/hello"), probe->text);
}

TEST_F(ResourcesTest, SheetGivesItsSpritesInDescriptionOrder) {
  auto sprites = Resources::LoadAll<Sprite>("sprites/sheet");
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_EQ(sprites[0]->name, "red");
  EXPECT_EQ(sprites[1]->name, "green");
  EXPECT_EQ(sprites[2]->name, "blue");
  // The description counts y from the top of the picture, sprites from the bottom of the
  // texture: each rectangle still shows its own colour at every corner.
  struct Expect {
    Rect rect;
    Color32 color;
    Vector2 pivot;
    float ppu;
  };
  // The sheet is 4 pixels high, so a sprite 2 high at y 0 from the top has 4 - 0 - 2 = 2 as its y
  // from the bottom, as green does here.
  const Expect expect[] = {
      {{0, 0, 4, 4}, kRed, {0.5f, 0.5f}, 100.0f},
      {{4, 2, 4, 2}, kGreen, {0.0f, 0.0f}, 4.0f},
      {{4, 0, 4, 2}, kBlue, {1.0f, 1.0f}, 2.0f},
  };
  for (size_t i = 0; i < 3; ++i) {
    const Sprite& s = *sprites[i];
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.GetRect(), expect[i].rect);
    EXPECT_EQ(s.GetPivot(), expect[i].pivot);
    EXPECT_FLOAT_EQ(s.GetPixelsPerUnit(), expect[i].ppu);
    // Testing the four corners catches a rectangle that is off by a single pixel on any side.
    for (bool top : {false, true}) {
      for (bool right : {false, true}) EXPECT_EQ(PixelAt(s, top, right), expect[i].color);
    }
  }
  EXPECT_FLOAT_EQ(sprites[1]->GetSize().x, 1.0f);  // 4 pixels at 4 per unit

  auto texture = Resources::Load<Texture>("sprites/sheet");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetWidth(), 8);
  EXPECT_EQ(texture->GetHeight(), 4);
  // The sprites share one texture object, the same one that loading the path as a Texture gives.
  for (const auto& s : sprites) EXPECT_EQ(s->GetTexture(), texture);

  // The sheet as one sprite is its first; a sprite is also addressed by name under it.
  EXPECT_EQ(Resources::Load<Sprite>("sprites/sheet"), sprites[0]);
  EXPECT_EQ(Resources::Load<Sprite>("sprites/sheet/blue"), sprites[2]);
  // An unknown name under a sheet gives null and does not fall back to the first sprite. Names
  // lead to sprites only, so asking for a Texture there also gives null.
  EXPECT_EQ(Resources::Load<Sprite>("sprites/sheet/nosuch"), nullptr);
  EXPECT_EQ(Resources::Load<Texture>("sprites/sheet/blue"), nullptr);
}

TEST_F(ResourcesTest, PictureWithoutDescriptionIsOneSprite) {
  auto dot = Resources::Load<Sprite>("sprites/dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->name, "dot");
  // Without a description the sprite takes the whole 2 x 3 picture, with its pivot in the centre.
  EXPECT_EQ(dot->GetRect(), Rect(0, 0, 2, 3));
  EXPECT_EQ(dot->GetPivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(PixelAt(*dot, true, true), Color32(255, 255, 0, 255));
  EXPECT_EQ(Resources::LoadAll<Sprite>("sprites/dot").size(), 1u);
}

TEST_F(ResourcesTest, FaultySheetEntriesAndDamagedPicturesAreLogged) {
  LogCatcher log;
  auto sprites = Resources::LoadAll<Sprite>("sprites/badsheet");
  // One faulty entry does not spoil the sheet: the bad ones are left out, each with a log line
  // naming the file and the entry, and the good one still loads.
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0]->name, "good");
  EXPECT_EQ(sprites[0]->GetRect(), Rect(0, 2, 2, 2));
  EXPECT_EQ(log.Count({"sprites/badsheet.png", "'outside'", "not inside the 4x4 picture"}), 1) << log.All();
  EXPECT_EQ(log.Count({"sprites/badsheet.png", "sprite 2 'good'", "used twice"}), 1) << log.All();
  EXPECT_EQ(log.Count({"sprites/badsheet.png", "sprite 3", "no 'name'"}), 1) << log.All();
  EXPECT_EQ(log.Count({"sprites/badsheet.png", "'bad'", "'x' is not a whole number"}), 1) << log.All();
  // A vanishing pixels-per-unit would make the sprite endless.
  EXPECT_EQ(log.Count({"sprites/badsheet.png", "'endless'", "no finite size"}), 1) << log.All();
  EXPECT_EQ(log.Count({"sprites/badsheet.png", "'far'", "'pivotX' is not a finite number"}), 1) << log.All();

  EXPECT_EQ(Resources::Load<Sprite>("sprites/damaged"), nullptr);
  EXPECT_EQ(log.Count({"cannot load 'sprites/damaged.png'"}), 1) << log.All();

  // A folder gives the sprites of every picture in it, damaged ones left out.
  std::vector<std::string> names;
  for (const auto& s : Resources::LoadAll<Sprite>("sprites")) names.push_back(s->name);
  // Pictures come in file name order (badsheet, dot, sheet), and the sprites within a sheet in
  // description order.
  EXPECT_EQ(names, (std::vector<std::string>{"good", "dot", "red", "green", "blue"}));
}

TEST_F(ResourcesTest, SpritesKeepTheirSheetUntilNobodyHoldsThem) {
  auto& system = eng->GetSystem<engine::ResourceSystem>();
  std::weak_ptr<Texture> texture;
  {
    auto blue = Resources::Load<Sprite>("sprites/sheet/blue");
    texture = blue->GetTexture();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
    // Loading one sprite caches the whole sheet as a single entry. Holding any part of it, here a
    // sprite and below the texture, keeps the entry alive.
    EXPECT_EQ(system.GetCachedCount(), 1);
  }
  {
    auto held = Resources::Load<Texture>("sprites/sheet");
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
  }
  // With the sprite and the texture both released, the one entry goes and takes its texture along,
  // which the weak pointer confirms without holding it.
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
  EXPECT_TRUE(texture.expired());
}

TEST_F(ResourcesTest, MaterialsSoundsAndFonts) {
  auto material = Resources::Load<engine::Material>("materials/lit");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetShaderName(), "Sprites/Lit");
  EXPECT_FLOAT_EQ(material->GetFloat("_Fill"), 0.5f);
  // The alpha comes from an 8-bit channel, so it is 128 / 255, about 0.502, and not exactly one
  // half.
  EXPECT_NEAR(material->GetColor().a, 128.0f / 255.0f, 1e-4f);
  // The material refers to the cached texture and does not load a copy of its own.
  EXPECT_EQ(material->GetMainTexture(), Resources::Load<Texture>("sprites/dot"));

  auto clip = Resources::Load<engine::AudioClip>("sounds/click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->GetName(), "click");
  EXPECT_NEAR(clip->GetLength(), 0.1f, 1e-3f);

  auto font = Resources::Load<engine::Font>("fonts/myfont");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->GetFilePath(), Resources::GetContentDir() + "/fonts/myfont.ttf");
  EXPECT_EQ(font->GetFilePath(), Resources::GetFilePath("fonts/myfont", typeid(engine::Font)));
  EXPECT_EQ(font->GetBytes().size(), 40u);
}

TEST_F(ResourcesTest, AMaterialFloatTooLargeForAFloatIsLoggedAndLeftOut) {
  LogCatcher log;
  auto material = Resources::Load<engine::Material>("materials/far");
  ASSERT_NE(material, nullptr);
  EXPECT_FLOAT_EQ(material->GetFloat("_Fill"), 0.5f);
  // The second argument is returned when the property is absent, so -1 shows that the value was
  // not stored. The valid _Fill beside it is kept.
  EXPECT_FLOAT_EQ(material->GetFloat("_Far", -1.0f), -1.0f);
  EXPECT_EQ(log.Count({"material", "'_Far'"}), 1) << log.All();
}

// Asks for a load in its Update and looks at the request in LateUpdate of the same frame.
class AsyncAsker : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(AsyncAsker, engine::Behaviour)

 public:
  ResourceRequestPtr request;
  // Starts as true so that the test also fails if LateUpdate never looks at the request.
  bool doneInSameFrame = true;
  int32_t askedFrame = -1;
  int32_t completedFrame = -1;
  void Update() override {
    // Asks once only; a second request would overwrite askedFrame and spoil the comparison.
    if (request) return;
    askedFrame = engine::Time::GetFrameCount();
    request = Resources::LoadAsync<TextAsset>("text/hello");
    // The callback captures `this`, so the component must still be alive when the load completes.
    request->SetCallback([this](engine::ResourceRequest&) { completedFrame = engine::Time::GetFrameCount(); });
  }
  void LateUpdate() override {
    // Restricted to the asking frame, because later frames would record the finished request.
    if (request && askedFrame == engine::Time::GetFrameCount()) doneInSameFrame = request->IsDone();
  }
};

TEST_F(ResourcesTest, AsyncLoadCompletesOnALaterFrame) {
  ResourceRequestPtr request = Resources::LoadAsync<TextAsset>("text/hello");
  ResourceRequestPtr missing = Resources::LoadAsync<TextAsset>("text/nothing");
  // Even a refused path gives a request object. It completes like the others, with a null asset,
  // so callers have one case to handle.
  ResourceRequestPtr refused = Resources::LoadAsync<TextAsset>("../etc/passwd");
  ASSERT_NE(request, nullptr);
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->GetAsset(), nullptr);
  // Requests made between frames are finished by the next frame.
  eng->RunFrame();
  EXPECT_TRUE(request->IsDone());
  ASSERT_NE(request->GetAsset<TextAsset>(), nullptr);
  EXPECT_EQ(request->GetAsset<TextAsset>(), Resources::Load<TextAsset>("text/hello"));
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->GetAsset(), nullptr);
  EXPECT_TRUE(refused->IsDone());
  EXPECT_EQ(refused->GetAsset(), nullptr);

  // Asked inside a frame: done from the start of the next one, not before.
  Node* n = Node::Create("Asker");
  auto* asker = n->AddComponent<AsyncAsker>();
  eng->RunFrame();
  ASSERT_NE(asker->request, nullptr);
  EXPECT_FALSE(asker->doneInSameFrame);
  EXPECT_FALSE(asker->request->IsDone());
  eng->RunFrame();
  EXPECT_TRUE(asker->request->IsDone());
  // Asked in frame n and completed in n + 1, even though the whole of frame n's LateUpdate still
  // followed the request.
  EXPECT_EQ(asker->completedFrame, asker->askedFrame + 1);

  // A callback set after completion runs at once.
  bool called = false;
  request->SetCallback([&](engine::ResourceRequest& r) { called = r.IsDone(); });
  EXPECT_TRUE(called);
}

// Waits for a load in a routine and notes what it got, and in which frame.
engine::Routine AwaitText(std::string path, std::string* text, int32_t* frame) {
  // The path is taken by value because the routine keeps running after its caller's argument is
  // gone. The two output pointers must stay valid until it ends.
  ResourceRequestPtr request = Resources::LoadAsync<TextAsset>(path);
  co_await request;
  *frame = engine::Time::GetFrameCount();
  // A failed load still resumes the routine, so the null case has to be handled here.
  auto asset = request->GetAsset<TextAsset>();
  *text = asset ? asset->GetText() : "(null)";
}

TEST_F(ResourcesTest, RoutineAwaitsAnAsyncLoad) {
  Node* host = Node::Create("Host");
  auto* component = host->AddComponent<ProbeBehaviour>();
  std::string hello, missing;
  int32_t helloFrame = -1, missingFrame = -1;
  engine::StartRoutine(component, AwaitText("text/hello", &hello, &helloFrame));
  engine::StartRoutine(component, AwaitText("text/nothing", &missing, &missingFrame));
  // Starting the routine does not carry it past the await: nothing has been written yet.
  EXPECT_EQ(helloFrame, -1);
  eng->RunFrame();
  EXPECT_EQ(hello, "hello, world\n");
  // The first frame has number 0, and the routines resume within it, the failed load as well as
  // the good one.
  EXPECT_EQ(helloFrame, 0);
  EXPECT_EQ(missing, "(null)");
  EXPECT_EQ(missingFrame, 0);
}

// A content folder made for the case, with a link that leads outside it.
class ResourcesLinkTest : public AssetsTest {
 protected:
  std::string ContentDir() override {
    // The process id keeps test programs running at the same time out of each other's folder, and
    // remove_all clears what an earlier run with the same id left.
    base = fs::temp_directory_path() / ("sp_assets_link_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "content" / "text");
    // Lies beside the content folder, not in it. The temporary stream closes at the end of the
    // statement, so the file is complete before anything reads it.
    std::ofstream(base / "secret.txt") << "secret";
    std::ofstream(base / "content" / "text" / "plain.txt") << "plain";
    fs::create_symlink(base / "secret.txt", base / "content" / "text" / "secret.txt");
    // Points at the parent of the content folder, so "up/secret" would reach the outside file
    // through a directory link instead of a file link.
    fs::create_directory_symlink(base, base / "content" / "up");
    return (base / "content").string();
  }
  void TearDown() override {
    AssetsTest::TearDown();
    // Deletes the links themselves without following them, so the link back to `base` does no
    // harm.
    fs::remove_all(base);
  }
  fs::path base;
};

TEST_F(ResourcesLinkTest, LinksLeadingOutsideAreRefused) {
  LogCatcher log;
  EXPECT_NE(Resources::Load<TextAsset>("text/plain"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("text/secret"), nullptr);
  EXPECT_EQ(log.Count({"outside the content folder"}), 1) << log.All();
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("up").empty());
  EXPECT_EQ(Resources::Load<TextAsset>("up/secret"), nullptr);
  // The folder holds two entries, but the linked one leads outside and is left out, so only
  // "plain" remains.
  EXPECT_EQ(Resources::LoadAll<TextAsset>("text").size(), 1u);
}

// A plain TEST, without the fixture, so no engine is running.
TEST(ResourcesNoEngineTest, LoadsWithoutAnEngineAreNullWithALogLine) {
  LogCatcher log;
  EXPECT_EQ(Resources::Load<TextAsset>("text/hello"), nullptr);
  ResourceRequestPtr r = Resources::LoadAsync<TextAsset>("text/hello");
  ASSERT_NE(r, nullptr);
  // The request is complete from the start, since there is no frame loop that could finish it
  // later.
  EXPECT_TRUE(r->IsDone());
  // One line for the direct load and one for the asynchronous one.
  EXPECT_EQ(log.Count({"no engine"}), 2) << log.All();
}

}  // namespace
