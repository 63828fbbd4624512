/*
 * Turns a message and a colour into one Info line; every overload ends in LogMessage, so the
 * colour rules sit in one place.
 */
#include "platform/utility/LogEx.h"

#include <stdexcept>

#include "engine/Log.h"

namespace platform {

void LogEx::LogMessage(const std::string& msg, ELogColor color) {
  std::string line;
  switch (color) {
    case ELogColor::White: line = msg; break;
    case ELogColor::Blue: line = "<color=#40E0D0>" + msg + "</color>"; break;
    case ELogColor::Green: line = "<color=#7FFFAA>" + msg + "</color>"; break;
    case ELogColor::Black: line = "<color=#2F4F4F>" + msg + "</color>"; break;
    // Reached only by a number cast to the enumeration without a name; throws before anything is
    // logged.
    default: throw std::out_of_range("color");
  }
  engine::Log::Write(engine::LogLevel::Info, line);
}

void LogEx::Log(const std::string& msg, ELogColor color) { LogMessage(msg, color); }
// The object pointer is never read, so null is accepted.
void LogEx::Log(const engine::Object*, const std::string& msg, ELogColor color) { LogMessage(msg, color); }
void LogEx::LogInEditor(const std::string& msg, ELogColor color) { LogMessage(msg, color); }
void LogEx::LogInEditor(const engine::Object*, const std::string& msg, ELogColor color) { LogMessage(msg, color); }

}  // namespace platform
