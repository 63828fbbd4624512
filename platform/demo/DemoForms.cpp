/*
 * Builds the two demo scenes in code, node by node, and implements the components that run in
 * them. RegisterDemoScenes gives the engine one builder per scene; a click then travels from a
 * button through the closure made by Call to a form's handler, which shows or hides forms or loads
 * another scene by name. The event demo is a round trip: EventTestMain subscribes in Start, fires
 * a pooled record from Update, receives it in EventTestMethod and unsubscribes in OnDestroy.
 */
#include "platform/demo/DemoForms.h"

#include <functional>
#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Reflect.h"
#include "engine/UI.h"
#include "engine/UIButton.h"
#include "platform/ad/AdComponent.h"
#include "platform/base/EventComponent.h"
#include "platform/base/GameEntry.h"
#include "platform/base/ReferencePool.h"
#include "platform/localization/LocalizationComponent.h"

namespace platform {

namespace {

// Build indexes of the demo scenes, apart from the game's 0 and 1.
constexpr int32_t kDemoTestIndex = 10;
// Used at registration only; the handlers below switch scenes by name.
constexpr int32_t kDemoEventIndex = 11;
// Modulus for textIndex, so the keys run from "Custom.Test0" to "Custom.Test3"; a larger count
// needs matching dictionary entries.
constexpr int32_t kTestTextCount = 4;

// Shared by the quit buttons of both forms. The advert component does the quitting; without it a
// warning is logged and the demo keeps running.
void QuitDemo() {
  engine::Log::Info("退出游戏");
  if (AdComponent* ad = GameEntry::Ad().Get()) {
    ad->Quit();
  } else {
    engine::Log::Warning("Demo: the advert component is missing");
  }
}

// A reference that yields null is skipped, so handlers need no check of their own.
void SetVisible(const engine::Ref<engine::Node>& node, bool visible) {
  if (engine::Node* n = node.Get()) n->SetActive(visible);
}

// Anchors at the parent's opposite corners with no size delta make the panel cover its parent,
// whatever the parent's size.
engine::Node* Panel(const std::string& name, engine::Node* parent) {
  engine::Node* node = engine::Node::Create(name, parent);
  auto* rect = node->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  return node;
}

// Puts the raw key into the text; translation is left to the form that holds the label. The text
// is returned so that the caller can recolour it or keep a reference for later changes.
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
  // The image and the button share one node, while the label is a child at offset zero, centred on
  // them.
  node->AddComponent<engine::ui::Image>()->SetColor({0.3f, 0.55f, 0.9f, 1.0f});
  node->AddComponent<engine::ui::Button>()->onClick.AddListener(std::move(onClick));
  Label(key, node, {0.0f, 0.0f})->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

// Turns a form's method into a click handler. It holds a Ref and not a raw pointer, so a click
// that arrives after the form is gone does nothing.
template <class Form>
std::function<void()> Call(Form* form, void (Form::*method)()) {
  return [ref = engine::Ref<Form>(form), method] {
    if (Form* f = ref.Get()) (f->*method)();
  };
}

// Creates the three panels hidden, fills them and shows the menu last. The settings and selection
// panels stay hidden until a menu handler shows them.
bool BuildDemoTest() {
  engine::Node* canvas = engine::Node::Create("Demo_Test");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>();

  // The forms are filled before their components wake, so their labels are translated.
  engine::Node* menu = Panel("MenuForm", canvas);
  // Must come before AddComponent<Demo_MenuForm>, or the form could wake with its references
  // unset.
  menu->SetActive(false);
  engine::Node* setting = Panel("SettingForm", canvas);
  setting->SetActive(false);
  Label("Setting.Language", setting, {0.0f, 100.0f});
  engine::Node* select = Panel("SelectForm", canvas);
  select->SetActive(false);

  engine::Node* title = engine::Node::Create("Title", menu);
  title->AddComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 250.0f});
  // The form is added before the buttons because Call needs a pointer to it.
  auto* menuForm = menu->AddComponent<Demo_MenuForm>();
  menuForm->Title = title->AddComponent<engine::ui::Image>();
  menuForm->m_MenuForm = menu;
  menuForm->m_SettingForm = setting;
  menuForm->m_SelectForm = select;
  // This is the text that OnBtnChangeTextClick rewrites; it starts with the key that has no
  // number.
  menuForm->m_Text = Label("Custom.Test", menu, {0.0f, 160.0f});
  Button("BtnStart", "Menu.Start", menu, {-160.0f, 60.0f}, Call(menuForm, &Demo_MenuForm::OnBtnStartClick));
  Button("BtnSetting", "Menu.Setting", menu, {160.0f, 60.0f}, Call(menuForm, &Demo_MenuForm::OnBtnSettingClick));
  Button("BtnChangeText", "Custom.Test", menu, {-160.0f, -30.0f}, Call(menuForm, &Demo_MenuForm::OnBtnChangeTextClick));
  Button("BtnQuit", "Menu.Quit", menu, {160.0f, -30.0f}, Call(menuForm, &Demo_MenuForm::OnBtnQuitClick));
  // Buttons are 280 wide and stand 320 apart in this row, which leaves gaps of 40: the first spans
  // -460 to -180, the next -140 to 140.
  Button("BtnEvent", "Demo_Event", menu, {-320.0f, -150.0f}, Call(menuForm, &Demo_MenuForm::OnBtnEventClick));
  Button("BtnAd", "Demo_Ad", menu, {0.0f, -150.0f}, Call(menuForm, &Demo_MenuForm::OnBtnAdClick));
  Button("BtnSettingDemo", "Demo_Setting", menu, {320.0f, -150.0f}, Call(menuForm, &Demo_MenuForm::OnBtnSettingDemoClick));

  auto* selectForm = select->AddComponent<Demo_SelectForm>();
  selectForm->m_MenuForm = menu;
  // The form refers to its own node so that OnBtnBackClick can hide it.
  selectForm->m_SelectForm = select;
  Button("BtnBack", "Menu.Back", select, {0.0f, 60.0f}, Call(selectForm, &Demo_SelectForm::OnBtnBackClick));
  Button("BtnQuit", "Menu.Quit", select, {0.0f, -30.0f}, Call(selectForm, &Demo_SelectForm::OnBtnQuitClick));
  Button("BtnEvent", "Demo_Event", select, {-320.0f, -150.0f}, Call(selectForm, &Demo_SelectForm::OnBtnEventClick));
  Button("BtnAd", "Demo_Ad", select, {0.0f, -150.0f}, Call(selectForm, &Demo_SelectForm::OnBtnAdClick));
  Button("BtnSettingDemo", "Demo_Setting", select, {320.0f, -150.0f},
         Call(selectForm, &Demo_SelectForm::OnBtnSettingDemoClick));
  // Last on purpose: by now the form's fields, labels and buttons are in place, so Start finds its
  // title image.
  menu->SetActive(true);
  return true;
}

// The canvas is active from the start, unlike the menu panel, since neither component has fields
// to fill in before it wakes.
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

// Registers the component types ahead of the scenes whose builders add them.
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
  // Without an engine the request is logged and dropped, so a click handler can call this at any
  // time.
  if (!eng) {
    engine::Log::Warning("Demo: no engine to load '%s'", sceneName.c_str());
    return;
  }
  eng->LoadScene(sceneName);
}

// ---- the menu form ----

void Demo_MenuForm::Reflect(engine::TypeBuilder<Demo_MenuForm>& t) {
  // Exposes the references by name to reflection; textIndex is left out and takes its start value
  // from its initialiser.
  t.Field("Title", &Demo_MenuForm::Title)
      .Field("m_MenuForm", &Demo_MenuForm::m_MenuForm)
      .Field("m_SettingForm", &Demo_MenuForm::m_SettingForm)
      .Field("m_SelectForm", &Demo_MenuForm::m_SelectForm)
      .Field("m_Text", &Demo_MenuForm::m_Text);
}

void Demo_MenuForm::Start() {
  // The base class has its own Start work, which this override would otherwise replace. The title
  // sprite is then looked up once, not on each language change.
  UGuiForm::Start();
  if (engine::ui::Image* title = Title.Get()) title->SetSprite(LocalizationComponent::GetUiSprite("Title"));
}

// Leaves the menu active, unlike OnBtnStartClick, which swaps one form for the other.
void Demo_MenuForm::OnBtnSettingClick() { SetVisible(m_SettingForm, true); }

void Demo_MenuForm::OnBtnChangeTextClick() {
  // The index moves on even when the text or the localization component is missing. From 3 it
  // wraps: (3 + 1) % 4 = 0, giving "Custom.Test0".
  textIndex = (textIndex + 1) % kTestTextCount;
  LocalizationComponent* localization = GameEntry::Localization().Get();
  if (engine::ui::Text* text = m_Text.Get(); text && localization) {
    text->SetText(localization->GetString("Custom.Test" + std::to_string(textIndex)));
  }
}

void Demo_MenuForm::OnBtnStartClick() {
  engine::Log::Info("开始游戏");
  // The selection form is shown before the menu that holds the clicked button is hidden.
  SetVisible(m_SelectForm, true);
  SetVisible(m_MenuForm, false);
}

void Demo_MenuForm::OnBtnQuitClick() { QuitDemo(); }
void Demo_MenuForm::OnBtnEventClick() { LoadDemoScene("Demo_Event"); }
void Demo_MenuForm::OnBtnAdClick() { LoadDemoScene("Demo_Ad"); }
void Demo_MenuForm::OnBtnSettingDemoClick() { LoadDemoScene("Demo_Setting"); }

// ---- the selection form ----

void Demo_SelectForm::Reflect(engine::TypeBuilder<Demo_SelectForm>& t) {
  t.Field("m_MenuForm", &Demo_SelectForm::m_MenuForm).Field("m_SelectForm", &Demo_SelectForm::m_SelectForm);
}

void Demo_SelectForm::OnBtnQuitClick() { QuitDemo(); }
void Demo_SelectForm::OnBtnEventClick() { LoadDemoScene("Demo_Event"); }
void Demo_SelectForm::OnBtnAdClick() { LoadDemoScene("Demo_Ad"); }
void Demo_SelectForm::OnBtnSettingDemoClick() { LoadDemoScene("Demo_Setting"); }

// The reverse of OnBtnStartClick. The menu was hidden and not destroyed, so its textIndex carries
// on from where it was.
void Demo_SelectForm::OnBtnBackClick() {
  SetVisible(m_SelectForm, false);
  SetVisible(m_MenuForm, true);
}

// Loading the scene builds a new menu form, so the text cycle starts over at 0.
void Demo_BackToMenu::OnBackToMenu() { LoadDemoScene("Demo_Test"); }

// ---- the event demo ----

void EventTestMain::Start() {
  if (EventComponent* events = GameEntry::Event().Get()) {
    // The handler is identified by this object and method; OnDestroy builds the same pair to find
    // the subscription again.
    events->Subscribe(EventArgsTest::EventId, EventComponent::Handler::Of(this, &EventTestMain::EventTestMethod));
  }
}

void EventTestMain::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
  EventComponent* events = GameEntry::Event().Get();
  // Checked before a record is taken from the pool, so none is acquired without a receiver.
  if (!events) return;
  std::unique_ptr<EventArgsTest> e = ReferencePool::Acquire<EventArgsTest>();
  // The pooled object may have been used before and was cleared on its return, so the name has to
  // be filled in for each event.
  e->Fill("EventTest");
  // Ownership passes to the event component; e is empty after this line.
  events->Fire(this, std::move(e));
}

void EventTestMain::OnDestroy() {
  EventComponent* events = GameEntry::Event().Get();
  const EventComponent::Handler handler = EventComponent::Handler::Of(this, &EventTestMain::EventTestMethod);
  // Start may have found no event component and so never subscribed; Check keeps Unsubscribe from
  // being called for a handler that is not there.
  if (events && events->Check(EventArgsTest::EventId, handler)) events->Unsubscribe(EventArgsTest::EventId, handler);
}

void EventTestMain::EventTestMethod(engine::Object* sender, GlobalEventArgs& e) {
  // A pointer cast gives null instead of throwing when the event is of another class, and the else
  // branch logs that case.
  if (auto* args = dynamic_cast<EventArgsTest*>(&e)) {
    engine::Log::Info("%s", args->m_Name.c_str());
  } else {
    engine::Log::Info("Args is null");
  }
}

}  // namespace platform
