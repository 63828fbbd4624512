/*
 * Runs the demo menu: Start sets the title picture, and each button handler shows or hides a
 * panel, changes the test text, loads a scene or quits. The panels and texts are references filled
 * in by the scene builder before the form wakes.
 */
#include "platform/demo/Demo_MenuForm.h"

#include <string>

#include "engine/Log.h"
#include "engine/Reflect.h"
#include "platform/base/GameEntry.h"
#include "platform/demo/DemoScenes.h"
#include "platform/localization/LocalizationComponent.h"

namespace platform {

namespace {

// The test keys are numbered 0 to 3.
constexpr int32_t kTestTextCount = 4;

void SetVisible(const engine::Ref<engine::Node>& node, bool visible) {
  if (engine::Node* n = node.Get()) n->SetActive(visible);
}

}  // namespace

void Demo_MenuForm::Reflect(engine::TypeBuilder<Demo_MenuForm>& t) {
  t.Field("Title", &Demo_MenuForm::Title)
      .Field("m_MenuForm", &Demo_MenuForm::m_MenuForm)
      .Field("m_SettingForm", &Demo_MenuForm::m_SettingForm)
      .Field("m_SelectForm", &Demo_MenuForm::m_SelectForm)
      .Field("m_Text", &Demo_MenuForm::m_Text);
}

void Demo_MenuForm::Start() {
  // Keeps the base form's own start-up work, which overriding would skip.
  UGuiForm::Start();
  if (engine::ui::Image* title = Title.Get()) title->SetSprite(LocalizationComponent::GetUiSprite("Title"));
}

void Demo_MenuForm::OnBtnSettingClick() { SetVisible(m_SettingForm, true); }

void Demo_MenuForm::OnBtnChangeTextClick() {
  // Steps before the lookup, so the first click shows number 1; after 3 comes (3 + 1) % 4 = 0.
  textIndex = (textIndex + 1) % kTestTextCount;
  LocalizationComponent* localization = GameEntry::Localization().Get();
  if (engine::ui::Text* text = m_Text.Get(); text && localization) {
    text->SetText(localization->GetString("Custom.Test" + std::to_string(textIndex)));
  }
}

void Demo_MenuForm::OnBtnStartClick() {
  engine::Log::Info("开始游戏");
  SetVisible(m_SelectForm, true);
  // Hidden, not destroyed, so the selection form can show it again.
  SetVisible(m_MenuForm, false);
}

void Demo_MenuForm::OnBtnQuitClick() { QuitDemo(); }
void Demo_MenuForm::OnBtnEventClick() { LoadDemoScene("Demo_Event"); }
void Demo_MenuForm::OnBtnAdClick() { LoadDemoScene("Demo_Ad"); }
void Demo_MenuForm::OnBtnSettingDemoClick() { LoadDemoScene("Demo_Setting"); }

}  // namespace platform
