#pragma once
// Bounded JSON parsing: every JSON text the game reads (archive, preferences, settings, web
// replies, prefabs, tables) passes through here. The size is checked before parsing and the
// nesting depth while parsing, so a damaged or hostile text is refused before it can exhaust
// the stack or memory of the code that walks it.
//
//   std::string error;
//   std::optional<nlohmann::json> doc = engine::ParseJson(text, &error);
//   if (!doc) Log::Error("settings: %s", error.c_str());
#include <cstddef>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
  // No text the game reads comes near these; past them the text is taken as damaged.
  static constexpr size_t kDefaultMaxBytes = size_t{64} * 1024 * 1024;
  static constexpr int32_t kDefaultMaxDepth = 256;

  size_t maxBytes = kDefaultMaxBytes;
  int32_t maxDepth = kDefaultMaxDepth;
};

namespace detail {

// The library's tree builder with a depth count: an object or array opened past the limit
// stops the parse.
template <class BasicJson>
class BoundedJsonSax : public nlohmann::detail::json_sax_dom_parser<BasicJson> {
  using Base = nlohmann::detail::json_sax_dom_parser<BasicJson>;

 public:
  BoundedJsonSax(BasicJson& root, int32_t maxDepth) : Base(root, false), maxDepth(maxDepth) {}

  bool start_object(std::size_t elements) { return Open() && Base::start_object(elements); }
  bool end_object() {
    --depth;
    return Base::end_object();
  }
  bool start_array(std::size_t elements) { return Open() && Base::start_array(elements); }
  bool end_array() {
    --depth;
    return Base::end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    message = ex.what();
    return Base::parse_error(position, token, ex);
  }

  bool tooDeep = false;
  std::string message;

 private:
  bool Open() {
    if (++depth <= maxDepth) return true;
    tooDeep = true;
    return false;
  }

  int32_t maxDepth;
  int32_t depth = 0;
};

}  // namespace detail

// The text as one JSON value; empty, with the reason in `error` when given, when the text
// is larger than limits.maxBytes, nests deeper than limits.maxDepth or is not JSON.
template <class BasicJson = nlohmann::json>
std::optional<BasicJson> ParseJson(std::string_view text, std::string* error = nullptr, JsonLimits limits = {}) {
  auto fail = [error](std::string reason) -> std::optional<BasicJson> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (text.size() > limits.maxBytes) {
    return fail("too large: " + std::to_string(text.size()) + " bytes, at most " + std::to_string(limits.maxBytes));
  }
  BasicJson root;
  detail::BoundedJsonSax<BasicJson> sax(root, limits.maxDepth);
  bool parsed = false;
  try {
    parsed = BasicJson::sax_parse(text.begin(), text.end(), &sax);
  } catch (const std::exception& e) {
    return fail(std::string("cannot be read: ") + e.what());
  }
  if (sax.tooDeep) return fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels");
  if (!parsed || sax.is_errored()) return fail(sax.message.empty() ? std::string("not JSON") : sax.message);
  return root;
}

template <class BasicJson = nlohmann::json>
std::optional<BasicJson> ParseJson(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                   JsonLimits limits = {}) {
  return ParseJson<BasicJson>(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error,
                              limits);
}

}  // namespace engine
