#pragma once
// The verification canvas: the form for name and identity-card number, its error text, and
// the notices shown over whatever is on screen (remaining play time, curfew and time-up).
// It learns the checks' results only through the event component.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/UIWidgets.h"

namespace platform {

class GlobalEventArgs;

class VerifiedPanel : public engine::Behaviour {
  ENGINE_COMPONENT(VerifiedPanel, engine::Behaviour)

 public:
  void OnBtnConfirmClick();
  void ConfirmInteractable(bool interactable);
  // Shows the error text (a default one for an empty text) and enables the confirm button.
  void ShowErrorText(const std::string& tips);
  void OnBtnQuitClick();
  void QuitGame();
  // Hides the remaining-time notice and hands over to the game scene unless it is there.
  void OnBtnTipsCloseClick();

  void OnEventVerifiedFailed(engine::Object* sender, GlobalEventArgs& e);
  void OnEventVerifiedUnderage(engine::Object* sender, GlobalEventArgs& e);
  void OnEventVerifiedAdult(engine::Object* sender, GlobalEventArgs& e);
  void OnEventVerifiedQuitGame(engine::Object* sender, GlobalEventArgs& e);
  void OnEventVerifiedTips(engine::Object* sender, GlobalEventArgs& e);
  void RegisterGameEvent();
  void UnRegisterGameEvent();

  void Start() override;
  void OnDestroy() override;

  engine::Ref<engine::ui::InputField> IptFieldUserName;
  engine::Ref<engine::ui::InputField> IptFieldIdentityNum;
  engine::Ref<engine::ui::Button> BtnConfirm;
  engine::Ref<engine::ui::Text> TextError;
  engine::Ref<engine::ui::Text> Text_Verified;
  engine::Ref<engine::Node> Panel_Verified;
  engine::Ref<engine::Node> Panel_Curfew;
  engine::Ref<engine::ui::Text> TextCurfew;
  engine::Ref<engine::Node> Panel_Tips;
  engine::Ref<engine::ui::Text> TextTipsLeftTime;
  engine::Ref<engine::ui::Text> TextTipsContent;
  // The notices' buttons, bound when the panel starts.
  engine::Ref<engine::ui::Button> BtnCurfewQuit;
  engine::Ref<engine::ui::Button> BtnTipsClose;

 private:
  bool m_Registered = false;
};

}  // namespace platform
