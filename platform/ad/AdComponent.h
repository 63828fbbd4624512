#pragma once
// The service layer's front for adverts and platform pages, reached as GameEntry::Ad(). It
// picks the bridge of the publishing platform, makes sure the message receiver exists, and
// forwards every request to the bridge.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Object.h"
#include "platform/ad/IPlatform.h"
#include "platform/base/ComponentBase.h"
#include "platform/utility/EnumUtility.h"

namespace platform {

class NativeMsgReceiver;

enum class AppPlatform : int32_t { Pc = 0, Android = 1, Ios = 2 };

enum class GamePlatform : int32_t {
  Hw = 100, HwOverseas = 101, Oppo = 102, Vivo = 103, Google = 104, Toutiao = 105, Xm = 106, Mz = 107,
  HwQg = 108, OppoQg = 109, VivoQg = 110, Qq = 111, Wx = 112, Bilibili = 113, Zfb = 114, BdQg = 115,
  TtoQg = 116, W4399 = 117
};

template <>
struct EnumNames<AppPlatform> {
  static constexpr std::array<EnumName<AppPlatform>, 3> values{
      {{AppPlatform::Pc, "Pc"}, {AppPlatform::Android, "Android"}, {AppPlatform::Ios, "Ios"}}};
};

template <>
struct EnumNames<GamePlatform> {
  static constexpr std::array<EnumName<GamePlatform>, 18> values{{
      {GamePlatform::Hw, "Hw"},           {GamePlatform::HwOverseas, "HwOverseas"}, {GamePlatform::Oppo, "Oppo"},
      {GamePlatform::Vivo, "Vivo"},       {GamePlatform::Google, "Google"},         {GamePlatform::Toutiao, "Toutiao"},
      {GamePlatform::Xm, "Xm"},           {GamePlatform::Mz, "Mz"},                 {GamePlatform::HwQg, "HwQg"},
      {GamePlatform::OppoQg, "OppoQg"},   {GamePlatform::VivoQg, "VivoQg"},         {GamePlatform::Qq, "Qq"},
      {GamePlatform::Wx, "Wx"},           {GamePlatform::Bilibili, "Bilibili"},     {GamePlatform::Zfb, "Zfb"},
      {GamePlatform::BdQg, "BdQg"},       {GamePlatform::TtoQg, "TtoQg"},           {GamePlatform::W4399, "W4399"},
  }};
};

class AdComponent : public ComponentBase {
  ENGINE_COMPONENT(AdComponent, ComponentBase)

 public:
  bool IsWhitePackage() const { return m_IsWhitePackage; }
  void SetIsWhitePackage(bool value) { m_IsWhitePackage = value; }
  AppPlatform GetCurrentAppPlatform() const { return m_CurrentPlatformType; }
  // Logs "设置当前发布平台为：<name>".
  void SetCurrentAppPlatform(AppPlatform value);
  GamePlatform GetCurrentGamePlatformType() const { return m_CurrentGamePlatformType; }
  GamePlatform GetMCurrentGamePlatformType() const { return m_CurrentGamePlatformType; }
  // Logs "NeedMute:<flag>".
  bool GetIsNeedMuteSound() const;
  void SetIsNeedMuteSound(bool value) { m_IsNeedMuteSound = value; }
  // Null for a platform without a bridge.
  IPlatform* GetCurrentGamePlatform() const { return m_CurrentGamePlatform.get(); }
  // The stored receiver, or, once it is gone, the first one found in the scene.
  engine::Ref<NativeMsgReceiver> GetNativeMsgReceiver();
  void SetNativeMsgReceiver(engine::Ref<NativeMsgReceiver> value) { m_NativeMsgReceiver = std::move(value); }

  // Chooses the bridge, finds or adds the receiver, reads the app type.
  void Init();

  bool ShowRewardedVideoAd(const PlatformArgs& args);
  bool ShowOpenReward(const PlatformArgs& args);
  // Never passes the caller's list on.
  bool BaoXiang(const PlatformArgs& args);
  bool ShowInterstitialAd(const PlatformArgs& args);
  bool ShowAutoNative(const PlatformArgs& args);
  bool ShowInterstitialVideoAd(const PlatformArgs& args);
  bool ShowInterstitialVideoAd2(const PlatformArgs& args);
  bool ShowBannerAd(const PlatformArgs& args);
  bool ShowFullScreenAd(const PlatformArgs& args);
  bool MoreWonderful(const PlatformArgs& args);
  bool ContactCustomerService(const PlatformArgs& args);
  bool PrivacyPolicy(const PlatformArgs& args);
  bool CleanPackageData(const PlatformArgs& args);
  Language GetAppLanguage();
  int32_t GetAppType();
  bool AllowOrvaneQuit();
  bool Quit();
  bool IsSea();
  bool IsOverseas();
  void ShowGameComment() {}

  // Takes the store from the build settings, then runs Init.
  void Awake() override;

 private:
  bool m_IsWhitePackage = true;
  AppPlatform m_CurrentPlatformType = AppPlatform::Android;
  GamePlatform m_CurrentGamePlatformType = GamePlatform::Hw;
  bool m_IsNeedMuteSound = false;
  std::unique_ptr<IPlatform> m_CurrentGamePlatform;
  engine::Ref<NativeMsgReceiver> m_NativeMsgReceiver;
};

}  // namespace platform
