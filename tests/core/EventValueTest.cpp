// Event parameters: each type reads back as itself; a read of another type, or past the end
// of an array, gives the fallback.
#include <memory>
#include <optional>
#include <string>

#include "core/EventValue.h"
#include "engine/Node.h"
#include "tests/core/CoreTest.h"

namespace {

using core::EventValue;

// One stored value and what each Try reader must give for it. An empty optional means the reader
// must report nothing, so a row sets only the one that matches its type, and the Null row sets
// none.
struct ReadCase {
  const char* name;
  EventValue value;
  EventValue::Type type;
  std::optional<bool> asBool;
  std::optional<int32_t> asInt;
  std::optional<uint32_t> asUInt;
  std::optional<float> asFloat;
  std::optional<std::string> asText;
};

class EventValueReadTest : public ::testing::TestWithParam<ReadCase> {};

// The As checks reuse the same optionals through value_or. In the Int row asInt is -3, so
// AsInt(-7) must give -3, while AsUInt(7u) falls back to 7.
TEST_P(EventValueReadTest, OnlyTheStoredTypeReadsBack) {
  const ReadCase& tc = GetParam();
  const EventValue& v = tc.value;
  EXPECT_EQ(v.GetType(), tc.type);
  EXPECT_EQ(v.TryBool(), tc.asBool);
  EXPECT_EQ(v.TryInt(), tc.asInt);
  EXPECT_EQ(v.TryUInt(), tc.asUInt);
  EXPECT_EQ(v.TryFloat(), tc.asFloat);
  EXPECT_EQ(v.TryText(), tc.asText);
  // Wrong-type reads give the fallback.
  EXPECT_EQ(v.AsBool(true), tc.asBool.value_or(true));
  EXPECT_EQ(v.AsInt(-7), tc.asInt.value_or(-7));
  EXPECT_EQ(v.AsUInt(7u), tc.asUInt.value_or(7u));
  EXPECT_EQ(v.AsFloat(-0.5f), tc.asFloat.value_or(-0.5f));
  EXPECT_EQ(v.AsText(), tc.asText.value_or(""));
  // No row stores an array or a handle, so index 0 is already past the end and both handle reads
  // must come back null.
  EXPECT_EQ(v.Size(), 0u);
  EXPECT_TRUE(v.At(0).IsNull());
  EXPECT_TRUE(v.AsRef().IsNull());
  EXPECT_TRUE(v.AsWeak().IsNull());
}

using T = EventValue::Type;
// The five trailing columns are bool, int, uint, float and text. The UInt row uses 4000000000
// because it is above the int32_t maximum of 2147483647. Row names become part of the test names,
// so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventValueReadTest,
    ::testing::Values(
        ReadCase{"Null", EventValue(), T::Null, {}, {}, {}, {}, {}},
        ReadCase{"BoolFalse", EventValue(false), T::Bool, false, {}, {}, {}, {}},
        ReadCase{"Int", EventValue(-3), T::Int, {}, -3, {}, {}, {}},
        ReadCase{"IntZeroIsNotFalse", EventValue(0), T::Int, {}, 0, {}, {}, {}},
        ReadCase{"UInt", EventValue(4000000000u), T::UInt, {}, {}, 4000000000u, {}, {}},
        ReadCase{"Float", EventValue(0.1f), T::Float, {}, {}, {}, 0.1f, {}},
        ReadCase{"Text", EventValue("prefabs/model/desk_a"), T::Text, {}, {}, {}, {}, "prefabs/model/desk_a"},
        ReadCase{"EmptyText", EventValue(std::string()), T::Text, {}, {}, {}, {}, ""}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(EventValueTest, AnArrayReadsByIndexAndGivesNullPastItsEnd) {
  EventValue v = EventValue::MakeArray({true, 11, 16, EventValue::MakeArray({1u, 2u})});
  ASSERT_TRUE(v.IsArray());
  EXPECT_EQ(v.Size(), 4u);
  EXPECT_TRUE(v[0].AsBool());
  EXPECT_EQ(v[1].AsInt(), 11);
  EXPECT_EQ(v[3][1].AsUInt(), 2u);
  EXPECT_TRUE(v[4].IsNull());
  // Element 1 is the scalar 11; indexing into it gives null instead of failing, so chained indexes
  // need no check at each level.
  EXPECT_TRUE(v[1][0].IsNull());
  EXPECT_EQ(v[99].AsFloat(2.5f), 2.5f);
  // An array is not a scalar.
  EXPECT_FALSE(v.TryBool().has_value());
  // The u suffix is what tells an unsigned element from a signed one in the printed form.
  EXPECT_EQ(v.ToString(), "[true, 11, 16, [1u, 2u]]");
}

TEST(EventValueTest, ValuesCompareByTypeAndValue) {
  EXPECT_EQ(EventValue(3), EventValue(3));
  EXPECT_FALSE(EventValue(3) == EventValue(3u));
  EXPECT_FALSE(EventValue(1) == EventValue(true));
  EXPECT_EQ(EventValue::MakeArray({1u, false}), EventValue::MakeArray({1u, false}));
  // The shorter array is a prefix of the longer one, so a comparison that ignored length would
  // wrongly match them.
  EXPECT_FALSE(EventValue::MakeArray({1u, false}) == EventValue::MakeArray({1u, false, 0.5f}));
}

TEST(EventValueTest, FloatsPrintInTheirShortestForm) {
  EXPECT_EQ(EventValue(0.1f).ToString(), "0.1");
  EXPECT_EQ(EventValue(2.2222223f).ToString(), "2.2222223");
  EXPECT_EQ(EventValue(-5.0f).ToString(), "-5");
}

struct Plain : core::Trackable {
  int id = 0;
};
// Shares only the Trackable base with Plain, which makes it the wrong type to ask for.
struct OtherPlain : core::Trackable {};

TEST(EventValueTest, APlainObjectHandleReadsNullOnceTheObjectIsGone) {
  auto plain = std::make_unique<Plain>();
  plain->id = 9;
  EventValue v{core::WeakRef<Plain>(plain.get())};
  ASSERT_TRUE(v.IsPlain());
  ASSERT_NE(v.AsWeak<Plain>().Get(), nullptr);
  EXPECT_EQ(v.AsWeak<Plain>()->id, 9);
  // Read while the object is still alive, so the null here comes from the type mismatch alone.
  EXPECT_TRUE(v.AsWeak<OtherPlain>().IsNull());
  // The unique_ptr is the only owner; the value merely watches the object and does not keep it
  // alive.
  plain.reset();
  EXPECT_TRUE(v.AsWeak<Plain>().IsNull());
  EXPECT_EQ(v.ToString(), "plain(null)");
}

class EventValueEngineTest : public coretest::CoreEngineTest {};

TEST_F(EventValueEngineTest, AnEngineObjectHandleReadsNullOnceTheObjectIsDestroyed) {
  engine::Node* node = engine::Node::Create("desk");
  EventValue v{engine::Ref<engine::Node>(node)};
  ASSERT_TRUE(v.IsObject());
  EXPECT_EQ(v.AsRef<engine::Node>().Get(), node);
  EXPECT_EQ(v.AsRef<engine::Node>()->GetName(), "desk");
  EXPECT_TRUE(v.AsRef<engine::Component>().IsNull());
  // Engine objects and plain objects are separate kinds of handle, so the weak read finds nothing
  // even though the node exists.
  EXPECT_TRUE(v.AsWeak().IsNull());
  engine::Object::Destroy(node);
  // The handle is checked only after a frame has run, so the test promises nothing about its state
  // straight after Destroy.
  Frames(1);
  EXPECT_TRUE(v.AsRef<engine::Node>().IsNull());
  EXPECT_EQ(v.ToString(), "object(null)");
}

}  // namespace
