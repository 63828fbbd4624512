/*
 * Chooses the language at start-up, loads the default dictionary and forwards text look-ups to a
 * LocalizationManager. Awake creates that manager on the component's own node; Start then installs
 * the XML helper, settles the language and loads the texts, in that order. Later calls go through
 * RequireManager and fall back to an empty or false result when there is no manager.
 * ChangeLanguage repeats the last part of the start: it sets the language, saves it if wanted,
 * empties the dictionary and loads it again.
 */
#include "platform/localization/LocalizationComponent.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "platform/ad/AdComponent.h"
#include "platform/base/BaseComponent.h"
#include "platform/base/Constant.h"
#include "platform/base/GameEntry.h"
#include "platform/localization/XmlLocalizationHelper.h"
#include "platform/setting/SettingComponent.h"
#include "platform/utility/AssetUtility.h"

namespace platform {

namespace {

void Info(const std::string& message) { engine::Log::Write(engine::LogLevel::Info, message); }

std::string NameOf(Language language) { return EnumUtility::EnumConvertToString(language); }

}  // namespace

void LocalizationComponent::Reflect(engine::TypeBuilder<LocalizationComponent>& t) {
  t.Field("m_SaveLanguage", &LocalizationComponent::m_SaveLanguage);
}

// Gives the manager or logs an error and gives null, so callers only need to choose a fallback
// value. GetLanguage and GetDictionaryCount read the reference directly instead and stay quiet
// when it is empty.
LocalizationManager* LocalizationComponent::RequireManager() const {
  LocalizationManager* manager = m_LocalizationManager.Get();
  if (!manager) engine::Log::Error("Localization manager is invalid.");
  return manager;
}

Language LocalizationComponent::GetLanguage() const {
  LocalizationManager* manager = m_LocalizationManager.Get();
  return manager ? manager->GetLanguage() : Language::Unspecified;
}

void LocalizationComponent::SetLanguage(Language language) {
  if (LocalizationManager* manager = RequireManager()) manager->SetLanguage(language);
}

Language LocalizationComponent::GetSystemLanguage() const {
  LocalizationManager* manager = RequireManager();
  return manager ? manager->GetSystemLanguage() : Language::Unspecified;
}

int32_t LocalizationComponent::GetDictionaryCount() const {
  LocalizationManager* manager = m_LocalizationManager.Get();
  return manager ? manager->GetDictionaryCount() : 0;
}

void LocalizationComponent::SetAllowSetLanguage(bool allow) {
  m_AllowSetLanguage = allow;
  Info(Utility::Text::Format("设置语言设置权限为:{0}", allow));
}

void LocalizationComponent::LoadDictionary(const std::string& dictionaryName, const std::string& dictionaryAssetName) {
  LoadDictionary(dictionaryName, dictionaryAssetName, DefaultPriority, std::any());
}

void LocalizationComponent::LoadDictionary(const std::string& dictionaryName, const std::string& dictionaryAssetName,
                                           int32_t priority) {
  LoadDictionary(dictionaryName, dictionaryAssetName, priority, std::any());
}

void LocalizationComponent::LoadDictionary(const std::string& dictionaryName, const std::string& dictionaryAssetName,
                                           std::any userData) {
  LoadDictionary(dictionaryName, dictionaryAssetName, DefaultPriority, std::move(userData));
}

// The other three overloads end here, filling in DefaultPriority and empty user data where the
// caller gave none. The asset name decides what is loaded; the dictionary name and user data
// travel in the pooled record, which is created only after the name check and then belongs to the
// manager.
void LocalizationComponent::LoadDictionary(const std::string& dictionaryName, const std::string& dictionaryAssetName,
                                           int32_t priority, std::any userData) {
  if (dictionaryName.empty()) {
    engine::Log::Error("Dictionary name is invalid.");
    return;
  }
  if (LocalizationManager* manager = RequireManager()) {
    manager->LoadDictionary(dictionaryAssetName, priority, LoadDictionaryInfo::Create(dictionaryName, std::move(userData)));
  }
}

bool LocalizationComponent::ParseDictionary(const DictionaryData& dictionaryData) {
  LocalizationManager* manager = RequireManager();
  // Without a manager the result is false, the same as for a failed parse; only the log tells the
  // two apart.
  return manager && manager->ParseDictionary(dictionaryData);
}

bool LocalizationComponent::ParseDictionary(const DictionaryData& dictionaryData, const std::any& userData) {
  LocalizationManager* manager = RequireManager();
  return manager && manager->ParseDictionary(dictionaryData, userData);
}

std::string LocalizationComponent::GetString(const std::string& key) {
  LocalizationManager* manager = RequireManager();
  return manager ? manager->GetString(key) : std::string();
}

std::string LocalizationComponent::GetString(const std::string& key, const std::vector<FormatArg>& args) {
  LocalizationManager* manager = RequireManager();
  return manager ? manager->GetString(key, args) : std::string();
}

bool LocalizationComponent::HasRawString(const std::string& key) {
  LocalizationManager* manager = RequireManager();
  return manager && manager->HasRawString(key);
}

std::string LocalizationComponent::GetRawString(const std::string& key) {
  LocalizationManager* manager = RequireManager();
  return manager ? manager->GetRawString(key) : std::string();
}

bool LocalizationComponent::RemoveRawString(const std::string& key) {
  LocalizationManager* manager = RequireManager();
  return manager && manager->RemoveRawString(key);
}

void LocalizationComponent::RemoveAllRawStrings() {
  if (LocalizationManager* manager = RequireManager()) manager->RemoveAllRawStrings();
}

std::shared_ptr<engine::Sprite> LocalizationComponent::GetUiSprite(const std::string& assetName) {
  return engine::Resources::Load<engine::Sprite>(AssetUtility::ToResourcePath(AssetUtility::GetUiSpriteAsset(assetName, false)));
}

void LocalizationComponent::Awake() {
  // Start and the look-ups depend on this manager, so it has to be created before any of them is
  // called.
  m_LocalizationManager = GetNode()->AddComponent<LocalizationManager>();
  if (!m_LocalizationManager) engine::Log::Error("Localization manager is invalid.");
}

void LocalizationComponent::Start() {
  engine::Ref<BaseComponent> base = GameEntry::GetGfComponent<BaseComponent>();
  if (!base) {
    engine::Log::Error("Base component is invalid.");
    return;
  }
  LocalizationManager* manager = RequireManager();
  if (!manager) return;
  // The helper has to be in place before the language is chosen and the dictionary is parsed:
  // without one the manager answers Unspecified for the system language and refuses to parse.
  manager->SetLocalizationHelper(std::make_unique<XmlLocalizationHelper>());
  Info(Utility::Text::Format("!Editor模式，初始化AD模块：{0}", NameOf(Language::Unspecified)));
  // The language the platform layer asks for (Unspecified without an advert component).
  Language app = Language::Unspecified;
  if (AdComponent* ad = GameEntry::Ad().Get()) {
    // The advert component is initialised before it is asked for the language.
    ad->Init();
    app = ad->GetAppLanguage();
  } else {
    engine::Log::Info("Localization: no advert component; the platform's language is not asked");
  }
  Info(Utility::Text::Format("!Editor模式，设置语言为：{0}", NameOf(app)));
  // A language given by the platform layer wins over all other sources and clears the permission
  // to change it. If it gives English, English is set even when the player's saved choice is
  // ChineseSimplified. With Unspecified the permission is granted, and m_SaveLanguage decides
  // between the saved choice and the editor's language.
  if (app == Language::Unspecified) {
    SetAllowSetLanguage(true);
    if (m_SaveLanguage) {
      SetLanguagePlayerSelected();
    } else {
      SetLanguageSystem(base.Get());
    }
  } else {
    SetAllowSetLanguage(false);
    manager->SetLanguage(app);
  }
  Info(Utility::Text::Format("当前设置的语言是：{0}", NameOf(manager->GetLanguage())));
  // This comes last because the dictionary is taken from the folder of the language that is
  // current at this moment.
  LoadDefaultDictionary();
}

void LocalizationComponent::LoadDefaultDictionary() {
  // The component is looked up through GameEntry rather than passed as this, so the load reaches
  // the one registered there; if there is none, the extension logs an error and loads nothing.
  LocalizationExtension::LoadDictionary(GameEntry::Localization().Get(), DefaultDictionaryName, false, std::any());
}

void LocalizationComponent::SetLanguagePlayerSelected() {
  LocalizationManager* manager = RequireManager();
  if (!manager) return;
  engine::Ref<SettingComponent> setting = GameEntry::Setting();
  // Zero stands for Unspecified, so a missing setting component and a missing saved value both
  // lead to the system language.
  int32_t n = 0;
  if (setting) {
    n = setting->GetInt(Constant::Setting::Language, 0);
  } else {
    engine::Log::Error("Setting component is invalid.");
  }
  const Language lang = EnumUtility::IntConvertToEnum<Language>(n);
  // A saved 1 gives ChineseSimplified and a saved 2 gives English, while 0 asks the system. If the
  // system language is Unspecified too, the manager's SetLanguage turns it into English.
  manager->SetLanguage(lang == Language::Unspecified ? manager->GetSystemLanguage() : lang);
  // The log shows the saved choice, not the outcome: with 0 it names Unspecified although the
  // manager already holds a real language.
  Info(Utility::Text::Format("根据玩家选择配置语言,语言序号：{0}，语言种类：{1}", n, NameOf(lang)));
}

void LocalizationComponent::SetLanguageSystem(BaseComponent* baseComponent) {
  LocalizationManager* manager = RequireManager();
  if (!manager) return;
  if (!baseComponent) {
    engine::Log::Error("Base component is invalid.");
    return;
  }
  const Language editor = baseComponent->GetEditorLanguage();
  // The editor's language takes precedence when it is set; otherwise the system decides, with
  // English as the manager's last resort.
  manager->SetLanguage(editor == Language::Unspecified ? manager->GetSystemLanguage() : editor);
  Info("系统默认配置语言");
}

void LocalizationComponent::ChangeLanguage(Language language) {
  if (!GameEntry::GetGfComponent<BaseComponent>()) {
    engine::Log::Error("Base component is invalid.");
    return;
  }
  LocalizationManager* manager = RequireManager();
  if (!manager) return;
  manager->SetLanguage(language);
  if (m_SaveLanguage) {
    if (engine::Ref<SettingComponent> setting = GameEntry::Setting()) {
      // The value is read back from the manager because SetLanguage may have replaced it:
      // ChangeLanguage(Unspecified) saves 2 for English, not 0.
      setting->SetInt(Constant::Setting::Language, EnumUtility::EnumConvertToInt(manager->GetLanguage()));
    } else {
      engine::Log::Error("Setting component is invalid.");
    }
  }
  Info(Utility::Text::Format("当前设置的语言是：{0}", NameOf(language)));
  // The old texts must go before the new ones are loaded. AddRawString refuses a key that is
  // already present, so texts of the old language would otherwise keep their place.
  manager->RemoveAllRawStrings();
  LoadDefaultDictionary();
}

void LocalizationExtension::LoadDictionary(LocalizationComponent* localizationComponent,
                                           const std::string& dictionaryName, bool fromBytes, std::any userData) {
  // The name is checked before the component, so an empty name gives only the warning even when
  // the component is null as well.
  if (dictionaryName.empty()) {
    engine::Log::Warning("Dictionary name is invalid.");
    return;
  }
  if (!localizationComponent) {
    engine::Log::Error("Localization component is invalid.");
    return;
  }
  // The dictionary name is used twice: to build the asset path and, unchanged, as the name kept in
  // the load record.
  localizationComponent->LoadDictionary(dictionaryName, AssetUtility::GetDictionaryAsset(dictionaryName, fromBytes),
                                        LocalizationComponent::DefaultPriority, std::move(userData));
}

}  // namespace platform
