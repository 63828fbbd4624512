#pragma once
// The real-name and play-time checks, run in the boot scene before the game scene loads.
// At start it shows the splash, reads the verification state stored on the device, and
// either shows the verification form or lets the user in: an adult at once, a minor once
// the play-time service has reported the remaining time. A check asks the ID-card service
// whether name and number match, stores the pair at the play-time service, works out the
// age from the birthday, stores the result and announces it on the event component.
//
// The user's name, number, birthday and address go to the on-screen log only (shown in test
// mode), never to the engine log. Without configured service hosts the checks are off.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/UIText.h"
#include "platform/antiaddiction/AntiaddictionConstant.h"
#include "platform/base/ComponentBase.h"

namespace platform {

class GlobalEventArgs;

struct CalendarDate {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
};

class AntiaddictionComponent : public ComponentBase {
  ENGINE_COMPONENT(AntiaddictionComponent, ComponentBase)

 public:
  bool GetEnable() const { return m_Enable; }
  void SetEnable(bool value) { m_Enable = value; }
  bool GetTestMode() const { return m_TestMode; }
  void SetTestMode(bool value) { m_TestMode = value; }
  bool GetClearDataRuntime() const { return m_ClearDataRuntime; }
  void SetClearDataRuntime(bool value) { m_ClearDataRuntime = value; }

  void CheckVerifiedState();
  // Makes sure the verification canvas and the UI event system exist under this node, and
  // shows or hides the form.
  void StartVerifide(bool showVerifiedPanel);
  // Stops every routine of this component, then starts a check.
  void VerifiedIdentity(const std::string& userName, const std::string& identityNum);
  // Hands over to the game scene (build index 1).
  void LoadScene();
  // Whether the game scene is running or its load has been asked for.
  bool IsGameSceneLoaded() const;
  void ShowLoadingPanel(bool show);
  void CanvasLogEnable(bool enable);
  void AddText(const std::string& value);
  void DeleteKey();
  // Polls the play-time service now and then every 20 seconds of game time.
  void StartUpdateOnlineTime();
  void UpdateOnlineTime();

  // The replies, as the check and the polls read them (tests feed them directly).
  // The ID-card service's reply: the birthday when name and number match and it is a real
  // date not after today; otherwise the failure is logged and announced.
  std::optional<CalendarDate> ReadIdCardReply(const std::string& reply);
  // A match: stores the number and the state the birthday gives, and announces it.
  void StoreVerifiedIdentity(const std::string& identityNum, const CalendarDate& born);
  // One play-time reply: fires the notices it calls for; false (logged "error:") when the
  // reply cannot be read, and then nothing changes.
  bool ReadOnlineTimeReply(const std::string& reply);

  // Whole calendar years from the birthday to `today`.
  static int32_t AgeInYears(const CalendarDate& birthday, const CalendarDate& today);
  // "1990-01-02", "1990/1/2", "19900102"; false when it is no real date.
  static bool ParseBirthday(const std::string& text, CalendarDate& out);

  const std::string& GetIdentityNum() const { return m_IdentityNum; }
  int32_t GetCanPlayTime() const { return canPlayTime; }
  bool GetIsFirstGet() const { return isFirstGet; }
  int32_t GetVerifiededNum() const { return verifiededNum; }
  float GetSplashTime() const { return SplashTime; }
  // The on-screen log's text.
  std::string GetLogText() const;

  void Start() override;

  // The time-out of every request (15 s); tests shorten it.
  static void SetRequestTimeoutSeconds(float seconds);
  static float GetRequestTimeoutSeconds();

 private:
  engine::Routine IeVerifiedIdentity(std::string userName, std::string identityNum);
  engine::Routine IeSaveDataToServer(std::string userName, std::string identityNum);
  engine::Routine IeUpdateOnlineTime(std::string identityNum);
  void HideSplash();
  void UpdateText();
  void Fire(std::unique_ptr<GlobalEventArgs> e);
  void FireFailed();
  // The text with the user's name and number blanked out, for the engine log.
  std::string Redact(std::string text) const;

  std::string m_IdentityNum;
  bool isFirstGet = false;
  int32_t canPlayTime = 0;
  int32_t verifiededNum = 0;
  engine::Ref<engine::ui::Text> text;
  bool m_TestMode = false;
  bool m_ClearDataRuntime = false;
  bool m_Enable = true;
  engine::Ref<engine::Node> Panel_Loading;
  engine::Ref<engine::ui::Text> m_TextLoading;
  std::string m_LoadingString = "加载中";
  int32_t m_LoadingStrIndex = 3;
  float SplashTime = 6.0f;
  engine::Ref<engine::Node> CanvasSplash;

  std::string m_LogText;
  std::string m_CheckingName;
  bool m_GameSceneRequested = false;
};

}  // namespace platform
