// Loading a map: layout, character resources, the map's records, storage box, camera bounds
// and depth roots, records decided and models queued, models loaded, effects pooled, items
// created, children and carrier cargo attached, states reset, depth sorted, scene ready.
//
// Every load ends in a completion or an error event; an error is logged and counted as done,
// so the sequence always reaches the end. Loaders of a map are dropped with it, so a late
// event of a cleared map reaches nothing.
#include <algorithm>
#include <charconv>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/AssetBundleManager.h"
#include "core/AudioManager.h"
#include "core/CameraManager.h"
#include "core/DepthManager.h"
#include "core/GameEvent.h"
#include "core/GamePoolManager.h"
#include "core/ResourceLoader.h"
#include "core/Trace.h"
#include "core/consts/EffectConst.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/PathConst.h"
#include "engine/Prefab.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"
#include "items/framework/ElevatorCabin.h"
#include "scene/Map.h"
#include "scene/MovingCarrier.h"
#include "scene/Scene.h"
#include "scene/SceneController.h"
#include "scene/SceneModel.h"
#include "scene/StorageBox.h"

namespace scene {

namespace {

using ST = core::ItemScriptTypeConst;
using GC = core::GameConst;

// Cuts text at each separator and keeps empty parts, so callers can rely on the part count: "a,,b"
// gives three parts, "a," gives two with the last empty, and empty text gives one empty part. The
// result therefore holds at least one element.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// Whole-text numbers only; false for anything else.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  // from_chars takes no leading space or plus sign, and an out-of-range value is an error. The ptr
  // == last test turns down a partial match: "12x" parses as 12 but stops before the x. In that
  // case out has already been written, so callers use it only after a true result.
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && ptr == last;
}

// The index a character's kind id carries ("character12" is 12); false when it has none.
bool CharacterIndex(const std::string& kindId, uint32_t& index) {
  // Removes the word wherever it occurs and expects nothing but a number to remain. Zero is
  // refused, so callers can keep 0 as "no index".
  std::string digits = kindId;
  const std::string word = "character";
  for (size_t at = digits.find(word); at != std::string::npos; at = digits.find(word)) digits.erase(at, word.size());
  return ParseNumber(digits, index) && index != 0;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Any layer other than the cable car's maps to the estate car, so callers test IsCarrierLayer
// first.
int32_t CarrierMapId(int32_t layer) { return layer == GC::LAYER_CABLE_CAR ? GC::MAP_CABLE_CAR : GC::MAP_ESTATE_CAR; }

bool IsCarrierLayer(int32_t layer) { return layer == GC::LAYER_ESTATE_CAR || layer == GC::LAYER_CABLE_CAR; }

// Translates the side word in a layout node's name into the list of that record. The pointer leads
// into the record itself; an unknown word gives null, and the caller then adds no link.
std::vector<ChildNodeData>* SideList(ItemArchiveData& record, const std::string& side) {
  if (side == "front") return &record.frontNodes;
  if (side == "ahead") return &record.aheadNodes;
  if (side == "behind") return &record.behindNodes;
  if (side == "back") return &record.backNodes;
  return nullptr;
}

// Gives -1 for an absent record or one without its kind data, so callers can compare types without
// null checks of their own.
int32_t ScriptTypeOf(const ItemArchiveDataPtr& record) {
  return record && record->itemData ? record->itemData->scriptType : -1;
}

std::string KindOf(const items::BaseItem* item) {
  const ItemData* data = item ? item->itemData() : nullptr;
  return data ? data->id : std::string();
}

}  // namespace

// ---- state ----

void Scene::InitData() {
  // Returns the scene to its state before a load. InitMap runs this before taking new data and
  // ClearScene runs it after tearing down, so whatever is added to the per-map state needs its
  // reset here.
  isSBOpen = false;
  sunPercent = 0.0f;
  lampLight = 0.0f;
  needLoadResNum = 0;
  canTouch = false;
  isGameStart = false;
  clrCameraTouchId = -1;
  clrStorageBoxTouchId = -1;
  cameraMoveType = CameraMoveType::Static;
  sbCameraMoveType = StorageBoxCameraMoveType::Static;
  // Loaders are destroyed explicitly, not just released, because a pointer held elsewhere could
  // otherwise keep one alive with its handlers into this scene.
  for (auto& [name, loader] : modelLoaderDic) {
    if (loader) loader->Destroy();
  }
  modelLoaderDic.clear();
  for (const std::shared_ptr<core::ResourceLoader>& loader : resLoaders) {
    if (loader) loader->Destroy();
  }
  resLoaders.clear();
  // A character-resource load of an abandoned map must not reach the next one.
  if (core::AssetBundleManager* ab = core::AssetBundleManager::TryInstance()) {
    ab->UnBind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Scene::OnCharacterResLoadComplete));
    ab->UnBind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Scene::OnCharacterResLoadComplete));
  }
  // MapLoadComplete gave the manager raw pointers to these two roots, so it lets go of them before
  // they are freed.
  core::DepthManager::Instance().Clear();
  sceneDepthRoot.reset();
  distDepthRoot.reset();
  needLoadItemIds.clear();
  preLoadRess.clear();
  // This drops the references only. Destroying the item nodes is left to ClearScene, which does it
  // before calling here.
  items.clear();
  unbuiltRecords.clear();
  openLamps.clear();
  isElevatorExist = false;
  isEstateCarExist = false;
  isCableCarExist = false;
  SceneModel::Instance().InitData();
}

// Full teardown: item nodes first, then the map and the storage box, then the shared reset. After
// this the next load builds a new storage box, whereas InitMap alone keeps the existing one.
void Scene::ClearScene() {
  if (core::AudioManager* audio = core::AudioManager::TryInstance()) audio->Clear();
  for (const engine::Ref<items::BaseItem>& item : items) {
    // The whole node is destroyed, not just the item on it; an entry whose object is already gone
    // is passed over.
    if (items::BaseItem* live = item.Get()) engine::Object::Destroy(live->GetNode());
  }
  items.clear();
  if (map) {
    map->ClearMap();
    map->Destroy();
    map.reset();
  }
  if (storageBox) {
    storageBox->Clear();
    storageBox->Destroy();
    storageBox.reset();
  }
  storageBoxDepthRoot.reset();
  mapData = nullptr;
  InitData();
  core::GamePoolManager::Instance().ClearPerfabPool();
}

// ---- the sequence ----

void Scene::InitMap(std::shared_ptr<MapData> data) {
  // The Map object is reused when one is left from an earlier load. InitData comes before mapData
  // is set, so nothing from the new load is wiped.
  if (!map) map = std::make_unique<Map>();
  InitData();
  mapData = std::move(data);
  if (!mapData) {
    core::Trace::LogError("场景数据为空");
    // No loader has run yet, so the error handler is called directly with an event made here. The
    // load then ends the same way as a failed layout.
    OnMapLoadError(core::BaseEvent(core::LoadEvent::LOAD_ERROR));
    return;
  }
  // The id is set and both handlers are bound before Init, so a result raised inside Init is still
  // heard.
  map->mapId = mapData->id;
  map->Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Scene::OnMapLoadComplete));
  map->Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Scene::OnMapLoadError));
  map->Init();
}

// The layout is in place and the character resources come next. The map's own handlers stay bound
// until MapLoadComplete takes them off.
void Scene::OnMapLoadComplete(const core::BaseEvent& /*evt*/) {
  core::AssetBundleManager& ab = core::AssetBundleManager::Instance();
  // Characters without their sprites are better than a scene that never opens.
  ab.Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Scene::OnCharacterResLoadComplete));
  ab.Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Scene::OnCharacterResLoadComplete));
  ab.LoadCharacterResources();
}

// Short way to the end of the sequence: no records are read and no items are built, but the
// controller is still told and isGameStart is still set, as at the end of a normal load.
void Scene::OnMapLoadError(const core::BaseEvent& /*evt*/) {
  if (map) {
    map->UnBind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Scene::OnMapLoadComplete));
    map->UnBind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Scene::OnMapLoadError));
  }
  // Without a layout nothing can be built; the map's stored records stay as they are, since
  // an empty scene saves nothing.
  core::Trace::LogError("场景无法加载，没有物件：地图 " + std::to_string(GetMapId()));
  if (SceneController* controller = clr.Get()) controller->OnSceneInitComplete();
  isGameStart = true;
}

// Serves success and failure alike. The handlers come off first because the manager is shared and
// would otherwise call this again for a later, unrelated load.
void Scene::OnCharacterResLoadComplete(const core::BaseEvent& /*evt*/) {
  core::AssetBundleManager& ab = core::AssetBundleManager::Instance();
  ab.UnBind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Scene::OnCharacterResLoadComplete));
  ab.UnBind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Scene::OnCharacterResLoadComplete));
  if (!map) return;
  // The records must be read before LoadModel decides between stored and default items; both ways
  // on from here lead there through MapLoadComplete.
  SceneModel::Instance().LoadArchiveData(map->mapId);
  // A box kept from the previous map is already loaded, so its load step is left out.
  if (storageBox) {
    MapLoadComplete();
    return;
  }
  storageBox = std::make_unique<StorageBox>();
  storageBox->Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Scene::OnStorageBoxLoadComplete));
  storageBox->Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Scene::OnStorageBoxLoadComplete));
  storageBox->Init();
}

// A box that failed to load still counts as done; the storageBox object remains and the sequence
// goes on with it.
void Scene::OnStorageBoxLoadComplete(const core::BaseEvent& /*evt*/) {
  if (!storageBox) return;
  storageBox->UnBind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Scene::OnStorageBoxLoadComplete));
  storageBox->UnBind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Scene::OnStorageBoxLoadComplete));
  MapLoadComplete();
}

// Joins layout, records and storage box. It sets up the camera and the depth roots before any item
// exists, then hands over to LoadModel.
void Scene::MapLoadComplete() {
  if (!map) return;
  core::CameraManager& camera = core::CameraManager::Instance();
  camera.SetBorder(map->sceneLayerBorder);
  camera.ResetPosition();
  sceneDepthRoot = std::make_unique<items::DepthSystem>(map->sceneLayer.Get());
  distDepthRoot = std::make_unique<items::DepthSystem>(map->distLayer.Get());
  storageBoxDepthRoot = std::make_unique<items::DepthSystem>(storageBox ? storageBox->storageBox.Get() : nullptr);
  // The manager receives plain pointers while the scene keeps ownership, so a root that is
  // replaced has to be passed to Init again.
  core::DepthManager::Instance().Init(sceneDepthRoot.get(), distDepthRoot.get(), storageBoxDepthRoot.get());
  map->UnBind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Scene::OnMapLoadComplete));
  map->UnBind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Scene::OnMapLoadError));
  if (storageBox) storageBox->screenHalfWidth = camera.wSize;
  LoadModel();
}

// Decides which records this map will have and queues a model for each kind. Stored records win
// over the layout: their placeholder nodes are deleted. Without stored records, the placeholder
// nodes themselves are turned into records. The map and the storage box make this choice
// separately.
void Scene::LoadModel() {
  SceneModel& model = SceneModel::Instance();
  ItemArchiveList& records = *model.itemArchiveData;

  if (!model.isEmptyScene) {
    ClearItem(map->sceneLayerItem.Get());
    ClearItem(map->distLayerItem.Get());
    // Walks a copy of the list, so changes to the model's list cannot upset the loop; the copied
    // pointers still lead to the same records.
    for (const ItemArchiveDataPtr& record : ItemArchiveList(records)) {
      if (record && record->itemData) AddModelLoader(record->itemData, record, record->itemData->id);
    }
  } else {
    AddItemModelLoader(map->sceneLayerItem.Get(), GC::LAYER_SCENE);
    AddItemModelLoader(map->distLayerItem.Get(), GC::LAYER_DIST);
  }

  engine::Node* boxItems = storageBox ? storageBox->itemTrans.Get() : nullptr;
  if (model.isSBArchiveExist) {
    ClearItem(boxItems);
    for (const ItemArchiveDataPtr& record : ItemArchiveList(model.storageboxData)) {
      if (record && record->itemData) AddModelLoader(record->itemData, record, record->itemData->id);
    }
  } else {
    AddItemModelLoader(boxItems, GC::LAYER_STORAGE_BOX);
  }

  // Runs after both branches, so stored and default records are seen alike. The three flags decide
  // which carriers' cargo is loaded and which box characters come out below.
  for (const ItemArchiveDataPtr& record : records) {
    const int32_t type = ScriptTypeOf(record);
    if (type == ST::ELEVATOR) isElevatorExist = true;
    if (type == ST::ESTATE_CAR) isEstateCarExist = true;
    if (type == ST::CABLE_CAR) isCableCarExist = true;
  }

  // Characters of this map, and riders of a carrier this map has, leave the box.
  const int32_t mapId = map->mapId;
  ItemArchiveList& box = model.storageboxData;
  // Goes backwards so that erasing does not shift entries still to be visited. With A, B, C in the
  // box and B leaving, C is handled at 2, B is erased at 1 and A is still at 0. Models for the box
  // records were queued above, so a moved record needs no second queuing.
  for (size_t i = box.size(); i-- > 0;) {
    ItemArchiveDataPtr record = box[i];
    if (!record) continue;
    const bool here = record->mapId == mapId || (record->mapId == GC::MAP_ELEVATOR && isElevatorExist) ||
                      (record->mapId == GC::MAP_ESTATE_CAR && isEstateCarExist) ||
                      (record->mapId == GC::MAP_CABLE_CAR && isCableCarExist);
    if (here) {
      // A carrier's rider also gets the scene layer. It is mapId, left unchanged, that later makes
      // InitItems attach it to the carrier.
      record->layer = GC::LAYER_SCENE;
      box.erase(box.begin() + static_cast<std::ptrdiff_t>(i));
      records.push_back(record);
    } else {
      record->layer = GC::LAYER_STORAGE_BOX;
    }
  }

  if (isElevatorExist) {
    for (const ItemArchiveDataPtr& record : ItemArchiveList(model.elevatorData)) {
      if (record && record->itemData) AddModelLoader(record->itemData, record, record->itemData->id);
    }
  }
  // Starts the rest of the chain: estate car, cable car, then StartLoadResources. It has to come
  // last, since a carrier layout may still add models and the loaders are counted only once.
  AddEstateCarModelLoader();
}

// With stored cargo, or without this car, the chain goes on at once. An empty cargo list means the
// default layout is loaded first, and the chain resumes in OnEstateCarLoadComplete.
void Scene::AddEstateCarModelLoader() {
  SceneModel& model = SceneModel::Instance();
  if (isEstateCarExist) {
    if (model.estateCarData.empty()) {
      auto loader = core::ResourceLoader::Create("prefabs/map/estatecar", "estatecar.prefab");
      loader->Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Scene::OnEstateCarLoadComplete));
      loader->Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Scene::OnEstateCarLoadComplete));
      // Stored before Load, because the completion handler looks for the loader in resLoaders to
      // remove it and may run inside Load.
      resLoaders.push_back(loader);
      loader->Load();
      return;
    }
    for (const ItemArchiveDataPtr& record : ItemArchiveList(model.estateCarData)) {
      if (record && record->itemData) AddModelLoader(record->itemData, record, record->itemData->id);
    }
  }
  AddCableCarModelLoader();
}

// Same steps as for the estate car, but this is the last link before the model loaders start.
void Scene::AddCableCarModelLoader() {
  SceneModel& model = SceneModel::Instance();
  if (isCableCarExist) {
    if (model.cableCarData.empty()) {
      auto loader = core::ResourceLoader::Create("prefabs/map/cablecar", "cablecar.prefab");
      loader->Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Scene::OnCableCarLoadComplete));
      loader->Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Scene::OnCableCarLoadComplete));
      resLoaders.push_back(loader);
      loader->Load();
      return;
    }
    for (const ItemArchiveDataPtr& record : ItemArchiveList(model.cableCarData)) {
      if (record && record->itemData) AddModelLoader(record->itemData, record, record->itemData->id);
    }
  }
  StartLoadResources();
}

namespace {

// Builds the cargo of a carrier layout into records and drops the instance and the loader.
// A layout that fails to load leaves the carrier empty.
void TakeCargoLayout(Scene& scene, const core::BaseEvent& evt, int32_t layer) {
  auto* loader = evt.SenderAs<core::ResourceLoader>();
  // An error event yields no prefab, so failure and a wrong resource type both end in the logging
  // branch below.
  std::shared_ptr<engine::Prefab> prefab =
      loader && evt.EventName() == core::LoadEvent::LOAD_COMPLETE ? loader->GetResource<engine::Prefab>() : nullptr;
  if (engine::Node* root = prefab ? prefab->Instantiate() : nullptr) {
    scene.AddItemModelLoader(root, layer);
    // By now the child nodes have become records and are gone; only the empty root is left to
    // remove.
    engine::Object::DestroyImmediate(root);
  } else {
    core::Trace::LogError("载具物件布局加载失败：" + (loader ? loader->path : std::string()));
  }
  if (!loader) return;
  loader->Destroy();
  // This may release the last reference, so the loader is not used after it. The lambda only
  // compares addresses.
  std::erase_if(scene.resLoaders, [loader](const std::shared_ptr<core::ResourceLoader>& l) { return l.get() == loader; });
}

}  // namespace

void Scene::OnEstateCarLoadComplete(const core::BaseEvent& evt) {
  TakeCargoLayout(*this, evt, GC::LAYER_ESTATE_CAR);
  AddCableCarModelLoader();
}

void Scene::OnCableCarLoadComplete(const core::BaseEvent& evt) {
  TakeCargoLayout(*this, evt, GC::LAYER_CABLE_CAR);
  StartLoadResources();
}

// Starts every queued model together. The loaders are copied out of the dictionary first: the last
// completion can run on into later steps, and this loop must not depend on the dictionary staying
// unchanged.
void Scene::StartLoadResources() {
  std::vector<std::shared_ptr<core::ResourceLoader>> loaders;
  for (const auto& [name, loader] : modelLoaderDic) {
    if (loader) loaders.push_back(loader);
  }
  // Counted before any starts: a loader may report at once.
  needLoadResNum = static_cast<int32_t>(loaders.size());
  if (loaders.empty()) {
    // A map that names no model at all goes straight on to the effects.
    needLoadItemIds.clear();
    LoadResources();
    return;
  }
  for (const std::shared_ptr<core::ResourceLoader>& loader : loaders) loader->Load();
}

void Scene::OnModelLoadComplete(const core::BaseEvent& evt) {
  auto* loader = evt.SenderAs<core::ResourceLoader>();
  // InitData sets the counter to 0, so an event that arrives when nothing is awaited is ignored
  // instead of pushing the count below zero.
  if (!loader || needLoadResNum <= 0) return;
  if (evt.EventName() != core::LoadEvent::LOAD_COMPLETE || !loader->GetResource<engine::Prefab>()) {
    core::Trace::LogError("模型加载失败：" + loader->path);
  }
  // A failed model counts as finished too. Unlike effect loaders, model loaders are not destroyed
  // here; they stay in modelLoaderDic until InitData.
  needLoadResNum -= 1;
  if (needLoadResNum > 0) return;
  needLoadItemIds.clear();
  LoadResources();
}

// Keeps the order of first request and drops repeats, so each effect path gets one loader and one
// pool.
void Scene::AddPreLoadResource(const std::string& path) {
  if (!Contains(preLoadRess, path)) preLoadRess.push_back(path);
}

// The built-in effects are added on every load, so the list cannot be empty and, unlike
// StartLoadResources, this step needs no branch for zero loaders.
void Scene::LoadResources() {
  for (const std::string* name : {&core::EffectConst::WATER_WAVE, &core::EffectConst::WATER_FALL,
                                  &core::EffectConst::EXPLODE_1, &core::EffectConst::BLINK_1}) {
    AddPreLoadResource(core::PathConst::EFFECT + *name);
  }
  std::vector<std::shared_ptr<core::ResourceLoader>> loaders;
  for (const std::string& path : preLoadRess) {
    // The last path segment names the prefab file: "a/b" gives "b.prefab". With no slash, npos + 1
    // wraps to 0 and the whole path is used.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    auto loader = core::ResourceLoader::Create(path, name + ".prefab", true);
    loader->Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Scene::OnResLoadComplete));
    loader->Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Scene::OnResLoadComplete));
    loaders.push_back(loader);
  }
  // Kept in resLoaders before starting, since each completion erases its own entry. The start loop
  // walks the local list, which those erasures do not touch.
  resLoaders.insert(resLoaders.end(), loaders.begin(), loaders.end());
  needLoadResNum = static_cast<int32_t>(loaders.size());
  for (const std::shared_ptr<core::ResourceLoader>& loader : loaders) loader->Load();
}

// Pools each effect as it arrives, and on the last one builds the items and opens the scene. The
// counter is the one the models used; that is possible because the model phase has ended before
// this one sets it.
void Scene::OnResLoadComplete(const core::BaseEvent& evt) {
  auto* loader = evt.SenderAs<core::ResourceLoader>();
  if (!loader || needLoadResNum <= 0) return;
  needLoadResNum -= 1;
  std::shared_ptr<engine::Prefab> prefab =
      evt.EventName() == core::LoadEvent::LOAD_COMPLETE ? loader->GetResource<engine::Prefab>() : nullptr;
  if (prefab) {
    // The pool is registered under the loader's path, the same EFFECT path that was queued, so it
    // must be asked for by that path.
    core::GamePoolManager::Instance().InitPrefabPool(loader->path, prefab, 1, 50, 1, 10);
  } else {
    core::Trace::LogError("特效加载失败：" + loader->path);
  }
  loader->Destroy();
  std::erase_if(resLoaders, [loader](const std::shared_ptr<core::ResourceLoader>& l) { return l.get() == loader; });
  if (needLoadResNum > 0) return;

  // The stored camera position goes first because InitItems may then move the camera to an
  // arriving carrier.
  core::CameraManager::Instance().SetPositionX(SceneModel::Instance().cameraX);
  try {
    InitItems();
  } catch (const std::exception& e) {
    // The scene opens with what was built rather than stay behind the curtain.
    core::Trace::LogError(std::string("场景物件创建失败：") + e.what());
  }
  // From here on everything runs even if InitItems threw, so the controller always hears that the
  // scene is ready.
  core::AssetBundleManager::Instance().ClearAssets(false);
  if (SceneController* controller = clr.Get()) controller->OnSceneInitComplete();
  isGameStart = true;
}

// ---- default records ----

void Scene::AddItemModelLoader(engine::Node* node, int32_t layer) {
  // Turns the placeholder nodes of a layout into records, queues their models and deletes the
  // nodes. How a node's name is read depends on the layer: a plain kind id on the map and on
  // carriers, four comma-separated parts in the storage box.
  if (!node || !map) return;
  SceneModel& model = SceneModel::Instance();
  const std::vector<engine::Node*> children = node->GetChildren();
  for (size_t i = children.size(); i-- > 0;) {
    engine::Node* child = children[i];
    const std::string name = child->GetName();
    const engine::Vector3 position = child->GetPosition();
    ItemArchiveDataPtr record;
    if (layer == GC::LAYER_SCENE || layer == GC::LAYER_DIST) {
      if (std::shared_ptr<ItemData> data = model.GetItemData(name)) {
        record = items::BaseItem::CreateBasicData(data, layer, position.x, position.y, true);
        record->index = model.GenerateItemIndex();
        record->mapId = map->mapId;
        model.itemArchiveData->push_back(record);
      }
    } else if (layer == GC::LAYER_STORAGE_BOX) {
      const std::vector<std::string> parts = Split(name, ',');
      // "character3,2,1.5,-4" gives kind character3, home map 2, position 1.5 and -4, and index 3.
      // The position comes from the name, not from the node. A kind without a character number is
      // refused, so default box entries at this level are characters only.
      std::shared_ptr<ItemData> data = parts.size() == 4 ? model.GetItemData(parts[0]) : nullptr;
      int32_t homeMap = 0;
      float x = 0.0f;
      float y = 0.0f;
      uint32_t index = 0;
      if (data && ParseNumber(parts[1], homeMap) && ParseNumber(parts[2], x) && ParseNumber(parts[3], y) &&
          CharacterIndex(data->id, index)) {
        record = items::BaseItem::CreateBasicData(data, GC::LAYER_STORAGE_BOX, x, y, true);
        record->index = index;
        record->mapId = homeMap;
        model.storageboxData.push_back(record);
      }
    } else if (IsCarrierLayer(layer)) {
      if (std::shared_ptr<ItemData> data = model.GetItemData(name)) {
        const engine::Vector3 local = child->GetLocalPosition();
        // Cargo is recorded on the scene layer and tied to its carrier by mapId. The local
        // position is kept as well, because InitItems places the cargo relative to the carrier.
        record = items::BaseItem::CreateBasicData(data, GC::LAYER_SCENE, position.x, position.y, true);
        record->index = model.GenerateItemIndex();
        record->localX = local.x;
        record->localY = local.y;
        record->mapId = CarrierMapId(layer);
        (layer == GC::LAYER_CABLE_CAR ? model.cableCarData : model.estateCarData).push_back(record);
      }
    }
    if (record) {
      AddModelLoader(record->itemData, record, record->itemData->id);
      // The original layer is passed on, not record->layer: for cargo the record says scene, and
      // the children would otherwise land in the map's list instead of the carrier's.
      AddChildItemModelLoader(record, child, layer, record->mapId);
    } else {
      core::Trace::LogError("ID为" + name + "的物件不存在");
    }
    // Deleted only after its children have been read. If the name gave no record, the nodes below
    // it are never looked at.
    engine::Object::DestroyImmediate(child);
  }
}

// Reads attached nodes named "kind,side,type" and links them to the parent by index. A leading
// capital C marks a link to an existing character instead of a new item: "Ccharacter12,front,1"
// links index 12 on the front side with attach type 1. An ordinary attached kind id must therefore
// not begin with C.
void Scene::AddChildItemModelLoader(const ItemArchiveDataPtr& parentItem, engine::Node* parentTrans, int32_t layer,
                                    int32_t mapId) {
  if (!parentItem || !parentTrans) return;
  SceneModel& model = SceneModel::Instance();
  for (engine::Node* child : parentTrans->GetChildren()) {
    const std::string name = child->GetName();
    const std::vector<std::string> parts = Split(name, ',');
    const bool isLink = parts.size() == 3 && parts[0].size() > 1 && parts[0][0] == 'C';
    const std::string kindId = isLink ? parts[0].substr(1) : (parts.empty() ? std::string() : parts[0]);
    std::shared_ptr<ItemData> data = parts.size() == 3 ? model.GetItemData(kindId) : nullptr;
    int32_t attachType = 0;
    uint32_t index = 0;
    // The test on data comes first: data is set only when there are exactly three parts, which
    // makes parts[2] valid here.
    if (!data || !ParseNumber(parts[2], attachType) || (isLink && !CharacterIndex(kindId, index))) {
      core::Trace::LogError("ID为" + name + "的物件不存在");
      continue;
    }
    const engine::Vector3 position = child->GetPosition();
    const engine::Vector3 local = child->GetLocalPosition();
    ItemArchiveDataPtr record;
    if (isLink) {
      // A character rides a carrier: its own record moves aboard.
      if (IsCarrierLayer(layer)) {
        ItemArchiveDataPtr character = model.GetItemArchiveData(kindId);
        // Only a character whose mapId is 0 is moved aboard. One with another mapId keeps its
        // place, though the link below is still added to the parent.
        if (character && character->mapId == 0) {
          character->localX = local.x;
          character->localY = local.y;
          character->mapId = CarrierMapId(layer);
          character->layer = GC::LAYER_SCENE;
        }
      }
    } else {
      if (IsCarrierLayer(layer)) {
        record = items::BaseItem::CreateBasicData(data, GC::LAYER_SCENE, position.x, position.y, true);
        record->localX = local.x;
        record->localY = local.y;
        record->mapId = CarrierMapId(layer);
      } else {
        record = items::BaseItem::CreateBasicData(data, layer, position.x, position.y, true);
        // Children take the parent's map id, so a storage-box parent and its attached items pass
        // or fail the "here" test in LoadModel together.
        record->mapId = mapId;
      }
      record->index = model.GenerateItemIndex();
      // A link uses the character's own number and a new item uses its generated index; from here
      // on both are linked in the same way.
      index = record->index;
      if (layer == GC::LAYER_CABLE_CAR) {
        model.cableCarData.push_back(record);
      } else if (layer == GC::LAYER_ESTATE_CAR) {
        model.estateCarData.push_back(record);
      } else if (layer == GC::LAYER_STORAGE_BOX) {
        model.storageboxData.push_back(record);
      } else {
        model.itemArchiveData->push_back(record);
      }
    }
    // With an unknown side word the record still exists and gets its model, but the parent holds
    // no link to it.
    if (std::vector<ChildNodeData>* side = SideList(*parentItem, parts[1])) side->emplace_back(index, attachType);
    if (record) {
      // Only new items are followed further down; nodes below a character link are not read.
      AddChildItemModelLoader(record, child, layer, mapId);
      AddModelLoader(data, record, data->id);
    }
  }
}

// Queues the model of a kind and, recursively, of the kinds it can create, change into, pack or be
// composed into, so they are loaded before play. Loaders are only created here; StartLoadResources
// starts them. Callers pass either the kind data or just an id to look up.
void Scene::AddModelLoader(std::shared_ptr<ItemData> data, const ItemArchiveDataPtr& archiveData,
                           const std::string& id) {
  SceneModel& model = SceneModel::Instance();
  if (!data) {
    if (Contains(needLoadItemIds, id)) return;
    data = model.GetItemData(id);
    if (!data) {
      core::Trace::LogError("物件ID为" + id + "的物件不存在");
      return;
    }
  }
  // Must come before the check for known kinds: two creators of one kind can name different
  // products in stringParam, and the second would otherwise be dropped.
  if (archiveData && data->scriptType == ST::ITEM_CREATOR_C && !archiveData->stringParam.empty()) {
    AddModelLoader(nullptr, nullptr, archiveData->stringParam);
  }
  if (Contains(needLoadItemIds, data->id)) return;
  // Marked before the recursion below, which ends cycles: if A changes into B and B into A, the
  // second visit to A returns at once.
  needLoadItemIds.push_back(data->id);

  // Several kinds may share a model, so loaders are kept by model name and the later kinds add
  // none.
  if (modelLoaderDic.find(data->model) == modelLoaderDic.end()) {
    auto loader = core::ResourceLoader::Create(core::PathConst::MODEL + data->model, data->model + ".prefab", true);
    loader->Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Scene::OnModelLoadComplete));
    loader->Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Scene::OnModelLoadComplete));
    modelLoaderDic[data->model] = loader;
  }
  for (const std::vector<std::string>* ids : {&data->createIds, &data->changeIds, &data->packIds}) {
    for (const std::string& other : *ids) AddModelLoader(nullptr, nullptr, other);
  }
  if (!data->effect.empty()) AddPreLoadResource(core::PathConst::EFFECT + data->effect);
  if (!data->dragEfc.empty()) AddPreLoadResource(core::PathConst::EFFECT + data->dragEfc);
  std::vector<std::shared_ptr<ComposeData>> compose = model.GetComposeData(data->id);
  if (!compose.empty()) {
    // The rows are stored on the shared kind data, so besides queuing models this step also fills
    // in its compose table.
    data->composeData = compose;
    for (const std::shared_ptr<ComposeData>& row : compose) {
      if (row) AddModelLoader(nullptr, nullptr, row->id3);
    }
  }
}

// ---- building the items ----

void Scene::NoteUnbuiltRecords(bool hasElevator, bool hasEstateCar) {
  // Collects records that have no live item into unbuiltRecords, so that a failed creation does
  // not lose them. A record counts as built when a live item holds the record itself or one with
  // the same index.
  SceneModel& model = SceneModel::Instance();
  std::unordered_set<const ItemArchiveData*> live;
  std::unordered_set<uint32_t> liveIndexes;
  for (const engine::Ref<items::BaseItem>& ref : items) {
    const items::BaseItem* item = ref.Get();
    if (!item || !item->archiveData) continue;
    live.insert(item->archiveData.get());
    liveIndexes.insert(item->archiveData->index);
  }
  unbuiltRecords.clear();
  auto note = [&](const ItemArchiveList& list) {
    for (const ItemArchiveDataPtr& record : list) {
      // A record replaced by a live item with the same index is not kept twice.
      if (record && !live.count(record.get()) && !liveIndexes.count(record->index)) {
        core::Trace::LogError("物件未能创建，存档保留其记录：" + std::to_string(record->index) + " " +
                              (record->itemData ? record->itemData->id : std::string()));
        unbuiltRecords.push_back(record);
      }
    }
  };
  note(*model.itemArchiveData);
  note(model.storageboxData);
  // Cargo is checked only for carriers on this map. InitItems did not try to build the others, so
  // their absence is no failure.
  if (hasElevator) note(model.elevatorData);
  if (hasEstateCar) note(model.estateCarData);
  if (isCableCarExist) note(model.cableCarData);
}

// Builds in passes, and the order matters: all items are created before any link is made, since a
// link names its child by index and that child may come later or from another list. Platforms,
// state resets, carriers, arrivals and depth sorting follow, each relying on the passes before it.
void Scene::InitItems() {
  SceneModel& model = SceneModel::Instance();
  // One item whose class throws costs only that item; the scene still opens.
  auto guarded = [](const char* step, const std::string& kind, auto&& action) {
    try {
      action();
    } catch (const std::exception& e) {
      core::Trace::LogError(std::string(step) + "失败：" + kind + " " + e.what());
    }
  };
  auto build = [&](const ItemArchiveList& list) {
    // Iterates over a copy, so an item that changes the model's list while being created does not
    // disturb the loop.
    for (const ItemArchiveDataPtr& record : ItemArchiveList(list)) {
      guarded("物件创建", record && record->itemData ? record->itemData->id : std::string(),
              [&] { InitItem(record, false, false); });
    }
  };

  bool hasElevator = false;
  bool hasEstateCar = false;
  for (const ItemArchiveDataPtr& record : *model.itemArchiveData) {
    hasElevator = hasElevator || ScriptTypeOf(record) == ST::ELEVATOR;
    hasEstateCar = hasEstateCar || ScriptTypeOf(record) == ST::ESTATE_CAR;
  }
  build(*model.itemArchiveData);
  build(model.storageboxData);
  if (hasElevator) build(model.elevatorData);
  if (hasEstateCar) build(model.estateCarData);
  if (isCableCarExist) build(model.cableCarData);

  // A snapshot, because linking may change items. The passes below cover only what was built here,
  // and each Get is checked in case an entry has gone since.
  const std::vector<engine::Ref<items::BaseItem>> built = items;
  NoteUnbuiltRecords(hasElevator, hasEstateCar);
  for (const engine::Ref<items::BaseItem>& ref : built) {
    items::BaseItem* item = ref.Get();
    if (!item || !item->archiveData) continue;
    // All four sides form one guarded step: if the front side throws, this item's remaining sides
    // are left out, but other items are still linked.
    guarded("子物件连接", KindOf(item), [&] {
      const ItemArchiveData& record = *item->archiveData;
      AttachChildNode(item, record.frontNodes, core::DepthType::Front);
      AttachChildNode(item, record.aheadNodes, core::DepthType::Ahead);
      AttachChildNode(item, record.behindNodes, core::DepthType::Behind);
      AttachChildNode(item, record.backNodes, core::DepthType::Back);
    });
  }

  // Only for a map started from its layout. It follows the linking because attached items are told
  // apart by parentItem and must stay with their parent.
  if (model.isEmptyScene) {
    for (const engine::Ref<items::BaseItem>& ref : built) {
      items::BaseItem* item = ref.Get();
      if (item && !item->parentItem && item->itemData() && item->itemData()->placeType != 0) {
        guarded("放回平台", KindOf(item), [&] { item->PutBackPlatform(); });
      }
    }
  }

  for (const engine::Ref<items::BaseItem>& ref : built) {
    if (items::BaseItem* item = ref.Get()) guarded("状态重置", KindOf(item), [&] { item->ResetState(); });
  }

  ChangeSunLight(1.0f);

  items::BaseItem* elevator = GetItemByScriptType(ST::ELEVATOR);
  items::BaseItem* estateCar = GetItemByScriptType(ST::ESTATE_CAR);
  items::BaseItem* cableCar = GetItemByScriptType(ST::CABLE_CAR);
  if (elevator || estateCar || cableCar) {
    for (const engine::Ref<items::BaseItem>& ref : std::vector<engine::Ref<items::BaseItem>>(items)) {
      items::BaseItem* item = ref.Get();
      // An item with a parent is skipped here, since it moves along with that parent; only
      // top-level cargo is attached to the carrier.
      if (!item || item->parentItem || !item->archiveData) continue;
      const int32_t onMap = item->archiveData->mapId;
      items::BaseItem* carrier = onMap == GC::MAP_ELEVATOR     ? elevator
                                 : onMap == GC::MAP_ESTATE_CAR ? estateCar
                                 : onMap == GC::MAP_CABLE_CAR  ? cableCar
                                                               : nullptr;
      if (!carrier) continue;
      guarded("载具物件连接", KindOf(item), [&] {
        carrier->AttachItem(item, core::DepthType::Behind, items::BaseItem::AttachType::Place, false);
        // Set after attaching, because the stored values are relative to the carrier: cargo saved
        // at 3, -1 is put at 3, -1 from the carrier's origin.
        item->SetLocalPosition(item->archiveData->localX, item->archiveData->localY);
      });
    }
    // The storage box lays its characters out again with its own behaviour.
  }

  // Arrival after a ride: the camera goes to the carrier, which plays its arrival once its
  // class is in the game (the elevator opens its doors, the cars drive in); a kind without
  // its class does nothing. The flags never outlive the map they were set for.
  core::CameraManager& camera = core::CameraManager::Instance();
  if (model.isElevatorTransfer && elevator) camera.SetPositionX(elevator->GetPosition().x);
  if (model.isElevatorTransfer) {
    if (auto* cabin = dynamic_cast<items::ElevatorCabin*>(elevator)) cabin->SetState(items::ElevatorCabin::OPEN);
  }
  // Cleared even when no elevator was found, so the arrival is not played on a later map.
  model.isElevatorTransfer = false;
  if (elevator) elevator->ResetAllArchiveDataPosition();

  // The cars drive or glide in from where their class starts them.
  auto arrive = [&](items::BaseItem* carrier) {
    // The camera is placed before the animation starts, so it takes the carrier's position as it
    // stands after the state reset. The carrier must not be null; both calls below check that.
    camera.SetPositionX(carrier->GetPosition().x);
    if (auto* moving = dynamic_cast<MovingCarrier*>(carrier)) {
      guarded("载具到达", KindOf(carrier), [&] { moving->PlayMoveAnim(true); });
    }
  };
  if (model.isEstateCarTransfer && estateCar) arrive(estateCar);
  model.isEstateCarTransfer = false;
  if (estateCar) estateCar->ResetAllArchiveDataPosition();
  if (model.isCableCarTransfer && cableCar) arrive(cableCar);
  model.isCableCarTransfer = false;
  if (cableCar) cableCar->ResetAllArchiveDataPosition();

  if (storageBox) storageBox->InitStorageBoxItems();

  // Sorting is last because linking, carrier attachment and the storage box layout can all change
  // what each layer holds.
  core::DepthManager& depth = core::DepthManager::Instance();
  depth.SortSceneLayer(true);
  depth.SortDistLayer(true);
  depth.SortStorageBoxLayer(true);
}

// Empties a node but keeps the node itself; null is accepted, as when there is no storage box. The
// children are listed up front because destroying them changes the node's own list.
void Scene::ClearItem(engine::Node* node) {
  if (!node) return;
  const std::vector<engine::Node*> children = node->GetChildren();
  for (size_t i = children.size(); i-- > 0;) engine::Object::DestroyImmediate(children[i]);
}

}  // namespace scene
