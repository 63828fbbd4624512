// Sprite lookups by name and index, and the sprite lists the art gives in prefabs.
#include "core/SpriteAssets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AtlasData.h"
#include "core/ClientConfig.h"
#include "core/CoreTypes.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Reflect.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "tests/core/CoreTest.h"

namespace {

using core::AtlasData;
using core::SpriteAssets;
using engine::Node;
using engine::Sprite;

// A new sprite on its own 1×1 texture for each call, so two sprites made with the same name still
// differ as pointers. The test with repeated names relies on that to tell the first from the
// second.
std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
  return Sprite::Create(engine::Texture::Create(1, 1), engine::Rect(0, 0, 1, 1), {0.5f, 0.5f}, 100.0f, name);
}

// Turns a missed lookup into the word "none", so the tables of expected results can hold plain
// strings and a failed comparison prints a name and not a pointer.
std::string NameOf(const std::shared_ptr<Sprite>& sprite) { return sprite ? sprite->name : "none"; }

// Log lines written while it lives, with the game's log switched on.
class LogLines : public coretest::LogCapture {
 public:
  // The base capture is constructed before this body runs, so lines are already being collected
  // when the switch goes on. With the switch off the game's log writes nothing, and Has would find
  // nothing.
  LogLines() { core::ClientConfig::SetShowLog(true); }
  // The switch goes back to its default, not to its earlier value, so a LogLines that ends inside
  // the life of another can silence the outer one too. Keep one alive at a time.
  ~LogLines() { core::ClientConfig::ResetDefaults(); }
  bool Has(const std::string& part) const { return Contains(part); }
};

class SpriteAssetsTest : public coretest::CoreEngineTest {
 protected:
  // A digit display's list: "0" to "9".
  SpriteAssets* MakeDigits() {
    auto* assets = Node::Create("Digits")->AddComponent<SpriteAssets>();
    assets->data = std::make_shared<AtlasData>();
    // Name and index agree here: sprite i is named with the digit i, so name "7" and index 7 must
    // lead to the same sprite.
    for (int i = 0; i < 10; ++i) assets->data->sprites.push_back(MakeSprite(std::to_string(i)));
    return assets;
  }
};

TEST_F(SpriteAssetsTest, FindsSpritesByExactNameAndByIndex) {
  SpriteAssets* digits = MakeDigits();
  struct ByName {
    std::string name;
    std::string found;
  };
  // "70" starts with a valid name and " 7" contains one, so a lookup by prefix, by part or with
  // trimmed spaces would fail here. The empty name must match nothing, not the first sprite.
  const ByName byName[] = {{"7", "7"}, {"0", "0"}, {"9", "9"}, {"70", "none"}, {"", "none"}, {" 7", "none"}};
  for (const ByName& c : byName) {
    SCOPED_TRACE("name '" + c.name + "'");
    EXPECT_EQ(NameOf(digits->GetSprite(c.name)), c.found);
  }
  struct ByIndex {
    int32_t index;
    std::string found;
  };
  // The limits on both sides of the end: 9 is the last valid index, and 10 equals the count and is
  // already out of range.
  const ByIndex byIndex[] = {{0, "0"}, {7, "7"}, {9, "9"}, {10, "none"}, {1000, "none"}};
  for (const ByIndex& c : byIndex) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    EXPECT_EQ(NameOf(digits->GetSprite(c.index)), c.found);
  }
  EXPECT_EQ(digits->GetSpriteCount(), 10);
}

TEST_F(SpriteAssetsTest, NegativeIndexIsRefusedWithALogLine) {
  SpriteAssets* digits = MakeDigits();
  // Counted from the end of the ten sprites, -1 and -10 would be valid, so these show that no such
  // counting is done. INT32_MIN has no positive counterpart in 32 bits and would overflow if
  // negated.
  for (int32_t index : {-1, -10, INT32_MIN}) {
    SCOPED_TRACE(index);
    // A new capture for each index, so the expected line has to come from this lookup and not from
    // an earlier one.
    LogLines log;
    EXPECT_EQ(digits->GetSprite(index), nullptr);
    EXPECT_TRUE(log.Has("sprite index " + std::to_string(index) + " refused"));
  }
}

TEST_F(SpriteAssetsTest, GapsAndRepeatsInTheList) {
  SpriteAssets* assets = Node::Create("Garment")->AddComponent<SpriteAssets>();
  assets->data = std::make_shared<AtlasData>(
      std::vector<std::shared_ptr<Sprite>>{MakeSprite("fold"), nullptr, MakeSprite("open"), MakeSprite("fold")});
  // The count is the length of the list with its null entry included, which keeps index 3 valid
  // below.
  EXPECT_EQ(assets->GetSpriteCount(), 4);
  EXPECT_EQ(assets->GetSprite("open"), assets->data->sprites[2]);    // the gap is skipped
  EXPECT_EQ(assets->GetSprite("fold"), assets->data->sprites[0]);    // the first of two
  EXPECT_EQ(assets->GetSprite(1), nullptr);                          // the gap itself
  // The second "fold" can be reached by index, while a lookup by name stops at the first.
  EXPECT_EQ(NameOf(assets->GetSprite(3)), "fold");
}

TEST_F(SpriteAssetsTest, WithoutAListEveryLookupIsNone) {
  SpriteAssets* assets = Node::Create("Empty")->AddComponent<SpriteAssets>();
  // A null list and an empty one must answer alike, so callers need not check data before a
  // lookup. Both are set in turn on the same component.
  const std::shared_ptr<AtlasData> lists[] = {nullptr, std::make_shared<AtlasData>()};
  for (const auto& list : lists) {
    SCOPED_TRACE(list ? "empty list" : "no list");
    assets->data = list;
    EXPECT_EQ(assets->GetSprite("0"), nullptr);
    EXPECT_EQ(assets->GetSprite(0), nullptr);
    EXPECT_EQ(assets->GetSpriteCount(), 0);
  }
}

// ---- the list as the art writes it ----

class AtlasPrefabTest : public SpriteAssetsTest {
 protected:
  // The prefab text names its component as a string, "SpriteAssets", which the type registry has
  // to know. The registration therefore comes before any call of Instantiate.
  void SetUp() override {
    SpriteAssetsTest::SetUp();
    core::RegisterCoreTypes();
  }
  // Builds a prefab with one component and puts dataJson in as the raw value of its data field.
  // The caller brings valid JSON with its own quotes: a quoted path becomes a string, 7 a number,
  // null a null. Returns null if the text does not parse or gives no node.
  SpriteAssets* Instantiate(const std::string& dataJson) {
    auto prefab = engine::Prefab::Parse(
        "test/digits", R"({"components": [{"type": "SpriteAssets", "fields": {"data": )" + dataJson + "}}]}");
    if (!prefab) return nullptr;
    Node* root = prefab->Instantiate();
    return root ? root->GetComponent<SpriteAssets>() : nullptr;
  }
  // Reads through the public count and index, so a gap shows up as "none" at its own position and
  // the result has the same length as the list.
  static std::vector<std::string> Names(const SpriteAssets& assets) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < assets.GetSpriteCount(); ++i) out.push_back(NameOf(assets.GetSprite(i)));
    return out;
  }
};

TEST_F(AtlasPrefabTest, ASheetPathGivesEverySpriteInSheetOrder) {
  SpriteAssets* assets = Instantiate(R"("StreamingAssets/assets/test/shapes")");
  ASSERT_NE(assets, nullptr);
  // The expected order is not alphabetical, "star" follows "triangle", so sorting the sprites by
  // name would fail here.
  EXPECT_EQ(Names(*assets),
            (std::vector<std::string>{"ball", "box", "triangle", "star", "label", "ring", "peg"}));
  ASSERT_NE(assets->GetSprite("peg"), nullptr);
  // The pivot comes from the sheet's own data: at 0 it lies on the lower edge, not at the middle.
  EXPECT_FLOAT_EQ(assets->GetSprite("peg")->GetPivot().y, 0.0f);
}

TEST_F(AtlasPrefabTest, AListOfSpritePathsKeepsItsIndexesThroughGaps) {
  // Must exist before Instantiate, since the missing sprite is reported while the prefab's fields
  // are read.
  LogLines log;
  SpriteAssets* assets = Instantiate(R"([
      "StreamingAssets/assets/test/shapes/star", null,
      "StreamingAssets/assets/test/shapes/no_such_sprite",
      "StreamingAssets/assets/test/shapes/ball"])");
  ASSERT_NE(assets, nullptr);
  // The explicit null and the missing sprite both keep their place, so "ball" stays at index 3. If
  // they were dropped it would move to index 1, and indexes stored elsewhere would point to the
  // wrong sprite.
  EXPECT_EQ(Names(*assets), (std::vector<std::string>{"star", "none", "none", "ball"}));
  EXPECT_TRUE(log.Has("no_such_sprite")) << "the missing sprite is reported";
  EXPECT_FALSE(log.Has("item 1")) << "an explicit gap is not a fault";
}

TEST_F(AtlasPrefabTest, BadValuesLeaveNoList) {
  struct Case {
    const char* name;
    const char* json;
    // Part of the expected log line; null means that nothing at all may be logged.
    const char* logged;
  };
  const Case cases[] = {
      {"missing sheet", R"("StreamingAssets/assets/test/nothing_here")", "no sprites at"},
      {"a number", "7", "expected a sprite sheet path"},
      {"null", "null", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogLines log;
    SpriteAssets* assets = Instantiate(c.json);
    // A bad value costs the component its list but not its existence: the prefab still
    // instantiates, and data stays null.
    ASSERT_NE(assets, nullptr);
    EXPECT_EQ(assets->data, nullptr);
    EXPECT_EQ(assets->GetSpriteCount(), 0);
    if (c.logged) {
      EXPECT_TRUE(log.Has(c.logged));
    } else {
      EXPECT_TRUE(log.lines.empty());
    }
  }
}

TEST(CoreTypes, EveryComponentIsRegisteredForPrefabs) {
  core::RegisterCoreTypes();
  core::RegisterCoreTypes();  // a second call is harmless
  for (const char* name : {"NonBreakingSpaceText", "SpriteAssets", "FrameAnimation", "UIFrameAnimation", "WWWImage"}) {
    SCOPED_TRACE(name);
    const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->create);
  }
  // Not null here: the loop above asserted that this name is registered, and a failed ASSERT
  // leaves the test.
  const engine::TypeInfo* anim = engine::TypeRegistry::Find("FrameAnimation");
  // Prefabs refer to fields by these strings, so a member renamed in the registration would no
  // longer be found by existing prefabs.
  for (const char* field : {"curFrame", "isReversed", "timer", "assets", "interval", "isLoop", "isPlaying"}) {
    EXPECT_NE(anim->FindField(field), nullptr) << field;
  }
}

}  // namespace
