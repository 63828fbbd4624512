#pragma once
// The static hub of the service layer. When its node wakes it finds the service components
// on the node and its active children, registers them by short class name (in the order it
// looks them up) and publishes the standard ones. Each frame it calls OnUpdate of every
// registered component in registration order; when it is destroyed it shuts them down in
// the same order. Its root survives scene loads.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/base/ComponentBase.h"

namespace platform {

class BaseComponent;
class AntiaddictionComponent;
class EventComponent;
class AdComponent;
class SettingComponent;
class LocalizationComponent;

class GameEntry : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(GameEntry, engine::Behaviour)

 public:
  // Adds the component under its class's short name unless that name is taken.
  static void RegisterComponent(ComponentBase* component);

  // The component registered under the type's name, or null.
  static engine::Ref<ComponentBase> GetGfComponent(const engine::TypeInfo& type);

  // The registered T, else the first T on the hub node or its active children (which is
  // then registered); null when there is none. Logs nothing.
  template <class T>
  static engine::Ref<T> GetGfComponent() {
    static_assert(std::is_base_of_v<ComponentBase, T>);
    if (T* registered = dynamic_cast<T*>(FindRegistered(T::StaticType().name))) return registered;
    T* found = FindOnHub<T>();
    if (found) RegisterComponent(found);
    return found;
  }

  // The first T on the hub node or its active children, registered when it is a service
  // component; "Component <name> is null." is logged when there is none.
  template <class T>
  static engine::Ref<T> GetCustomComponent() {
    T* found = FindOnHub<T>();
    if (!found) {
      LogMissingComponent(T::StaticType().name);
      return nullptr;
    }
    if constexpr (std::is_base_of_v<ComponentBase, T>) RegisterComponent(found);
    return found;
  }

  // The published components; null until the hub wakes, and once they are destroyed.
  static engine::Ref<BaseComponent> Base();
  static void SetBase(engine::Ref<BaseComponent> value);
  static engine::Ref<AntiaddictionComponent> Antiaddiction();
  static void SetAntiaddiction(engine::Ref<AntiaddictionComponent> value);
  static engine::Ref<EventComponent> Event();
  static void SetEvent(engine::Ref<EventComponent> value);
  static engine::Ref<AdComponent> Ad();
  static void SetAd(engine::Ref<AdComponent> value);
  static engine::Ref<SettingComponent> Setting();
  static void SetSetting(engine::Ref<SettingComponent> value);
  static engine::Ref<LocalizationComponent> Localization();
  static void SetLocalization(engine::Ref<LocalizationComponent> value);

  // The hub's node, recorded at wake-up.
  static engine::Ref<engine::Node> ComponentCenterGo();

  // Names in the table, in order.
  static std::vector<std::string> GetRegisteredComponentNames();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static ComponentBase* FindRegistered(const std::string& name);
  static void LogMissingComponent(const std::string& name);

  template <class T>
  static T* FindOnHub() {
    engine::Node* hub = ComponentCenterGo().Get();
    return hub ? hub->GetComponentInChildren<T>(false) : nullptr;
  }
};

}  // namespace platform
