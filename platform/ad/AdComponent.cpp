/*
 * Sets up the platform bridge and the message receiver, then relays requests to the bridge. Awake
 * settles the store first and then calls Init, which logs the settings, creates the bridge,
 * secures a receiver and queries the app type. Before Init, and on iOS after it, there is no
 * bridge; every forwarding method checks for that and gives a neutral answer instead of failing.
 */
#include "platform/ad/AdComponent.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/ad/NativeMsgReceiver.h"
#include "platform/ad/PlatformAndroid.h"
#include "platform/base/BuildSettings.h"
#include "platform/base/GameEntry.h"
#include "platform/localization/LocalizationComponent.h"
#include "platform/utility/Utility.h"

namespace platform {

namespace {

void Info(const std::string& text) { engine::Log::Write(engine::LogLevel::Info, text); }

// Walks the scene roots in order and returns the first receiver found; null when there is no
// engine or no receiver.
NativeMsgReceiver* FindReceiverInScene() {
  engine::Engine* eng = engine::Engine::TryGet();
  if (!eng) return nullptr;
  for (const auto& root : eng->GetRoots()) {
    if (NativeMsgReceiver* found = root->GetComponentInChildren<NativeMsgReceiver>(true)) return found;
  }
  return nullptr;
}

}  // namespace

void AdComponent::Reflect(engine::TypeBuilder<AdComponent>& t) {
  t.Field("m_IsWhitePackage", &AdComponent::m_IsWhitePackage);
  t.Field("m_CurrentPlatformType", &AdComponent::m_CurrentPlatformType);
  t.Field("m_CurrentGamePlatformType", &AdComponent::m_CurrentGamePlatformType);
  t.Field("m_IsNeedMuteSound", &AdComponent::m_IsNeedMuteSound);
}

void AdComponent::SetCurrentAppPlatform(AppPlatform value) {
  m_CurrentPlatformType = value;
  Info(Utility::Text::Format("设置当前发布平台为：{0}", EnumUtility::EnumConvertToString(value)));
}

bool AdComponent::GetIsNeedMuteSound() const {
  Info(Utility::Text::Format("NeedMute:{0}", m_IsNeedMuteSound));
  return m_IsNeedMuteSound;
}

engine::Ref<NativeMsgReceiver> AdComponent::GetNativeMsgReceiver() {
  // A search result is stored, so the scene is walked again only while the reference is empty.
  // Nothing is added here, so the result can still be empty.
  if (!m_NativeMsgReceiver) m_NativeMsgReceiver = FindReceiverInScene();
  return m_NativeMsgReceiver;
}

void AdComponent::Awake() {
  const int32_t store = PlatformBuildSettings::Current().gamePlatform;
  const GamePlatform configured = EnumUtility::IntConvertToEnum<GamePlatform>(store);
  // Comparing the converted value with the raw number accepts only numbers that survive the
  // conversion unchanged: 103 becomes Vivo and is taken. Otherwise the field keeps the value it
  // already had.
  if (static_cast<int32_t>(configured) == store) {
    m_CurrentGamePlatformType = configured;
  } else {
    engine::Log::Warning("AdComponent: unknown store %d in the build settings; %s kept", store,
                         EnumUtility::EnumConvertToString(m_CurrentGamePlatformType).c_str());
  }
  Init();
}

void AdComponent::Init() {
  Info(Utility::Text::Format("白包：{0}", m_IsWhitePackage));
  Info(Utility::Text::Format("当前游戏发布平台：{0}", EnumUtility::EnumConvertToString(m_CurrentPlatformType)));
  Info(Utility::Text::Format("当前游戏运营平台：{0}", EnumUtility::EnumConvertToString(m_CurrentGamePlatformType)));
  // Only the app platform decides the bridge, not the store: Pc gets the Android bridge too, and a
  // change through SetCurrentAppPlatform takes effect at the next Init.
  if (m_CurrentPlatformType == AppPlatform::Ios) {
    m_CurrentGamePlatform.reset();
  } else {
    m_CurrentGamePlatform = std::make_unique<PlatformAndroid>();
  }
  const std::string className = NativeMsgReceiver::StaticType().name;
  // Reusing a receiver already in the scene keeps a repeated Init from adding a second one.
  if (NativeMsgReceiver* existing = FindReceiverInScene()) {
    m_NativeMsgReceiver = existing;
    Info(Utility::Text::Format("已有{0},无需再次添加.", className));
  } else {
    // The platform side addresses its messages by node name, so the receiver belongs on this node.
    engine::Node* host = engine::Node::FindInScene("Game Framework");
    if (!host) {
      engine::Log::Warning("AdComponent: no node \"Game Framework\"; the receiver goes on the advert node");
      host = GetNode();
    }
    m_NativeMsgReceiver = host->AddComponent<NativeMsgReceiver>();
    Info(Utility::Text::Format("添加{0}到Game Framework.", className));
  }
  GetAppType();
}

// Generates one forwarding method per request; false means no bridge or a false result from it.
// The cast to void covers the use whose Args expression ignores the parameter.
#define PLATFORM_FORWARD(Name, Target, Args)                          \
  bool AdComponent::Name(const PlatformArgs& args) {                  \
    (void)args;                                                       \
    if (!m_CurrentGamePlatform) return false;                         \
    return m_CurrentGamePlatform->Target(Args);                       \
  }

// Name and Target differ in one entry: ShowInterstitialVideoAd2 calls the bridge's
// ShowInterstitialAd2.
PLATFORM_FORWARD(ShowRewardedVideoAd, ShowRewardedVideoAd, args)
PLATFORM_FORWARD(ShowOpenReward, ShowOpenReward, args)
PLATFORM_FORWARD(BaoXiang, BaoXiang, PlatformArgs())
PLATFORM_FORWARD(ShowInterstitialAd, ShowInterstitialAd, args)
PLATFORM_FORWARD(ShowAutoNative, ShowAutoNative, args)
PLATFORM_FORWARD(ShowInterstitialVideoAd, ShowInterstitialVideoAd, args)
PLATFORM_FORWARD(ShowInterstitialVideoAd2, ShowInterstitialAd2, args)
PLATFORM_FORWARD(ShowBannerAd, ShowBannerAd, args)
PLATFORM_FORWARD(ShowFullScreenAd, ShowFullScreenAd, args)
PLATFORM_FORWARD(MoreWonderful, MoreWonderful, args)
PLATFORM_FORWARD(ContactCustomerService, ContactCustomerService, args)
PLATFORM_FORWARD(PrivacyPolicy, PrivacyPolicy, args)
PLATFORM_FORWARD(CleanPackageData, CleanPackageData, args)

#undef PLATFORM_FORWARD

Language AdComponent::GetAppLanguage() {
  return m_CurrentGamePlatform ? m_CurrentGamePlatform->GetAppLanguage({}) : Language::Unspecified;
}

int32_t AdComponent::GetAppType() { return m_CurrentGamePlatform ? m_CurrentGamePlatform->GetAppType({}) : 0; }

bool AdComponent::AllowOrvaneQuit() { return m_CurrentGamePlatform ? m_CurrentGamePlatform->AllowOrvaneQuit() : false; }

bool AdComponent::Quit() {
  if (!m_CurrentGamePlatform) return false;
  engine::Ref<LocalizationComponent> localization = GameEntry::Localization();
  // Without a localization component the bridge still gets one argument, the number of
  // Unspecified.
  const Language language = localization ? localization->GetLanguage() : Language::Unspecified;
  return m_CurrentGamePlatform->Quit({EnumUtility::EnumConvertToInt(language)});
}

// Both ask the bridge anew on each call. Without a bridge GetAppType gives 0, so both are false.
bool AdComponent::IsSea() { return GetAppType() == -1; }
bool AdComponent::IsOverseas() { return GetAppType() == -1; }

}  // namespace platform
