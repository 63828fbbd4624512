#pragma once
// Argument lists passed to the platform layer: values of a few plain kinds.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using PlatformArg = std::variant<bool, int32_t, int64_t, float, std::string>;
using PlatformArgs = std::vector<PlatformArg>;

// "1" for 1, "true" for true, the text itself for a text.
std::string PlatformArgText(const PlatformArg& arg);
// "空" for an empty list, else each argument's text followed by ";" ("1;2;").
std::string PlatformArgsText(const PlatformArgs& args);

}  // namespace platform
