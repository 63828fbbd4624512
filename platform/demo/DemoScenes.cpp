/*
 * Builds the demo scenes in code and provides the scene switch and quit action that the demo
 * components call. RegisterDemoScenes makes the component types known and hands the engine a
 * builder for each scene. A builder creates a canvas, adds components and buttons, and binds each
 * click to a component method through Call. From then on control lies with those components, which
 * come back here through LoadDemoScene and QuitDemo.
 */
#include "platform/demo/DemoScenes.h"

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Reflect.h"
#include "engine/UI.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "platform/ad/AdComponent.h"
#include "platform/base/GameEntry.h"
#include "platform/demo/Demo_BackToMenu.h"
#include "platform/demo/Demo_MenuForm.h"
#include "platform/demo/Demo_SelectForm.h"
#include "platform/demo/EventTestMain.h"

namespace platform {

namespace {

// Build indexes of the demo scenes, apart from the game's 0 and 1.
constexpr int32_t kDemoTestIndex = 10;
// Must differ from the other registered indexes; scene switches go by name and do not use it.
constexpr int32_t kDemoEventIndex = 11;

// Stretches over the whole parent: the anchors span it from corner to corner and the size delta
// adds nothing.
engine::Node* Panel(const std::string& name, engine::Node* parent) {
  engine::Node* node = engine::Node::Create(name, parent);
  auto* rect = node->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  return node;
}

// The text starts out as the dictionary key itself, for a form to translate when it wakes. Button
// uses the result to set a colour, and BuildDemoTest keeps one as the menu's changing text.
engine::ui::Text* Label(const std::string& key, engine::Node* parent, engine::Vector2 at) {
  engine::Node* node = engine::Node::Create("Text", parent);
  auto* rect = node->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({360.0f, 60.0f});
  rect->SetAnchoredPosition(at);
  auto* text = node->AddComponent<engine::ui::Text>();
  text->SetText(key);
  text->SetFontSize(30);
  text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  return text;
}

// A button whose label is a dictionary key; `onClick` runs on a click.
void Button(const std::string& name, const std::string& key, engine::Node* parent, engine::Vector2 at,
            std::function<void()> onClick) {
  engine::Node* node = engine::Node::Create(name, parent);
  auto* rect = node->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({280.0f, 72.0f});
  rect->SetAnchoredPosition(at);
  node->AddComponent<engine::ui::Image>()->SetColor({0.3f, 0.55f, 0.9f, 1.0f});
  // The handler is moved into the button's listener list, which keeps it from here on.
  node->AddComponent<engine::ui::Button>()->onClick.AddListener(std::move(onClick));
  Label(key, node, {0.0f, 0.0f})->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

// Form is deduced from both arguments, so the method must belong to the class of the pointer
// passed. The closure looks the form up at each click and does nothing if it no longer exists.
template <class Form>
std::function<void()> Call(Form* form, void (Form::*method)()) {
  return [ref = engine::Ref<Form>(form), method] {
    if (Form* f = ref.Get()) (f->*method)();
  };
}

// Order matters: panels are created and switched off, then get their components, references and
// buttons, and the menu alone is switched on at the end.
bool BuildDemoTest() {
  engine::Node* canvas = engine::Node::Create("Demo_Test");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();

  // The forms are filled before their components wake, so their labels are translated.
  engine::Node* menu = Panel("MenuForm", canvas);
  // An inactive panel keeps the form added below from waking while it is still being filled.
  menu->SetActive(false);
  engine::Node* setting = Panel("SettingForm", canvas);
  setting->SetActive(false);
  Label("Setting.Language", setting, {0.0f, 100.0f});
  engine::Node* select = Panel("SelectForm", canvas);
  select->SetActive(false);

  engine::Node* title = engine::Node::Create("Title", menu);
  title->AddComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 250.0f});
  // Comes ahead of the Button calls, whose click handlers are bound to this object.
  auto* menuForm = menu->AddComponent<Demo_MenuForm>();
  menuForm->Title = title->AddComponent<engine::ui::Image>();
  menuForm->m_MenuForm = menu;
  menuForm->m_SettingForm = setting;
  menuForm->m_SelectForm = select;
  // Kept in m_Text because the form's change-text handler needs this label again.
  menuForm->m_Text = Label("Custom.Test", menu, {0.0f, 160.0f});
  // Two rows of two buttons, centred 160 left and right of the middle: at a width of 280 they
  // reach from -300 to -20 and from 20 to 300.
  Button("BtnStart", "Menu.Start", menu, {-160.0f, 60.0f}, Call(menuForm, &Demo_MenuForm::OnBtnStartClick));
  Button("BtnSetting", "Menu.Setting", menu, {160.0f, 60.0f}, Call(menuForm, &Demo_MenuForm::OnBtnSettingClick));
  Button("BtnChangeText", "Custom.Test", menu, {-160.0f, -30.0f}, Call(menuForm, &Demo_MenuForm::OnBtnChangeTextClick));
  Button("BtnQuit", "Menu.Quit", menu, {160.0f, -30.0f}, Call(menuForm, &Demo_MenuForm::OnBtnQuitClick));
  Button("BtnEvent", "Demo_Event", menu, {-320.0f, -150.0f}, Call(menuForm, &Demo_MenuForm::OnBtnEventClick));
  Button("BtnAd", "Demo_Ad", menu, {0.0f, -150.0f}, Call(menuForm, &Demo_MenuForm::OnBtnAdClick));
  Button("BtnSettingDemo", "Demo_Setting", menu, {320.0f, -150.0f}, Call(menuForm, &Demo_MenuForm::OnBtnSettingDemoClick));

  // Added while its panel is inactive, so it wakes when the menu's start button first shows that
  // panel.
  auto* selectForm = select->AddComponent<Demo_SelectForm>();
  selectForm->m_MenuForm = menu;
  selectForm->m_SelectForm = select;
  Button("BtnBack", "Menu.Back", select, {0.0f, 60.0f}, Call(selectForm, &Demo_SelectForm::OnBtnBackClick));
  Button("BtnQuit", "Menu.Quit", select, {0.0f, -30.0f}, Call(selectForm, &Demo_SelectForm::OnBtnQuitClick));
  Button("BtnEvent", "Demo_Event", select, {-320.0f, -150.0f}, Call(selectForm, &Demo_SelectForm::OnBtnEventClick));
  Button("BtnAd", "Demo_Ad", select, {0.0f, -150.0f}, Call(selectForm, &Demo_SelectForm::OnBtnAdClick));
  Button("BtnSettingDemo", "Demo_Setting", select, {320.0f, -150.0f},
         Call(selectForm, &Demo_SelectForm::OnBtnSettingDemoClick));
  // Moving this up would wake the menu form before its title, text and panels are assigned.
  menu->SetActive(true);
  return true;
}

// Needs no hidden phase, because its components have no references to receive. The back component
// is created before the button that calls it.
bool BuildDemoEvent() {
  engine::Node* canvas = engine::Node::Create("Demo_Event");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<EventTestMain>();
  auto* back = canvas->AddComponent<Demo_BackToMenu>();
  Button("BtnBack", "Menu.Back", canvas, {0.0f, -250.0f}, Call(back, &Demo_BackToMenu::OnBackToMenu));
  return true;
}

}  // namespace

// The types go in first, since the builders add components of these types.
void RegisterDemoScenes(engine::Engine& engine) {
  engine::TypeRegistry::Register<Demo_MenuForm>();
  engine::TypeRegistry::Register<Demo_SelectForm>();
  engine::TypeRegistry::Register<Demo_BackToMenu>();
  engine::TypeRegistry::Register<EventTestMain>();
  engine.RegisterScene(kDemoTestIndex, "Demo_Test", BuildDemoTest);
  engine.RegisterScene(kDemoEventIndex, "Demo_Event", BuildDemoEvent);
}

void LoadDemoScene(const std::string& sceneName) {
  engine::Engine* eng = engine::Engine::TryGet();
  // TryGet gives null when there is no engine; the call then ends with a warning and no scene
  // change.
  if (!eng) {
    engine::Log::Warning("Demo: no engine to load '%s'", sceneName.c_str());
    return;
  }
  eng->LoadScene(sceneName);
}

// Called by the forms' quit buttons. When the advert component is absent nothing quits, and the
// warning is the one sign of it.
void QuitDemo() {
  engine::Log::Info("退出游戏");
  if (AdComponent* ad = GameEntry::Ad().Get()) {
    ad->Quit();
  } else {
    engine::Log::Warning("Demo: the advert component is missing");
  }
}

}  // namespace platform
