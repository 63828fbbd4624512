#pragma once
// The platform bridge through which every advert and service-page request passes. A true
// result means only that the request reached the platform without error.
#include <cstdint>

#include "platform/ad/PlatformArgs.h"
#include "platform/localization/Language.h"

namespace platform {

class IPlatform {
 public:
  virtual ~IPlatform() = default;
  virtual bool AllowOrvaneQuit() = 0;
  virtual int32_t GetAppType(const PlatformArgs& args) = 0;
  virtual bool ShowRewardedVideoAd(const PlatformArgs& args) = 0;
  virtual bool ShowBannerAd(const PlatformArgs& args) = 0;
  virtual bool CleanPackageData(const PlatformArgs& args) = 0;
  virtual bool ShowInterstitialAd(const PlatformArgs& args) = 0;
  virtual bool ShowInterstitialAd2(const PlatformArgs& args) = 0;
  virtual bool ShowOpenReward(const PlatformArgs& args) = 0;
  virtual bool BaoXiang(const PlatformArgs& args) = 0;
  virtual bool ShowAutoNative(const PlatformArgs& args) = 0;
  virtual bool ShowInterstitialVideoAd(const PlatformArgs& args) = 0;
  virtual bool ShowFullScreenAd(const PlatformArgs& args) = 0;
  virtual bool MoreWonderful(const PlatformArgs& args) = 0;
  virtual bool ContactCustomerService(const PlatformArgs& args) = 0;
  virtual bool PrivacyPolicy(const PlatformArgs& args) = 0;
  virtual Language GetAppLanguage(const PlatformArgs& args) = 0;
  virtual bool Quit(const PlatformArgs& args) = 0;
};

// Base of the platform bridges; every operation is left to the bridge.
class AppPlatformBase : public IPlatform {};

}  // namespace platform
