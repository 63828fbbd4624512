#pragma once
// Log lines in a few fixed colours, written as colour tags of the log console.
#include <array>
#include <cstdint>
#include <string>

#include "platform/utility/EnumUtility.h"

namespace engine {
class Object;
}

namespace platform {

enum class ELogColor : int32_t { White = 0, Blue = 1, Green = 2, Black = 3 };

template <>
struct EnumNames<ELogColor> {
  static constexpr std::array<EnumName<ELogColor>, 4> values{{
      {ELogColor::White, "White"},
      {ELogColor::Blue, "Blue"},
      {ELogColor::Green, "Green"},
      {ELogColor::Black, "Black"},
  }};
};

class LogEx {
 public:
  // White writes the message as it is; the others wrap it in "<color=#...>" tags. Any
  // other value throws std::out_of_range naming "color".
  static void LogMessage(const std::string& msg, ELogColor color);
  // All of these write LogMessage(msg, color); the object is not written, and the editor
  // forms log in every build.
  static void Log(const std::string& msg, ELogColor color);
  static void Log(const engine::Object* obj, const std::string& msg, ELogColor color);
  static void LogInEditor(const std::string& msg, ELogColor color);
  static void LogInEditor(const engine::Object* obj, const std::string& msg, ELogColor color);
};

}  // namespace platform
