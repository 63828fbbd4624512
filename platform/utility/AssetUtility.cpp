/*
 * Builds asset paths from a bare asset name by filling a fixed pattern for each kind of asset.
 * Most patterns start at "Assets/GameMain/" and add the file extension; dictionaries and UI
 * sprites instead take a folder named after the current language and add none. ToResourcePath is a
 * separate step that turns such a path into its place in the content folder.
 */
#include "platform/utility/AssetUtility.h"

#include "engine/Log.h"
#include "platform/base/GameEntry.h"
#include "platform/localization/LocalizationComponent.h"
#include "platform/utility/Utility.h"

namespace platform {

namespace {

// The current language's name; "Unspecified" (with an error) before localisation exists.
std::string CurrentLanguageName() {
  // Looked up on each call, so a path built after a language change names the new language's
  // folder; paths kept from before don't follow.
  engine::Ref<LocalizationComponent> localization = GameEntry::Localization();
  if (!localization) {
    engine::Log::Error("Localization component is invalid.");
    return EnumUtility::EnumConvertToString(Language::Unspecified);
  }
  return EnumUtility::EnumConvertToString(localization->GetLanguage());
}

}  // namespace

// The flag only picks the extension: "Default" gives "Assets/GameMain/Configs/Default.bytes" when
// true and "Default.txt" in the same folder when false.
std::string AssetUtility::GetConfigAsset(const std::string& assetName, bool fromBytes) {
  return Utility::Text::Format("Assets/GameMain/Configs/{0}.{1}", assetName, fromBytes ? "bytes" : "txt");
}

std::string AssetUtility::GetDataTableAsset(const std::string& assetName, bool fromBytes) {
  return Utility::Text::Format("Assets/GameMain/DataTables/{0}.{1}", assetName, fromBytes ? "bytes" : "txt");
}

// The unnamed flag has no effect on the path, which carries no extension either way.
std::string AssetUtility::GetDictionaryAsset(const std::string& assetName, bool) {
  return Utility::Text::Format("Localization/{0}/Dictionaries/{1}", CurrentLanguageName(), assetName);
}

std::string AssetUtility::GetUiSpriteAsset(const std::string& assetName, bool) {
  return Utility::Text::Format("UiSprite/{0}/{1}", CurrentLanguageName(), assetName);
}

std::string AssetUtility::GetFontAsset(const std::string& assetName) {
  return Utility::Text::Format("Assets/GameMain/Fonts/{0}.ttf", assetName);
}

// The pattern supplies the dot because SceneExtension has none. TemplateExtension includes its
// dot, so the entity and form patterns leave it out.
std::string AssetUtility::GetSceneAsset(const std::string& assetName) {
  return Utility::Text::Format("Assets/GameMain/Scenes/{0}.{1}", assetName, SceneExtension);
}

std::string AssetUtility::GetMusicAsset(const std::string& assetName) {
  return Utility::Text::Format("Assets/GameMain/Music/{0}.mp3", assetName);
}

std::string AssetUtility::GetSoundAsset(const std::string& assetName) {
  return Utility::Text::Format("Assets/GameMain/Sounds/{0}.wav", assetName);
}

std::string AssetUtility::GetEntityAsset(const std::string& assetName) {
  return Utility::Text::Format("Assets/GameMain/Entities/{0}{1}", assetName, TemplateExtension);
}

std::string AssetUtility::GetUIFormAsset(const std::string& assetName) {
  return Utility::Text::Format("Assets/GameMain/UI/UIForms/{0}{1}", assetName, TemplateExtension);
}

std::string AssetUtility::GetUISoundAsset(const std::string& assetName) {
  return Utility::Text::Format("Assets/GameMain/UI/UISounds/{0}.wav", assetName);
}

// Only the given path is lowered, not the prefix: "Assets/GameMain/Music/Town.mp3" becomes
// "StreamingAssets/assets/gamemain/music/town.mp3". Pass a path without the prefix, since a second
// pass would add it again. Bytes outside A to Z stay as they are, whatever the locale.
std::string AssetUtility::ToResourcePath(const std::string& assetPath) {
  std::string out = "StreamingAssets/";
  out.reserve(out.size() + assetPath.size());
  for (char c : assetPath) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

}  // namespace platform
