/*
 * Keeps the static table of service components and drives them from the life cycle of the hub
 * node. Awake() records the node and looks up the standard components, registering those it finds;
 * Update() and OnDestroy() then walk the table in that order. The state is shared by all GameEntry
 * instances, and the one that woke last takes it over. Entries are engine::Ref values that can
 * turn null, so each use tests them first.
 */
#include "platform/base/GameEntry.h"

#include "engine/Time.h"
#include "platform/ad/AdComponent.h"
#include "platform/antiaddiction/AntiaddictionComponent.h"
#include "platform/base/BaseComponent.h"
#include "platform/base/EventComponent.h"
#include "platform/localization/LocalizationComponent.h"
#include "platform/setting/SettingComponent.h"
#include "platform/utility/GameFrameworkException.h"
#include "platform/utility/Utility.h"

namespace platform {

namespace {

// The table is a vector searched by name because its order matters: it decides who is ticked and
// shut down first. An entry whose component was destroyed stays as an empty place until it is
// refilled or the table is cleared.
struct Hub {
  // Registered components by short class name, in registration order.
  std::vector<std::pair<std::string, engine::Ref<ComponentBase>>> m_Components;
  engine::Ref<engine::Node> componentCenterGo;
  engine::Ref<BaseComponent> base;
  engine::Ref<AntiaddictionComponent> antiaddiction;
  engine::Ref<EventComponent> event;
  engine::Ref<AdComponent> ad;
  engine::Ref<SettingComponent> setting;
  engine::Ref<LocalizationComponent> localization;
};

Hub& GetHub() {
  static Hub hub;
  return hub;
}

}  // namespace

// The name alone is the key, so a second component of the same class, or of another class with the
// same short name, is ignored while the first one lives. A refilled place keeps its old position
// in the order.
void GameEntry::RegisterComponent(ComponentBase* component) {
  if (!component) return;
  const std::string& name = component->GetType().name;
  for (auto& [key, registered] : GetHub().m_Components) {
    if (key != name) continue;
    // A destroyed component's place may be taken again; a live one keeps it.
    if (!registered) registered = component;
    return;
  }
  GetHub().m_Components.emplace_back(name, component);
}

engine::Ref<ComponentBase> GameEntry::GetGfComponent(const engine::TypeInfo& type) {
  return FindRegistered(type.name);
}

// Null means either that the name is unknown or that its component was destroyed. In both cases
// GetGfComponent<T>() goes on to search the hub node.
ComponentBase* GameEntry::FindRegistered(const std::string& name) {
  for (const auto& [key, registered] : GetHub().m_Components) {
    if (key == name) return registered.Get();
  }
  return nullptr;
}

void GameEntry::LogMissingComponent(const std::string& name) {
  engine::Log::Write(engine::LogLevel::Error, Utility::Text::Format("Component {0} is null.", name));
}

engine::Ref<BaseComponent> GameEntry::Base() { return GetHub().base; }
void GameEntry::SetBase(engine::Ref<BaseComponent> value) { GetHub().base = std::move(value); }
engine::Ref<AntiaddictionComponent> GameEntry::Antiaddiction() { return GetHub().antiaddiction; }
void GameEntry::SetAntiaddiction(engine::Ref<AntiaddictionComponent> value) {
  GetHub().antiaddiction = std::move(value);
}
engine::Ref<EventComponent> GameEntry::Event() { return GetHub().event; }
void GameEntry::SetEvent(engine::Ref<EventComponent> value) { GetHub().event = std::move(value); }
engine::Ref<AdComponent> GameEntry::Ad() { return GetHub().ad; }
void GameEntry::SetAd(engine::Ref<AdComponent> value) { GetHub().ad = std::move(value); }
engine::Ref<SettingComponent> GameEntry::Setting() { return GetHub().setting; }
void GameEntry::SetSetting(engine::Ref<SettingComponent> value) { GetHub().setting = std::move(value); }
engine::Ref<LocalizationComponent> GameEntry::Localization() { return GetHub().localization; }
void GameEntry::SetLocalization(engine::Ref<LocalizationComponent> value) {
  GetHub().localization = std::move(value);
}

engine::Ref<engine::Node> GameEntry::ComponentCenterGo() { return GetHub().componentCenterGo; }

std::vector<std::string> GameEntry::GetRegisteredComponentNames() {
  std::vector<std::string> names;
  for (const auto& entry : GetHub().m_Components) names.push_back(entry.first);
  return names;
}

void GameEntry::Awake() {
  Hub& hub = GetHub();
  // Must come before the look-ups: FindOnHub() searches from this node and finds nothing while it
  // is null.
  hub.componentCenterGo = GetNode();
  // The look-ups register what they find, so the table follows this order.
  SetBase(GetGfComponent<BaseComponent>());
  SetAntiaddiction(GetGfComponent<AntiaddictionComponent>());
  SetEvent(GetGfComponent<EventComponent>());
  SetAd(GetGfComponent<AdComponent>());
  // Localization is looked up before Setting and is therefore ticked and shut down before it. A
  // component that is not found leaves no entry, so with only Base, Event, Localization and
  // Setting on the node the table has four entries in that order.
  SetLocalization(GetGfComponent<LocalizationComponent>());
  SetSetting(GetGfComponent<SettingComponent>());
}

void GameEntry::Start() {
  engine::Node* node = GetNode();
  node->GetRoot()->SetDontDestroyOnLoad(true);
  node->SetAsLastSibling();
}

void GameEntry::Update() {
  const float elapseSeconds = engine::Time::GetDeltaTime();
  const float realElapseSeconds = engine::Time::GetUnscaledDeltaTime();
  // A copy: components found during the tick are ticked from the next frame on.
  const auto components = GetHub().m_Components;
  // Walking the live table would be invalid here, since OnUpdate may register a component and make
  // the vector reallocate.
  for (const auto& [name, component] : components) {
    ComponentBase* live = component.Get();
    // A component ticked earlier in this pass may have destroyed this one.
    if (!live) continue;
    // Caught per component, so one that throws does not cost the others their tick; it is called
    // again next frame.
    try {
      live->OnUpdate(elapseSeconds, realElapseSeconds);
    } catch (...) {
      engine::Log::Error("%s: OnUpdate failed: %s", name.c_str(), CurrentExceptionText().c_str());
    }
  }
}

void GameEntry::OnDestroy() {
  // If a second hub wakes before the first is destroyed, the recorded node is the second's, and
  // the first leaves here without touching components now in use.
  Hub& hub = GetHub();
  // Only the hub that woke last owns the table.
  if (hub.componentCenterGo.Get() != GetNode()) return;
  const auto components = hub.m_Components;
  for (const auto& [name, component] : components) {
    ComponentBase* live = component.Get();
    if (!live) continue;
    try {
      live->Shutdown();
    } catch (...) {
      engine::Log::Error("%s: Shutdown failed: %s", name.c_str(), CurrentExceptionText().c_str());
    }
  }
  // Cleared only after the loop, so components can still find each other by name while shutting
  // down.
  hub.m_Components.clear();
}

}  // namespace platform
