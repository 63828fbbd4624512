/*
 * Forwards advert, service page and quit requests by method name to the Android activity and turns
 * whatever that call throws into a log line and a plain failure value. The overrides go through
 * Call when they need just success or failure, and through CallValue when they need the returned
 * text, which is then read as a small integer. A failed or unreadable integer becomes 0, so 0
 * carries a meaning in each caller. The one state kept is the cached app type.
 */
#include "platform/ad/PlatformAndroid.h"

#include <exception>

#include "engine/Application.h"
#include "engine/Time.h"
#include "platform/ad/AndroidActivity.h"
#include "platform/utility/EnumUtility.h"
#include "platform/utility/LogEx.h"
#include "platform/utility/Utility.h"

namespace platform {

namespace {

std::string FailureText(const std::string& method, const PlatformArgs& args, const std::string& message) {
  return "调用Android层参数为【" + PlatformArgsText(args) + "】的方法【" + method + "】时发生错误：" + message;
}

// Rethrows the exception being handled to get at its text. Call it from inside a catch block: a
// bare throw with no active exception ends the program.
std::string CurrentMessage() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

bool IsDecimalInteger(const std::string& text) {
  size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  // Nine digits at most after an optional sign, so std::stoi cannot overflow: 999999999 fits in 32
  // bits, while a ten-digit text may not and is refused.
  if (i >= text.size() || text.size() - i > 9) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

}  // namespace

// The text the activity returns is dropped; true means that the call did not throw.
bool PlatformAndroid::Call(const std::string& method, const PlatformArgs& args) {
  try {
    AndroidActivity::Call(method, args);
    return true;
  } catch (...) {
    LogEx::LogMessage(FailureText(method, args, CurrentMessage()), ELogColor::Blue);
    return false;
  }
}

std::optional<std::string> PlatformAndroid::CallValue(const std::string& method, const PlatformArgs& args) {
  try {
    return AndroidActivity::Call(method, args);
  } catch (...) {
    LogEx::Log(FailureText(method, args, CurrentMessage()), ELogColor::Blue);
    return std::nullopt;
  }
}

bool PlatformAndroid::CallStatic(const std::string& method, const PlatformArgs& args) {
  try {
    AndroidActivity::CallStatic(method, args);
    return true;
  } catch (...) {
    LogEx::LogMessage(FailureText(method, args, CurrentMessage()), ELogColor::Blue);
    return false;
  }
}

std::optional<std::string> PlatformAndroid::CallStaticValue(const std::string& method, const PlatformArgs& args) {
  try {
    return AndroidActivity::CallStatic(method, args);
  } catch (...) {
    // The finished text goes in as an argument of "%s", so a percent sign inside it is not read as
    // a format.
    engine::Log::Warning("%s", Utility::Text::Format("调用Android层参数为【{0}】的静态方法【{1}】时发生错误：{2}",
                                                     PlatformArgsText(args), method, CurrentMessage())
                                   .c_str());
    return std::nullopt;
  }
}

static int32_t IntResult(const std::optional<std::string>& text) {
  if (!text || !IsDecimalInteger(*text)) return 0;
  return std::stoi(*text);
}

// Zero means yes. A failed call also reads as 0 through IntResult, so the game can still quit when
// the Android layer does not answer.
bool PlatformAndroid::AllowOrvaneQuit() {
  const int32_t result = IntResult(CallValue("AllowOrvaneQuit", {}));
  const bool allow = result == 0;
  LogEx::Log(Utility::Text::Format("允许Orvane退出？：{0}，返回值为：{1}", allow, result), ELogColor::White);
  return allow;
}

int32_t PlatformAndroid::GetAppType(const PlatformArgs&) {
  // Within the first 30 seconds each call asks again, and a failed answer sets the cache back to
  // 0. Later calls return what the last one left.
  if (engine::Time::GetRealtimeSinceStartup() > AppTypeAskSeconds) return m_AppType;
  std::optional<std::string> text = CallValue("GetAppType", {});
  m_AppType = (text && IsDecimalInteger(*text)) ? std::stoi(*text) : 0;
  return m_AppType;
}

bool PlatformAndroid::ShowRewardedVideoAd(const PlatformArgs& args) { return Call("ShowRewardedVideoAd", args); }
bool PlatformAndroid::ShowBannerAd(const PlatformArgs& args) { return Call("ShowBannerAd", args); }
bool PlatformAndroid::CleanPackageData(const PlatformArgs& args) { return Call("CleanPackageData", args); }
bool PlatformAndroid::ShowInterstitialAd(const PlatformArgs& args) { return Call("ShowInterstitialAd", args); }
bool PlatformAndroid::ShowInterstitialAd2(const PlatformArgs& args) { return Call("ShowInterstitialAd2", args); }
bool PlatformAndroid::ShowOpenReward(const PlatformArgs& args) { return Call("ShowOpenReward", args); }
bool PlatformAndroid::BaoXiang(const PlatformArgs& args) { return Call("BaoXiang", args); }
bool PlatformAndroid::ShowAutoNative(const PlatformArgs& args) { return Call("ShowAutoNative", args); }
bool PlatformAndroid::ShowInterstitialVideoAd(const PlatformArgs& args) {
  return Call("ShowInterstitialVideoAd", args);
}
bool PlatformAndroid::ShowFullScreenAd(const PlatformArgs& args) { return Call("ShowFullScreenAd", args); }
bool PlatformAndroid::MoreWonderful(const PlatformArgs& args) { return Call("MoreWonderful", args); }
// The Android method has another name than this override.
bool PlatformAndroid::ContactCustomerService(const PlatformArgs& args) { return Call("ShowContact", args); }
bool PlatformAndroid::PrivacyPolicy(const PlatformArgs& args) { return Call("PrivacyPolicy", args); }

Language PlatformAndroid::GetAppLanguage(const PlatformArgs& args) {
  return EnumUtility::IntConvertToEnum<Language>(IntResult(CallValue("GetAppLanguage", args)));
}

// Either the engine quits here or the Android layer is asked to do it, never both. For the second
// case the first argument is passed on as the language; a first argument that is not an int32_t is
// sent as 0, and further arguments are ignored.
bool PlatformAndroid::Quit(const PlatformArgs& args) {
  if (AllowOrvaneQuit()) {
    engine::Application::Quit();
    return true;
  }
  if (args.empty()) return Call("Quit", {});
  int32_t language = 0;
  if (const int32_t* value = std::get_if<int32_t>(&args[0])) language = *value;
  return Call("Quit", {language});
}

}  // namespace platform
