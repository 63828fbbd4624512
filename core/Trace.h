#pragma once
// The game's switchable log: diagnostic messages go to the engine log only while
// ClientConfig::showLog is on. The engine log itself is always on.
//
//   Trace::LogError("不存在该模型 " + id + " " + model);
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/ClientConfig.h"
#include "engine/Log.h"

namespace engine {
class Object;
}

namespace core {

class Trace {
 public:
  // The message is written as it stands. The context (the object the message is about) is
  // accepted for the callers' sake and not written, so lines read the same with or without.
  static void Log(std::string_view message, const engine::Object* context = nullptr) {
    Write(engine::LogLevel::Info, message);
  }
  static void LogWarning(std::string_view message, const engine::Object* context = nullptr) {
    Write(engine::LogLevel::Warning, message);
  }
  static void LogError(std::string_view message, const engine::Object* context = nullptr) {
    Write(engine::LogLevel::Error, message);
  }

  // Any other message is written in its text form (numbers, values with operator<<).
  template <class T, class = std::enable_if_t<!std::is_convertible_v<const T&, std::string_view>>>
  static void Log(const T& message, const engine::Object* context = nullptr) {
    if (IsOn()) Write(engine::LogLevel::Info, ToText(message));
  }
  template <class T, class = std::enable_if_t<!std::is_convertible_v<const T&, std::string_view>>>
  static void LogWarning(const T& message, const engine::Object* context = nullptr) {
    if (IsOn()) Write(engine::LogLevel::Warning, ToText(message));
  }
  template <class T, class = std::enable_if_t<!std::is_convertible_v<const T&, std::string_view>>>
  static void LogError(const T& message, const engine::Object* context = nullptr) {
    if (IsOn()) Write(engine::LogLevel::Error, ToText(message));
  }

  static bool IsOn() { return ClientConfig::showLog.load(std::memory_order_relaxed); }

 private:
  static void Write(engine::LogLevel level, std::string_view message) {
    if (IsOn()) engine::Log::Write(level, std::string(message));
  }
  template <class T>
  static std::string ToText(const T& message) {
    std::ostringstream text;
    text << message;
    return text.str();
  }
};

}  // namespace core
