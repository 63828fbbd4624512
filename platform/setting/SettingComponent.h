/*
 * Gives other code one component through which to read and write settings. Each call is forwarded
 * to the SettingManager it owns, which logs bad names and passes the call to the store. The
 * constructor makes the manager, Awake gives it a store and Start loads, so calls made before
 * Awake reach a manager without a store and get fallback values. Typed objects take their own
 * path, as JSON text built and parsed in the manager's templates.
 */
#pragma once
// The settings service component, reached as GameEntry::Setting(). It keeps its settings
// in the engine's key-value store (a "Setting Helper" child node carries the store) and
// loads them when it starts.
#include <memory>

#include "platform/base/ComponentBase.h"
#include "platform/setting/SettingManager.h"

namespace platform {

class SettingComponent : public ComponentBase {
  ENGINE_COMPONENT_NO_FIELDS(SettingComponent, ComponentBase)

 public:
  // The manager is made here rather than in Awake because the forwarding methods dereference it
  // without a null test.
  SettingComponent();

  // With the key-value store this is -1, as the store can't count its keys; it is 0 while no store
  // is set.
  int32_t Count() const { return m_SettingManager->Count(); }
  bool Load() { return m_SettingManager->Load(); }
  bool Save() { return m_SettingManager->Save(); }
  std::vector<std::string> GetAllSettingNames() { return m_SettingManager->GetAllSettingNames(); }
  void GetAllSettingNames(std::vector<std::string>* results) { m_SettingManager->GetAllSettingNames(results); }
  bool HasSetting(const std::string& settingName) { return m_SettingManager->HasSetting(settingName); }
  bool RemoveSetting(const std::string& settingName) { return m_SettingManager->RemoveSetting(settingName); }
  void RemoveAllSettings() { m_SettingManager->RemoveAllSettings(); }
  bool GetBool(const std::string& settingName) { return m_SettingManager->GetBool(settingName); }
  bool GetBool(const std::string& settingName, bool defaultValue) {
    return m_SettingManager->GetBool(settingName, defaultValue);
  }
  void SetBool(const std::string& settingName, bool value) { m_SettingManager->SetBool(settingName, value); }
  int32_t GetInt(const std::string& settingName) { return m_SettingManager->GetInt(settingName); }
  int32_t GetInt(const std::string& settingName, int32_t defaultValue) {
    return m_SettingManager->GetInt(settingName, defaultValue);
  }
  void SetInt(const std::string& settingName, int32_t value) { m_SettingManager->SetInt(settingName, value); }
  float GetFloat(const std::string& settingName) { return m_SettingManager->GetFloat(settingName); }
  float GetFloat(const std::string& settingName, float defaultValue) {
    return m_SettingManager->GetFloat(settingName, defaultValue);
  }
  void SetFloat(const std::string& settingName, float value) { m_SettingManager->SetFloat(settingName, value); }
  std::string GetString(const std::string& settingName) { return m_SettingManager->GetString(settingName); }
  std::string GetString(const std::string& settingName, const std::string& defaultValue) {
    return m_SettingManager->GetString(settingName, defaultValue);
  }
  void SetString(const std::string& settingName, const std::string& value) {
    m_SettingManager->SetString(settingName, value);
  }
  // This form reaches the store's own GetObject, which throws for a null type. The result is JSON,
  // not a C++ object.
  nlohmann::json GetObject(const std::type_info* objectType, const std::string& settingName) {
    return m_SettingManager->GetObject(objectType, settingName);
  }
  nlohmann::json GetObject(const std::type_info* objectType, const std::string& settingName,
                           const nlohmann::json& defaultObj) {
    return m_SettingManager->GetObject(objectType, settingName, defaultObj);
  }
  void SetObject(const std::string& settingName, const nlohmann::json& obj) {
    m_SettingManager->SetObject(settingName, obj);
  }
  // T can't be deduced from the arguments, so callers must name it. The stored text is fetched
  // with GetString and mapped to T in the manager, without the store's GetObject.
  template <class T>
  T GetObject(const std::string& settingName) {
    return m_SettingManager->GetObject<T>(settingName);
  }
  // Returns a copy of the default when the stored text is empty.
  template <class T>
  T GetObject(const std::string& settingName, const T& defaultObj) {
    return m_SettingManager->GetObject<T>(settingName, defaultObj);
  }
  // A call with a nlohmann::json argument and no explicit T picks the non-template overload above,
  // which goes to the store's SetObject. Other types come here and are turned into JSON text
  // first.
  template <class T>
  void SetObject(const std::string& settingName, const T& obj) {
    m_SettingManager->SetObject<T>(settingName, obj);
  }

  // The reference is valid only as long as this component lives.
  SettingManager& GetSettingManager() { return *m_SettingManager; }

  // Makes the "Setting Helper" node with the key-value store.
  void Awake() override;
  // Loads the settings; a failure logs "Load settings failure.".
  void Start() override;

 private:
  // Set in the constructor and not replaced afterwards. It owns the manager but not the store,
  // which belongs to the helper node.
  std::unique_ptr<SettingManager> m_SettingManager;
};

}  // namespace platform
