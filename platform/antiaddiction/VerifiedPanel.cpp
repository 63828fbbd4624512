/*
 * Takes a name and number from the form, or from the build settings in test mode, and hands them
 * to the anti-addiction component. The outcome comes back later as an event record, whose handler
 * hides the form, shows an error or opens a notice. The confirm button is locked while a check
 * runs, and the handlers unlock it. Start has to run before a check, since it binds the buttons
 * and subscribes the handlers.
 */
#include "platform/antiaddiction/VerifiedPanel.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "platform/antiaddiction/AntiaddictionComponent.h"
#include "platform/antiaddiction/VerifiedEvents.h"
#include "platform/base/BuildSettings.h"
#include "platform/base/EventComponent.h"
#include "platform/base/GameEntry.h"
#include "platform/utility/Utility.h"

namespace platform {

namespace {

// Counted in characters, not bytes. It is only a lower bound: 17 characters are refused here, 18
// or more go on to the check.
constexpr int32_t kMinIdentityLength = 18;
constexpr float kQuitDelaySeconds = 5.0f;

void Info(const std::string& line) { engine::Log::Write(engine::LogLevel::Info, line); }

using Handler = EventHandler<GlobalEventArgs>;

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continue a character.
// "中1" is four bytes and gives 2, so full-width input cannot reach the minimum length by its byte
// count alone.
int32_t Utf8Length(const std::string& s) {
  int32_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

void VerifiedPanel::Reflect(engine::TypeBuilder<VerifiedPanel>& t) {
  t.Field("IptFieldUserName", &VerifiedPanel::IptFieldUserName);
  t.Field("IptFieldIdentityNum", &VerifiedPanel::IptFieldIdentityNum);
  t.Field("BtnConfirm", &VerifiedPanel::BtnConfirm);
  t.Field("TextError", &VerifiedPanel::TextError);
  t.Field("Text_Verified", &VerifiedPanel::Text_Verified);
  t.Field("Panel_Verified", &VerifiedPanel::Panel_Verified);
  t.Field("Panel_Curfew", &VerifiedPanel::Panel_Curfew);
  t.Field("TextCurfew", &VerifiedPanel::TextCurfew);
  t.Field("Panel_Tips", &VerifiedPanel::Panel_Tips);
  t.Field("TextTipsLeftTime", &VerifiedPanel::TextTipsLeftTime);
  t.Field("TextTipsContent", &VerifiedPanel::TextTipsContent);
  t.Field("BtnCurfewQuit", &VerifiedPanel::BtnCurfewQuit);
  t.Field("BtnTipsClose", &VerifiedPanel::BtnTipsClose);
}

// References may be unset, so each is tested and a missing widget just loses its function. The
// error text starts hidden and appears with the first failure.
void VerifiedPanel::Start() {
  if (TextError) TextError->GetNode()->SetActive(false);
  if (BtnConfirm) BtnConfirm->onClick.AddListener([this] { OnBtnConfirmClick(); });
  if (BtnCurfewQuit) BtnCurfewQuit->onClick.AddListener([this] { OnBtnQuitClick(); });
  if (BtnTipsClose) BtnTipsClose->onClick.AddListener([this] { OnBtnTipsCloseClick(); });
  RegisterGameEvent();
  if (Text_Verified) {
    // No-break spaces indent the paragraph, and the text keeps them together with the word that
    // follows.
    const std::string nbsp = "\u00A0";
    Text_Verified->SetText("尊敬的游戏用户：\r\n" + nbsp + nbsp + nbsp + nbsp + nbsp + nbsp +
                           "您好，根据《国家新闻出版署关于防止未成年人沉迷网络游戏的通知》要求，游戏用户需要登记如下个人信息：");
  }
}

void VerifiedPanel::OnDestroy() { UnRegisterGameEvent(); }

// The flag keeps a second call from subscribing the handlers twice. Without an event component it
// stays false, so a later call can still register.
void VerifiedPanel::RegisterGameEvent() {
  EventComponent* events = GameEntry::Event().Get();
  if (!events || m_Registered) return;
  events->Subscribe(VerifiedFailedEventArgs::EventId, Handler::Of(this, &VerifiedPanel::OnEventVerifiedFailed));
  events->Subscribe(VerifiedUnderageEventArgs::EventId, Handler::Of(this, &VerifiedPanel::OnEventVerifiedUnderage));
  events->Subscribe(VerifiedAdultEventArgs::EventId, Handler::Of(this, &VerifiedPanel::OnEventVerifiedAdult));
  events->Subscribe(VerifiedQuitGameArgs::EventId, Handler::Of(this, &VerifiedPanel::OnEventVerifiedQuitGame));
  events->Subscribe(VerifiedTipsArgs::EventId, Handler::Of(this, &VerifiedPanel::OnEventVerifiedTips));
  m_Registered = true;
}

// The list must mirror the one in RegisterGameEvent. Handlers are bound to this object, so one
// left subscribed would be called on a destroyed panel.
void VerifiedPanel::UnRegisterGameEvent() {
  EventComponent* events = GameEntry::Event().Get();
  if (!events || !m_Registered) return;
  events->Unsubscribe(VerifiedFailedEventArgs::EventId, Handler::Of(this, &VerifiedPanel::OnEventVerifiedFailed));
  events->Unsubscribe(VerifiedUnderageEventArgs::EventId, Handler::Of(this, &VerifiedPanel::OnEventVerifiedUnderage));
  events->Unsubscribe(VerifiedAdultEventArgs::EventId, Handler::Of(this, &VerifiedPanel::OnEventVerifiedAdult));
  events->Unsubscribe(VerifiedQuitGameArgs::EventId, Handler::Of(this, &VerifiedPanel::OnEventVerifiedQuitGame));
  events->Unsubscribe(VerifiedTipsArgs::EventId, Handler::Of(this, &VerifiedPanel::OnEventVerifiedTips));
  m_Registered = false;
}

void VerifiedPanel::OnBtnConfirmClick() {
  AntiaddictionComponent* anti = GameEntry::Antiaddiction().Get();
  if (!anti) {
    engine::Log::Error("VerifiedPanel: the anti-addiction component is missing");
    ShowErrorText(std::string());
    return;
  }
  anti->AddText("开始认证");
  // Locked before the input is read, so a second click cannot start another check. The early
  // return below unlocks it through ShowErrorText; after a started check it stays locked until an
  // event handler runs.
  ConfirmInteractable(false);
  std::string userName;
  std::string identityNum;
  if (anti->GetTestMode()) {
    userName = PlatformBuildSettings::Current().testUserName;
    identityNum = PlatformBuildSettings::Current().testIdentityNum;
  } else {
    userName = IptFieldUserName ? IptFieldUserName->GetText() : std::string();
    identityNum = IptFieldIdentityNum ? IptFieldIdentityNum->GetText() : std::string();
  }
  // Only presence and length are tested here; whether name and number belong together is for the
  // ID-card service to answer. The empty string passed on selects the default error text.
  if (userName.empty() || identityNum.empty() || Utf8Length(identityNum) < kMinIdentityLength) {
    ShowErrorText(std::string());
    return;
  }
  anti->VerifiedIdentity(userName, identityNum);
}

void VerifiedPanel::ConfirmInteractable(bool interactable) {
  if (BtnConfirm) BtnConfirm->SetInteractable(interactable);
}

void VerifiedPanel::ShowErrorText(const std::string& tips) {
  if (TextError) {
    TextError->GetNode()->SetActive(true);
    TextError->SetText(tips.empty() ? "请输入正确的身份信息" : tips);
  }
  ConfirmInteractable(true);
}

void VerifiedPanel::OnBtnQuitClick() { QuitGame(); }

void VerifiedPanel::QuitGame() { engine::Application::Quit(); }

// A minor whose state was already stored enters the game scene from here, once the notice has been
// read. Without the component the notice is only hidden.
void VerifiedPanel::OnBtnTipsCloseClick() {
  if (Panel_Tips) Panel_Tips->SetActive(false);
  AntiaddictionComponent* anti = GameEntry::Antiaddiction().Get();
  if (!anti) return;
  // A minor verified in this run is already in the game scene.
  if (!anti->IsGameSceneLoaded()) anti->LoadScene();
}

void VerifiedPanel::OnEventVerifiedFailed(engine::Object*, GlobalEventArgs& e) {
  // Unlocked before the record's type is tested, so even an unexpected record cannot leave the
  // form stuck. The other handlers keep the same order.
  ConfirmInteractable(true);
  // Casting the pointer gives null for a wrong type, where casting the reference would throw.
  if (!dynamic_cast<VerifiedFailedEventArgs*>(&e)) {
    Info("VerifiedPanel: unexpected record for the failure handler");
    return;
  }
  Info("实名认证失败");
  ShowErrorText(std::string());
}

// A minor verified just now goes straight to the game scene; the remaining-time notice arrives as
// a record of its own.
void VerifiedPanel::OnEventVerifiedUnderage(engine::Object*, GlobalEventArgs& e) {
  ConfirmInteractable(true);
  if (Panel_Verified) Panel_Verified->SetActive(false);
  if (!dynamic_cast<VerifiedUnderageEventArgs*>(&e)) {
    Info("VerifiedPanel: unexpected record for the underage handler");
    return;
  }
  if (AntiaddictionComponent* anti = GameEntry::Antiaddiction().Get()) anti->LoadScene();
  Info("未成年");
}

// Same steps as for a minor, differing only in the record type expected and the line logged.
void VerifiedPanel::OnEventVerifiedAdult(engine::Object*, GlobalEventArgs& e) {
  ConfirmInteractable(true);
  if (Panel_Verified) Panel_Verified->SetActive(false);
  if (!dynamic_cast<VerifiedAdultEventArgs*>(&e)) {
    Info("VerifiedPanel: unexpected record for the adult handler");
    return;
  }
  if (AntiaddictionComponent* anti = GameEntry::Antiaddiction().Get()) anti->LoadScene();
  Info("成年");
}

// Both cases open the same panel, but only time-up schedules the quit. In a curfew the panel stays
// until the player presses its quit button.
void VerifiedPanel::OnEventVerifiedQuitGame(engine::Object*, GlobalEventArgs& e) {
  ConfirmInteractable(true);
  auto* quit = dynamic_cast<VerifiedQuitGameArgs*>(&e);
  if (!quit) {
    Info("VerifiedPanel: unexpected record for the quit handler");
    return;
  }
  if (Panel_Curfew) Panel_Curfew->SetActive(true);
  if (quit->IsOnlineTimeup) {
    if (TextCurfew) {
      // The 5 in this text is separate from kQuitDelaySeconds; change both together, or the
      // announced delay will be wrong.
      TextCurfew->SetText(
          Utility::Text::Format("由于您的账号已被纳入防沉迷系统，当天在线时间已满。({0}秒后自动退出)", 5));
    }
    engine::Scheduler::Invoke(this, kQuitDelaySeconds, [this] { QuitGame(); });
  } else if (TextCurfew) {
    TextCurfew->SetText("由于您的账号已被纳入防沉迷系统，每日22：00至次日8：00，无法为您提供游戏服务。");
  }
  Info("退出 游戏");
}

// The record's holiday flag picks the sentence with the daily limit, while the minutes left come
// from the record unchanged. Fill(45, false) shows the 90-minute sentence and "剩余时间：45分钟". The
// panel is activated last, when its texts are already filled in.
void VerifiedPanel::OnEventVerifiedTips(engine::Object*, GlobalEventArgs& e) {
  ConfirmInteractable(true);
  auto* tips = dynamic_cast<VerifiedTipsArgs*>(&e);
  if (!tips) {
    Info("VerifiedPanel: unexpected record for the tips handler");
    return;
  }
  if (TextTipsContent) {
    TextTipsContent->SetText(tips->GetIsHoliday()
                                 ? "您是未成年人，按照有关规定，您法定节假日只能在线180分钟游戏。"
                                 : "您是未成年人，按照有关规定，您非法定节假日（含周六日）只能在线90分钟游戏。");
  }
  if (TextTipsLeftTime) TextTipsLeftTime->SetText(Utility::Text::Format("剩余时间：{0}分钟", tips->GetLeftTime()));
  if (Panel_Tips) Panel_Tips->SetActive(true);
}

}  // namespace platform
