/*
 * Keeps the table of reference-counted bundle records and loads the font and the character model.
 * Init runs a routine that stores the font and then fires its event; LoadCharacterResources counts
 * its loaders in needLoadResNum, and the handler that brings the count to zero reports the
 * outcome. The sprite getters read lists taken from the instantiated model. Loads in flight are
 * counted by ticket through BeginLoading and EndLoading, and ReleaseBundle takes a record out of
 * the table when its last user lets go.
 */
#include "core/AssetBundleManager.h"

#include "core/AB2Resources.h"
#include "core/Client.h"
#include "core/ClientConfig.h"
#include "core/GameEvent.h"
#include "core/ResourceLoader.h"
#include "core/SpriteAssets.h"
#include "core/Trace.h"
#include "core/consts/PathConst.h"
#include "core/consts/ShaderConst.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace core {

namespace {

const std::string kDefaultSpriteShader = "Sprites/Default";
const std::string kFontPrefix = "assets/font";

// Matches the exact name from the front. Null entries are gaps in the list and are skipped; of two
// sprites with the same name the earlier one wins.
std::shared_ptr<engine::Sprite> FindSprite(const std::shared_ptr<AtlasData>& list, const std::string& id) {
  if (!list) return nullptr;
  for (const std::shared_ptr<engine::Sprite>& sprite : list->sprites) {
    if (sprite && sprite->name == id) return sprite;
  }
  return nullptr;
}

// The sprite list of one part of the character resource model.
std::shared_ptr<AtlasData> PartSprites(engine::Node* model, const std::string& part) {
  engine::Node* node = model->FindChild(part);
  SpriteAssets* assets = node ? node->GetComponent<SpriteAssets>() : nullptr;
  // A part without a list is logged and stays null. The model still counts as loaded, and lookups
  // in that part return null.
  if (!assets || !assets->data) {
    Trace::LogError("角色资源模型缺少精灵列表：" + part);
    return nullptr;
  }
  return assets->data;
}

// The manager comes as a weak reference held in the coroutine's own frame, because it can be
// destroyed while the routine waits; it is tested again after the wait before a member is touched.
engine::Routine CommonResourceRoutine(WeakRef<AssetBundleManager> manager) {
  if (!manager) co_return;
  manager->loadedResources = {};
  // The keys are copied so that no iterator into commonResources is held across a wait.
  std::vector<std::string> keys;
  for (const auto& entry : manager->commonResources) keys.push_back(entry.first);
  for (const std::string& key : keys) {
    // With position 0, rfind can match only at the start, so this is a prefix test:
    // "assets/font/myfont" passes and leads to "assets/font/myfont/myfont.ttf".
    if (key.rfind(kFontPrefix, 0) != 0) continue;
    engine::ResourceRequestPtr request =
        AB2Resources::LoadAsync(ClientConfig::GetPath(key + "/" + AssetBundleManager::FONT_FILE));
    co_await engine::WaitFor(request);
    if (!manager) co_return;
    manager->font = request->GetAsset<engine::Font>();
    // A missing font does not stop start-up: font stays null and the completion event still fires.
    if (!manager->font) Trace::LogWarning("字体加载失败：" + key + "/" + AssetBundleManager::FONT_FILE);
  }
  manager->Fire(BaseEvent(LoadEvent::LOAD_COMPLETE));
}

}  // namespace

AssetBundleManager::AssetBundleManager() {
  // CommonResourceRoutine reads only the key, so the null value does not matter to it.
  commonResources[FONT_PATH] = nullptr;
  // The engine draws the lit and water looks itself; a name it cannot draw falls back to
  // the default sprite shader.
  for (const std::string* name : {&ShaderConst::Lit, &ShaderConst::FILL, &ShaderConst::WATER, &ShaderConst::WATER_FILL}) {
    std::shared_ptr<engine::Shader> shader = engine::Shader::Find(*name);
    if (!shader || !shader->IsSupported()) shader = engine::Shader::Find(kDefaultSpriteShader);
    shaders[*name] = shader;
  }
}

AssetBundleManager::~AssetBundleManager() = default;

void AssetBundleManager::Init() {
  Client* client = Client::GetInstance();
  if (!client) {
    engine::Log::Error("asset-bundle manager: no entry object to load the common resources on");
    Fire(BaseEvent(LoadEvent::LOAD_ERROR));
    return;
  }
  engine::StartRoutine(client, CommonResourceRoutine(WeakRef<AssetBundleManager>(this)));
}

void AssetBundleManager::LoadCharacterResources() {
  if (characterResModel) {
    Fire(BaseEvent(LoadEvent::LOAD_COMPLETE));
    return;
  }
  // Already loading: that load reports.
  if (needLoadResNum > 0) return;
  needLoadResNum = 0;
  std::vector<std::shared_ptr<ResourceLoader>> made;
  for (const std::string& name : {CHARACTER_MODEL}) {
    auto loader = ResourceLoader::Create(PathConst::MODEL + name, name + ".prefab");
    loader->Bind(LoadEvent::LOAD_COMPLETE, MakeHandler(this, &AssetBundleManager::OnCharacterResLoadComplete));
    loader->Bind(LoadEvent::LOAD_ERROR, MakeHandler(this, &AssetBundleManager::OnCharacterResLoadError));
    needLoadResNum += 1;
    characterLoaders.push_back(loader);
    made.push_back(loader);
  }
  // Loading starts only after every loader is counted, so an early result cannot bring the count
  // to zero too soon. The loop runs over its own list because the handlers erase from
  // characterLoaders, which would upset an iteration if Load reported before returning.
  for (const auto& loader : made) loader->Load();
}

void AssetBundleManager::OnCharacterResLoadComplete(const BaseEvent& evt) {
  needLoadResNum -= 1;
  ResourceLoader* loader = evt.SenderAs<ResourceLoader>();
  if (loader && loader->resourceName.find(CHARACTER_MODEL) != std::string::npos && !characterResModel) {
    std::shared_ptr<engine::Prefab> prefab = loader->GetResource<engine::Prefab>();
    if (!prefab) {
      Trace::LogError("角色资源模型不是预制体：" + loader->path);
    } else if (engine::Node* copy = prefab->Instantiate()) {
      copy->SetActive(false);
      // The copy has to outlast scene changes: it is made once, and later calls to
      // LoadCharacterResources just report it as ready.
      copy->SetDontDestroyOnLoad(true);
      characterResModel = copy;
      clothingSprites = PartSprites(copy, "Clothing");
      bodySprites = PartSprites(copy, "Body");
      faceSprites = PartSprites(copy, "Face");
      hairSprites = PartSprites(copy, "Hair");
    }
  }
  if (loader) {
    loader->Destroy();
    // This may drop the last reference to the loader, so it comes after the last use of the
    // pointer.
    std::erase_if(characterLoaders, [loader](const std::shared_ptr<ResourceLoader>& l) { return l.get() == loader; });
  }
  // A finished load is not enough for success: if the asset was no prefab, characterResModel is
  // still empty and listeners get LOAD_ERROR.
  if (needLoadResNum <= 0) ReportCharacterResources(characterResModel ? LoadEvent::LOAD_COMPLETE : LoadEvent::LOAD_ERROR);
}

void AssetBundleManager::OnCharacterResLoadError(const BaseEvent& evt) {
  needLoadResNum -= 1;
  ResourceLoader* loader = evt.SenderAs<ResourceLoader>();
  // The path is read before the erase below, which may free the loader.
  Trace::LogError("角色资源加载失败：" + (loader ? loader->path : std::string("?")));
  if (loader) {
    std::erase_if(characterLoaders, [loader](const std::shared_ptr<ResourceLoader>& l) { return l.get() == loader; });
  }
  if (needLoadResNum <= 0) ReportCharacterResources(characterResModel ? LoadEvent::LOAD_COMPLETE : LoadEvent::LOAD_ERROR);
}

void AssetBundleManager::ReportCharacterResources(const std::string& eventName) {
  needLoadResNum = 0;
  // Fired with the count already at zero, so after an error a listener can call
  // LoadCharacterResources from its handler and start a new load.
  Fire(BaseEvent(eventName));
}

std::shared_ptr<engine::Sprite> AssetBundleManager::GetClothingSprite(const std::string& id) const {
  if (id.empty()) return nullptr;
  return FindSprite(clothingSprites, id);
}

std::shared_ptr<engine::Sprite> AssetBundleManager::GetFaceSprite(const std::string& id) const {
  return FindSprite(faceSprites, id);
}

std::shared_ptr<engine::Sprite> AssetBundleManager::GetHairSprite(const std::string& id) const {
  return FindSprite(hairSprites, id);
}

std::shared_ptr<engine::Sprite> AssetBundleManager::GetBodySprite(const std::string& id) const {
  return FindSprite(bodySprites, id);
}

std::shared_ptr<engine::Sprite> AssetBundleManager::GetTopsIcon(int32_t id) const { return nullptr; }

std::shared_ptr<engine::Shader> AssetBundleManager::GetShader(const std::string& name) const {
  auto it = shaders.find(name);
  return it == shaders.end() ? nullptr : it->second;
}

void AssetBundleManager::UnloadUnusedAssets(bool isForce) {
  // The limit itself is still too early: after an unload at 10 s, an unforced call at 15 s is
  // dropped and one at 15.1 s goes through.
  if (!isForce && engine::Time::GetTime() - lastUnloadTime <= UNLOAD_INTERVAL) return;
  UnloadNow();
}

void AssetBundleManager::ClearAssets(bool isDisposeResources) {
  loadingResNum = 0;
  // Loads counted so far no longer lower the count.
  ++loadingGeneration;
  if (isDisposeResources) {
    // Dispose does not alter the table, so it can run inside this loop. Loaders may still hold
    // these records; their later ReleaseBundle finds no matching entry and leaves the table alone.
    for (auto& entry : loadedResources) {
      if (entry.second) entry.second->Dispose();
    }
    loadedResources.clear();
  }
  UnloadNow();
}

void AssetBundleManager::UnloadNow() {
  // Forced unloads are stamped too, so they also put off the next unforced one.
  lastUnloadTime = engine::Time::GetTime();
  if (engine::Engine::TryGet()) engine::Resources::UnloadUnusedAssets();
}

int64_t AssetBundleManager::BeginLoading() {
  loadingResNum += 1;
  return loadingGeneration;
}

void AssetBundleManager::EndLoading(int64_t ticket) {
  // A load begun with ticket 0 and ended after a ClearAssets, when the generation is 1, changes
  // nothing; otherwise it would lower the count of newer loads.
  if (ticket != loadingGeneration || loadingResNum <= 0) return;
  loadingResNum -= 1;
}

void AssetBundleManager::ReleaseBundle(const std::string& url, const std::shared_ptr<AssetBundleData>& record) {
  if (!record) return;
  // With two users the first release leaves quoteNum at 1 and stops here; the second brings it to
  // 0 and goes on to dispose.
  record->quoteNum -= 1;
  if (record->quoteNum > 0) return;
  record->Dispose();
  // The record is disposed before the manager is looked up, so its contents are dropped even when
  // the manager no longer exists.
  AssetBundleManager* manager = TryInstance();
  if (!manager) return;
  auto it = manager->loadedResources.find(url);
  // The url may by now belong to a newer record, which must stay; hence the comparison by
  // identity.
  if (it != manager->loadedResources.end() && it->second == record) manager->loadedResources.erase(it);
}

}  // namespace core
