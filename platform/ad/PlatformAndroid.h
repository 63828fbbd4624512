#pragma once
// The Android bridge: calls named methods of the current activity. No failure of the
// Android layer reaches the caller: it is logged in blue and reported as false, 0 or no text.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ad/IPlatform.h"

namespace platform {

class PlatformAndroid : public AppPlatformBase {
 public:
  bool AllowOrvaneQuit() override;
  int32_t GetAppType(const PlatformArgs& args) override;
  bool ShowRewardedVideoAd(const PlatformArgs& args) override;
  bool ShowBannerAd(const PlatformArgs& args) override;
  bool CleanPackageData(const PlatformArgs& args) override;
  bool ShowInterstitialAd(const PlatformArgs& args) override;
  bool ShowInterstitialAd2(const PlatformArgs& args) override;
  bool ShowOpenReward(const PlatformArgs& args) override;
  bool BaoXiang(const PlatformArgs& args) override;
  bool ShowAutoNative(const PlatformArgs& args) override;
  bool ShowInterstitialVideoAd(const PlatformArgs& args) override;
  bool ShowFullScreenAd(const PlatformArgs& args) override;
  bool MoreWonderful(const PlatformArgs& args) override;
  bool ContactCustomerService(const PlatformArgs& args) override;
  bool PrivacyPolicy(const PlatformArgs& args) override;
  Language GetAppLanguage(const PlatformArgs& args) override;
  bool Quit(const PlatformArgs& args) override;

  // The last app type read from the Android layer.
  int32_t GetCachedAppType() const { return m_AppType; }

  // Calls an instance method; false (logged) on any failure.
  static bool Call(const std::string& method, const PlatformArgs& args);
  // The same, with the method's result; nullopt (logged) on failure.
  static std::optional<std::string> CallValue(const std::string& method, const PlatformArgs& args);
  static bool CallStatic(const std::string& method, const PlatformArgs& args);
  static std::optional<std::string> CallStaticValue(const std::string& method, const PlatformArgs& args);

 private:
  // Asking after this many seconds of real time returns the cached type.
  static constexpr float AppTypeAskSeconds = 30.0f;

  int32_t m_AppType = 0;
};

}  // namespace platform
