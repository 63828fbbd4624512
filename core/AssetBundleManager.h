#pragma once
// Owns the shared bundle records and the count of loads in flight, loads the common
// resources at start-up (the font), keeps the sprite lists of the character resource model,
// substitutes shaders and asks the engine to unload unused assets.
//
// Events on the manager: "load.load_complete" when the common resources are in (Init) and
// when the character resource model is ready (LoadCharacterResources); "load.load_error"
// when the character resource model cannot be loaded.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/AssetBundleData.h"
#include "core/AtlasData.h"
#include "core/Singleton.h"
#include "engine/Font.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace core {

class ResourceLoader;

class AssetBundleManager : public Singleton<AssetBundleManager> {
 public:
  static inline const std::string CHARACTER_MODEL = "characterresmodel";
  // The one common resource: the font folder and the font file in it.
  static inline const std::string FONT_PATH = "assets/font/myfont";
  static inline const std::string FONT_FILE = "myfont.ttf";
  // Seconds that must pass between two unloads that are not forced.
  static constexpr float UNLOAD_INTERVAL = 5.0f;

  AssetBundleManager();
  ~AssetBundleManager() override;

  // Starts the common-resource routine on the entry object; "load.load_complete" follows
  // on a later frame. Without an entry object it reports "load.load_error" at once.
  void Init() override;

  // Loads the character resource model once; reports at once when it is already loaded.
  // A second call while the model is loading waits for the same load.
  void LoadCharacterResources();
  void OnCharacterResLoadComplete(const BaseEvent& evt);
  void OnCharacterResLoadError(const BaseEvent& evt);

  // Null for an empty id, and while the character resources are not loaded.
  std::shared_ptr<engine::Sprite> GetClothingSprite(const std::string& id) const;
  std::shared_ptr<engine::Sprite> GetFaceSprite(const std::string& id) const;
  std::shared_ptr<engine::Sprite> GetHairSprite(const std::string& id) const;
  std::shared_ptr<engine::Sprite> GetBodySprite(const std::string& id) const;
  // Always null: the list is never filled.
  std::shared_ptr<engine::Sprite> GetTopsIcon(int32_t id) const;
  // The shader that stands for one of the four lit and water shader names; null for any
  // other name.
  std::shared_ptr<engine::Shader> GetShader(const std::string& name) const;

  // Asks the engine to drop unused assets, at most once per UNLOAD_INTERVAL unless forced.
  void UnloadUnusedAssets(bool isForce);
  // Forgets the loads in flight; with isDisposeResources also disposes every bundle
  // record; then unloads unused assets.
  void ClearAssets(bool isDisposeResources);

  // ---- for the loaders ----
  // Counts one load in flight; the ticket lowers the count again (EndLoading). Tickets
  // taken before a ClearAssets no longer count.
  int64_t BeginLoading();
  void EndLoading(int64_t ticket);
  // The release rule: one reference less; at zero the record is disposed and leaves the
  // shared table (when the table still holds this very record).
  static void ReleaseBundle(const std::string& url, const std::shared_ptr<AssetBundleData>& record);

  std::map<std::string, std::shared_ptr<engine::Asset>> commonResources;
  std::unordered_map<std::string, std::shared_ptr<AssetBundleData>> loadedResources;
  std::unordered_map<std::string, std::shared_ptr<engine::Shader>> shaders;
  // The hidden copy of the character resource model.
  engine::Ref<engine::Node> characterResModel;
  // The sprite lists of the model's parts (the lists themselves, shared with the model).
  std::shared_ptr<AtlasData> clothingSprites;
  std::shared_ptr<AtlasData> bodySprites;
  std::shared_ptr<AtlasData> faceSprites;
  std::shared_ptr<AtlasData> hairSprites;
  std::vector<std::shared_ptr<engine::Sprite>> topsIcons;
  std::shared_ptr<engine::Font> font;
  int32_t loadingResNum = 0;
  float lastUnloadTime = 0.0f;
  int32_t needLoadResNum = 0;

 private:
  void UnloadNow();
  void ReportCharacterResources(const std::string& eventName);

  int64_t loadingGeneration = 0;
  std::vector<std::shared_ptr<ResourceLoader>> characterLoaders;
};

}  // namespace core
