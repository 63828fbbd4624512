#pragma once
// The selection form of the demo scene "Demo_Test": back to the menu, quit, and the buttons
// to the other demo scenes.
#include "engine/Component.h"
#include "engine/Node.h"
#include "platform/localization/UGuiForm.h"

namespace platform {

class Demo_SelectForm : public UGuiForm {
  ENGINE_COMPONENT(Demo_SelectForm, UGuiForm)

 public:
  void OnBtnQuitClick();
  void OnBtnEventClick();
  void OnBtnAdClick();
  void OnBtnSettingDemoClick();
  void OnBtnBackClick();

  engine::Ref<engine::Node> m_MenuForm;
  engine::Ref<engine::Node> m_SelectForm;
};

}  // namespace platform
