#pragma once
// The localisation service component, reached as GameEntry::Localization(). When it starts
// it chooses the language (the platform's choice, else the player's saved choice or the
// editor's and the system's) and loads the dictionary "Default" of that language; it then
// answers look-ups of texts by key.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "platform/base/ComponentBase.h"
#include "platform/localization/LocalizationManager.h"

namespace platform {

class BaseComponent;

class LocalizationComponent : public ComponentBase {
  ENGINE_COMPONENT(LocalizationComponent, ComponentBase)

 public:
  static constexpr int32_t DefaultPriority = 0;
  static constexpr const char* DefaultDictionaryName = "Default";

  engine::Ref<LocalizationManager> GetLocalizationManager() const { return m_LocalizationManager; }
  Language GetLanguage() const;
  void SetLanguage(Language language);
  Language GetSystemLanguage() const;
  int32_t GetDictionaryCount() const;
  // Whether the player's choice is saved and used; set in the scene.
  bool GetSaveLanguage() const { return m_SaveLanguage; }
  void SetSaveLanguage(bool value) { m_SaveLanguage = value; }
  bool GetAllowSetLanguage() const { return m_AllowSetLanguage; }
  // Logs "设置语言设置权限为:True" or ":False".
  void SetAllowSetLanguage(bool allow);

  // An empty dictionary name logs "Dictionary name is invalid.".
  void LoadDictionary(const std::string& dictionaryName, const std::string& dictionaryAssetName);
  void LoadDictionary(const std::string& dictionaryName, const std::string& dictionaryAssetName, int32_t priority);
  void LoadDictionary(const std::string& dictionaryName, const std::string& dictionaryAssetName, std::any userData);
  void LoadDictionary(const std::string& dictionaryName, const std::string& dictionaryAssetName, int32_t priority,
                      std::any userData);
  bool ParseDictionary(const DictionaryData& dictionaryData);
  bool ParseDictionary(const DictionaryData& dictionaryData, const std::any& userData);

  std::string GetString(const std::string& key);
  template <class... Args>
  std::string GetString(const std::string& key, const Args&... args) {
    LocalizationManager* manager = RequireManager();
    return manager ? manager->GetString(key, args...) : std::string();
  }
  std::string GetString(const std::string& key, const std::vector<FormatArg>& args);
  bool HasRawString(const std::string& key);
  std::string GetRawString(const std::string& key);
  bool RemoveRawString(const std::string& key);
  void RemoveAllRawStrings();

  // The picture "UiSprite/<language>/<name>"; null when there is none.
  static std::shared_ptr<engine::Sprite> GetUiSprite(const std::string& assetName);

  // Sets the language, saves it when the player's choice is kept, and loads the
  // dictionary "Default" of the new language in place of the old texts.
  void ChangeLanguage(Language language);
  // The saved choice ("App_Language5"), or the system language when none is saved.
  void SetLanguagePlayerSelected();
  // The editor's language, or the system language when that is unspecified.
  void SetLanguageSystem(BaseComponent* baseComponent);

  void Awake() override;
  void Start() override;

 private:
  LocalizationManager* RequireManager() const;
  void LoadDefaultDictionary();

  engine::Ref<LocalizationManager> m_LocalizationManager;
  bool m_SaveLanguage = false;
  bool m_AllowSetLanguage = false;
};

// Loads a dictionary by name from the current language's dictionary folder.
class LocalizationExtension {
 public:
  // An empty name logs the warning "Dictionary name is invalid.". fromBytes does not change
  // the path.
  static void LoadDictionary(LocalizationComponent* localizationComponent, const std::string& dictionaryName,
                             bool fromBytes, std::any userData);
};

}  // namespace platform
