#pragma once
// The menu form of the demo scene "Demo_Test": the title picture of the current language, a
// label cycling through four test texts, the settings and selection forms, and the buttons
// to the other demo scenes.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "platform/localization/UGuiForm.h"

namespace platform {

class Demo_MenuForm : public UGuiForm {
  ENGINE_COMPONENT(Demo_MenuForm, UGuiForm)

 public:
  // The title picture of the current language.
  void Start() override;

  void OnBtnSettingClick();
  // The next of the four test texts: "Custom.Test1", 2, 3, 0, 1, ...
  void OnBtnChangeTextClick();
  void OnBtnStartClick();
  void OnBtnQuitClick();
  void OnBtnEventClick();
  void OnBtnAdClick();
  void OnBtnSettingDemoClick();

  engine::Ref<engine::ui::Image> Title;
  engine::Ref<engine::Node> m_MenuForm;
  engine::Ref<engine::Node> m_SettingForm;
  engine::Ref<engine::Node> m_SelectForm;
  engine::Ref<engine::ui::Text> m_Text;
  int32_t textIndex = 0;
};

}  // namespace platform
