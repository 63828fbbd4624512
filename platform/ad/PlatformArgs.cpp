/*
 * Renders platform arguments as text, one by one or as a list.
 */
#include "platform/ad/PlatformArgs.h"

#include <type_traits>

#include "platform/utility/Utility.h"

namespace platform {

std::string PlatformArgText(const PlatformArg& arg) {
  return std::visit(
      [](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        // The branch is picked at compile time for each kind the variant can hold. Text and bool
        // are taken out first, which leaves the numbers to the general formatter.
        if constexpr (std::is_same_v<T, std::string>) {
          return value;
        } else if constexpr (std::is_same_v<T, bool>) {
          return value ? "true" : "false";
        } else {
          return Utility::Text::Format("{0}", value);
        }
      },
      arg);
}

std::string PlatformArgsText(const PlatformArgs& args) {
  if (args.empty()) return "空";
  std::string text;
  for (const PlatformArg& arg : args) text += PlatformArgText(arg) + ";";
  return text;
}

}  // namespace platform
