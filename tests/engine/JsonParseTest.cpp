// The bounded JSON reader every JSON text of the game passes through: the size is checked
// before parsing, the depth while parsing, and either limit makes the text damaged.
#include "engine/JsonParse.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Nested(int32_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonParseTest, ATextWithinTheLimitsReadsAsTheLibraryReadsIt) {
  const std::string text = R"({"b":[1,2.5,"x",null,true],"a":{"c":{}}})";
  std::optional<nlohmann::ordered_json> doc = engine::ParseJson<nlohmann::ordered_json>(text);
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(doc->dump(), text);
  EXPECT_TRUE(engine::ParseJson(Nested(engine::JsonLimits::kDefaultMaxDepth)).has_value());
}

struct Refused {
  std::string text;
  engine::JsonLimits limits;
  const char* reason;
};

TEST(JsonParseTest, TooDeepTooLargeOrNotJsonIsRefusedWithItsReason) {
  const Refused cases[] = {
      {Nested(engine::JsonLimits::kDefaultMaxDepth + 1), {}, "nested deeper than 256 levels"},
      {Nested(100000), {}, "nested deeper than 256 levels"},
      {R"({"a":{"b":[1]}})", {1024, 2}, "nested deeper than 2 levels"},
      {std::string(11, ' ') + "1", {11, 8}, "too large: 12 bytes, at most 11"},
      {"", {}, "syntax error"},
      {R"({"a":1} x)", {}, "syntax error"},
      {"{\"a\":\"\xC3\x28\"}", {}, "syntax error"},
  };
  for (const Refused& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::ParseJson(c.text, &error, c.limits).has_value()) << c.text.substr(0, 40);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
