/*
 * Simulates the activity with one process-wide state: the call log, an optional responder and an
 * availability flag. Call and CallStatic differ only in the flag they record; both go through
 * Dispatch, which tries the responder first and the built-in answers second. SendMessage covers
 * the opposite direction, from platform to game, and uses none of that state. Because the state
 * outlives each test, Reset is needed between tests that change it.
 */
#include "platform/ad/AndroidActivity.h"

#include <set>

#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/ad/NativeMsgReceiver.h"

namespace platform {

namespace {

struct ActivityState {
  std::vector<AndroidActivity::CallRecord> calls;
  AndroidActivity::Responder responder;
  bool available = true;
};

// Built on first use, so it is ready even for a call made during static initialisation.
ActivityState& State() {
  static ActivityState state;
  return state;
}

// The methods the activity offers, with the answer of a device without an advert network.
std::optional<std::string> DefaultAnswer(const std::string& method) {
  static const std::set<std::string> voidMethods = {
      "ShowFullScreenAd", "ShowInterstitialAd",  "ShowInterstitialAd2", "ShowOpenReward",
      "BaoXiang",         "ShowAutoNative",      "ShowInterstitialVideoAd", "ShowRewardedVideoAd",
      "ShowBannerAd",     "MoreWonderful",       "ShowContact",         "CleanPackageData",
      "PrivacyPolicy",    "Quit"};
  // An empty text means the method exists and returns nothing; nullopt means there is no such
  // method, which Dispatch turns into an exception.
  if (voidMethods.count(method)) return std::string();
  if (method == "GetAppType") return std::string("0");
  if (method == "AllowOrvaneQuit") return std::string("0");
  if (method == "GetAppLanguage") return std::string("0");
  return std::nullopt;
}

std::string Dispatch(const std::string& method, const PlatformArgs& args, bool isStatic) {
  ActivityState& state = State();
  // Checked before recording, so a call without an activity leaves no trace in the log, while a
  // call to an unknown method is logged and then throws.
  if (!state.available) throw AndroidException("no current activity");
  AndroidActivity::CallRecord record{method, args, isStatic};
  state.calls.push_back(record);
  engine::Log::Info("Android stand-in: %s(%s)", method.c_str(), PlatformArgsText(args).c_str());
  // The responder gets the local record, not the stored copy, so it may clear the log or make
  // further calls without invalidating its argument. It can also answer methods that DefaultAnswer
  // doesn't know.
  if (state.responder) {
    if (std::optional<std::string> answer = state.responder(record)) return *answer;
  }
  std::optional<std::string> answer = DefaultAnswer(method);
  if (!answer) throw AndroidException("no method " + method);
  return *answer;
}

}  // namespace

std::string AndroidActivity::Call(const std::string& method, const PlatformArgs& args) {
  return Dispatch(method, args, false);
}

std::string AndroidActivity::CallStatic(const std::string& method, const PlatformArgs& args) {
  return Dispatch(method, args, true);
}

bool AndroidActivity::SendMessage(const std::string& objectName, const std::string& message,
                                  const std::string& arg) {
  engine::Node* node = engine::Node::FindInScene(objectName);
  if (!node) {
    engine::Log::Warning("Android stand-in: no node %s for message %s", objectName.c_str(), message.c_str());
    return false;
  }
  // Stops at the first receiver that accepts the message, so it is handled at most once.
  for (NativeMsgReceiver* receiver : node->GetComponents<NativeMsgReceiver>()) {
    if (receiver->ReceiveMessage(message, arg)) return true;
  }
  engine::Log::Warning("Android stand-in: nothing on %s takes %s", objectName.c_str(), message.c_str());
  return false;
}

// Refers to the live log: later calls extend it and ClearCalls empties it under the caller.
const std::vector<AndroidActivity::CallRecord>& AndroidActivity::GetCalls() { return State().calls; }

std::vector<std::string> AndroidActivity::GetCalledMethods() {
  std::vector<std::string> names;
  for (const CallRecord& call : State().calls) names.push_back(call.method);
  return names;
}

void AndroidActivity::ClearCalls() { State().calls.clear(); }
void AndroidActivity::SetResponder(Responder responder) { State().responder = std::move(responder); }
void AndroidActivity::SetAvailable(bool available) { State().available = available; }

void AndroidActivity::Reset() {
  ActivityState& state = State();
  state.calls.clear();
  state.responder = nullptr;
  state.available = true;
}

}  // namespace platform
