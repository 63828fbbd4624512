#pragma once
// The service layer's demonstration scenes, which the game never loads: the menu scene
// "Demo_Test" with its menu and selection forms, and the event demo "Demo_Event", where each
// press of the space bar fires an event through the event component and its handler logs the
// event's name one frame later. Scenes are switched by name; a scene that is not registered
// ("Demo_Ad", "Demo_Setting") is logged and nothing changes.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "platform/base/GlobalEventArgs.h"
#include "platform/localization/UGuiForm.h"

namespace engine {
class Engine;
}

namespace platform {

// Registers "Demo_Test" and "Demo_Event" on the engine (outside the game's build indexes).
void RegisterDemoScenes(engine::Engine& engine);
// Loads a scene by name; an unknown name is logged.
void LoadDemoScene(const std::string& sceneName);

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

class Demo_BackToMenu : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(Demo_BackToMenu, engine::Behaviour)

 public:
  void OnBackToMenu();
};

class EventArgsTest : public GlobalEventArgs {
 public:
  static inline const int32_t EventId = EventIdFor<EventArgsTest>();
  int32_t Id() const override { return EventId; }
  void Fill(const std::string& name) { m_Name = name; }
  void Clear() override { m_Name.clear(); }

  std::string m_Name;
};

class EventTestMain : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(EventTestMain, engine::Behaviour)

 public:
  void Start() override;
  // A press of the space bar fires an EventArgsTest named "EventTest".
  void Update() override;
  // Leaving the scene ends the subscription.
  void OnDestroy() override;
  void EventTestMethod(engine::Object* sender, GlobalEventArgs& e);
};

}  // namespace platform
