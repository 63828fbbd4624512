#pragma once
// Resource paths of the service layer by kind of asset.
#include <string>

namespace platform {

class AssetUtility {
 public:
  static std::string GetConfigAsset(const std::string& assetName, bool fromBytes);
  static std::string GetDataTableAsset(const std::string& assetName, bool fromBytes);
  // "Localization/<language>/Dictionaries/<name>" with the current language's name.
  static std::string GetDictionaryAsset(const std::string& assetName, bool fromBytes);
  // "UiSprite/<language>/<name>" with the current language's name.
  static std::string GetUiSpriteAsset(const std::string& assetName, bool fromBytes);
  static std::string GetFontAsset(const std::string& assetName);
  static std::string GetSceneAsset(const std::string& assetName);
  static std::string GetMusicAsset(const std::string& assetName);
  static std::string GetSoundAsset(const std::string& assetName);
  static std::string GetEntityAsset(const std::string& assetName);
  static std::string GetUIFormAsset(const std::string& assetName);
  static std::string GetUISoundAsset(const std::string& assetName);

  // Where an asset path lies in the content folder: under "StreamingAssets/", lower case
  // (content file and folder names are lower-case ASCII).
  static std::string ToResourcePath(const std::string& assetPath);

  static constexpr const char* SceneExtension = "scene";
  static constexpr const char* TemplateExtension = ".prefab";
};

}  // namespace platform
