#pragma once
// Stand-in for the Android activity on the desktop build. Each named call is logged and
// answered as a device without an advert network would answer it: adverts and pages do
// nothing, "GetAppType" gives "0", "AllowOrvaneQuit" gives 0 (the game may close itself),
// "GetAppLanguage" gives 0. Tests may replace the answers, take the activity away, and make
// the platform side send a named message back to the receiver on "Game Framework".
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ad/PlatformArgs.h"

namespace platform {

// A failure inside the platform layer (no activity, no such method, the method threw).
class AndroidException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AndroidActivity {
 public:
  struct CallRecord {
    std::string method;
    PlatformArgs args;
    bool isStatic = false;
  };
  // A test answer: the result text, or nullopt for the default answer; may throw.
  using Responder = std::function<std::optional<std::string>(const CallRecord&)>;

  // Calls a named method of the current activity; the result as text ("" for none).
  // Throws AndroidException when there is no activity or no such method.
  static std::string Call(const std::string& method, const PlatformArgs& args);
  static std::string CallStatic(const std::string& method, const PlatformArgs& args);

  // Sends a named message with one text argument to the receiver on the node `objectName`
  // (the platform layer's way of answering). False when no receiver takes it.
  static bool SendMessage(const std::string& objectName, const std::string& message, const std::string& arg);

  // ---- for tests ----
  static const std::vector<CallRecord>& GetCalls();
  static std::vector<std::string> GetCalledMethods();
  static void ClearCalls();
  static void SetResponder(Responder responder);
  // Without an activity every call fails.
  static void SetAvailable(bool available);
  // Back to the desktop defaults, no calls recorded.
  static void Reset();
};

}  // namespace platform
