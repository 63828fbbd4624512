#pragma once
// The playing field: one map at a time with its items. It loads a map with its items
// (SceneLoading.cpp), creates, changes and removes items (SceneItems.cpp), and routes
// touches to the items and the camera (SceneTouch.cpp).
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/BaseEvent.h"
#include "core/DepthNode.h"
#include "core/Singleton.h"
#include "core/Trackable.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"
#include "scene/ItemArchiveData.h"
#include "scene/ItemData.h"
#include "scene/MapData.h"
#include "scene/TouchEventData.h"

namespace core {
class ResourceLoader;
}

namespace items {
class BaseItem;
class DepthSystem;
}

namespace scene {

class Map;
class SceneController;
class SceneModel;
class StorageBox;

class Scene : public core::Singleton<Scene> {
 public:
  ~Scene() override;

  // Starts loading map `data`: layout, character resources, storage box, models and effects,
  // then the items; the controller hears OnSceneInitComplete when the scene is ready. A
  // layout or an asset that fails to load is logged and loading goes on without it.
  void InitMap(std::shared_ptr<MapData> data);
  // Resets the per-map state (loads, depth roots, items list, light, the model's selection).
  void InitData();
  // Destroys every item, the map layout, the storage box and the effect pools.
  void ClearScene();
  // The scene stops taking frames and touches.
  void StopGame();
  bool IsGameStart() const { return isGameStart; }

  // Packs every item into the model's archive when a map is running and has items.
  void SaveMapArchive();
  // The current map's id, or 0 when no map is loaded.
  int32_t GetMapId() const;

  // Every finger's drag or press ends as a release.
  void ReleaseAllTouch();
  // RemoveItem of the live item with this archive index.
  void RemoveItemByIndex(uint32_t index, bool removeRelationship);

  // ---- loading a map (SceneLoading.cpp), in the order the steps run ----
  void OnMapLoadComplete(const core::BaseEvent& evt);
  // The layout failed: the scene is ready without items.
  void OnMapLoadError(const core::BaseEvent& evt);
  void OnCharacterResLoadComplete(const core::BaseEvent& evt);
  void OnStorageBoxLoadComplete(const core::BaseEvent& evt);
  void MapLoadComplete();
  void LoadModel();
  // Builds records from the default item nodes under `node` for `layer` (0 scene, 1 distant,
  // 9 storage box, 10 estate car, 11 cable car) and queues their models; the nodes go.
  void AddItemModelLoader(engine::Node* node, int32_t layer);
  void AddChildItemModelLoader(const std::shared_ptr<ItemArchiveData>& parentItem, engine::Node* parentTrans,
                               int32_t layer, int32_t mapId);
  // Queues a kind's model once, with the kinds it creates, changes into, packs and composes.
  void AddModelLoader(std::shared_ptr<ItemData> data, const std::shared_ptr<ItemArchiveData>& archiveData,
                      const std::string& id);
  void AddEstateCarModelLoader();
  void AddCableCarModelLoader();
  void OnEstateCarLoadComplete(const core::BaseEvent& evt);
  void OnCableCarLoadComplete(const core::BaseEvent& evt);
  void StartLoadResources();
  // A model load ended; a failed one counts as done and its items are not built.
  void OnModelLoadComplete(const core::BaseEvent& evt);
  void AddPreLoadResource(const std::string& path);
  void LoadResources();
  // An effect load ended; a failed one counts as done and gets no pool.
  void OnResLoadComplete(const core::BaseEvent& evt);
  void InitItems();
  // Keeps the records of the lists just built that produced no live item (unbuiltRecords).
  void NoteUnbuiltRecords(bool hasElevator, bool hasEstateCar);
  // Destroys every child of the node at once, last child first.
  void ClearItem(engine::Node* node);

  // ---- items (SceneItems.cpp) ----
  // The live item of a record: null (logged) when the kind's model was not loaded.
  items::BaseItem* InitItem(std::shared_ptr<ItemArchiveData> archiveData, bool isChange, bool isGameInit);
  // A new item of kind `id`; null for an unknown kind, or (logged) when its model was not
  // loaded for this map.
  items::BaseItem* CreateItem(const std::string& id, float pos_x, float pos_y, int32_t layer);
  // The item turned into kind `id` under the same index and record; null when it has child
  // items, the kind is unknown or its model was not loaded (the item is then left as it was).
  items::BaseItem* ChangeItem(items::BaseItem* item, const std::string& id);
  void AttachChildNode(items::BaseItem* item, const std::vector<ChildNodeData>& childNodes, core::DepthType depthType);
  // Parents the item's node and depth node by its record's layer.
  void SetItemParent(items::BaseItem* item);
  void AttachItemToLayer(items::BaseItem* item, int32_t layer);
  items::BaseItem* GetItem(uint32_t index) const;
  // The first live item whose kind has this script type, else null (SceneServices.cpp).
  items::BaseItem* GetItemByScriptType(int32_t scriptType) const;
  void AddItem(items::BaseItem* item);
  // False for a missing item. With removeRelationship the child items go too and the links of
  // created items and their creator are cleared, live or stored.
  bool RemoveItem(items::BaseItem* item, bool removeRelationship);

  // ---- item queries, map id and border, light and camera (SceneServices.cpp) ----
  // Every live item whose kind has this script type, in creation order; empty when none.
  std::vector<engine::Ref<items::BaseItem>> GetItemsByScriptType(int32_t scriptType) const;
  // The first live item of kind `id`; null for an empty id or when there is none.
  items::BaseItem* GetItemById(const std::string& id) const;
  // World x of the current map's right edge, or 0 when no map is loaded.
  float GetMapBorder() const;
  // The light: open lamps + the map's basic light + sun percent × the map's sun weight.
  void OpenLamp(uint32_t index, float val);
  void CloseLamp(uint32_t index);
  void UpdateLight();
  void ResetLight();
  void ChangeSunLight(float percent);
  void ChangeSunState(bool isSun);
  // Puts the storage box at the camera's x.
  void OnCameraChange(float percent);

  // Per-frame steps forwarded by the controller.
  void Update();
  void LateUpdate();

  // ---- state ----
  core::WeakRef<SceneController> clr;
  std::shared_ptr<MapData> mapData;
  // Every live item of the scene, in creation order.
  std::vector<engine::Ref<items::BaseItem>> items;
  // Touches are processed.
  bool canTouch = false;
  // The scene is loaded and running.
  bool isGameStart = false;
  float sunPercent = 0.0f;
  float lampLight = 0.0f;
  // Open lamps by item index, with their light amount.
  std::unordered_map<uint32_t, float> openLamps;

  // ---- loading state ----
  // Layout of the current map and its storage box; null after a clear.
  std::unique_ptr<Map> map;
  std::unique_ptr<StorageBox> storageBox;
  // Kind ids already queued for loading.
  std::vector<std::string> needLoadItemIds;
  // Loads still outstanding in the current phase.
  int32_t needLoadResNum = 0;
  // Effect paths to preload, without duplicates.
  std::vector<std::string> preLoadRess;
  // One loader per model name; the loaded models stay here for item creation.
  std::map<std::string, std::shared_ptr<core::ResourceLoader>> modelLoaderDic;
  // Records of this map that loading could not build (a model that failed to load, a class
  // that threw); they are saved as they are, so a missing asset never costs saved items.
  ItemArchiveList unbuiltRecords;
  // The map's records hold an elevator, an estate car, a cable car.
  bool isElevatorExist = false;
  bool isEstateCarExist = false;
  bool isCableCarExist = false;
  // Roots of the depth trees of the scene layer, the distant layer and the storage box.
  std::unique_ptr<items::DepthSystem> sceneDepthRoot;
  std::unique_ptr<items::DepthSystem> distDepthRoot;
  std::unique_ptr<items::DepthSystem> storageBoxDepthRoot;
  // Effect and carrier cargo loads in flight; dropped with the map.
  std::vector<std::shared_ptr<core::ResourceLoader>> resLoaders;

  // ---- touch and camera drag (SceneTouch.cpp) ----
  enum class CameraMoveType : int32_t { Static = 0, Interia = 1, Uniform = 2, Follow = 3 };
  enum class StorageBoxCameraMoveType : int32_t { Static = 0, MoveRight = 1, MoveLeft = 2 };
  enum class StorageBoxMoveType : int32_t { Static = 0, Follow = 1, Elastic = 2 };
  static constexpr float MAX_CAMERA_MOVE_V = 80.0f;
  static constexpr float sbMoveSpeed = 4.0f;
  static constexpr float sbOpenX = 2.0f;
  static constexpr float sbCloseX = 0.0f;
  // One record per finger id 0 to 11; frames with this many touches or more are skipped.
  static constexpr int32_t MAX_TOUCH_COUNT = 12;
  // Every hit test under a finger is a point query of this length.
  static constexpr float TOUCH_RAY_LENGTH = 15.0f;

  // A finger's press, move and release (positions in screen pixels, origin bottom left).
  // Finger ids outside 0 to 11 are ignored.
  void TouchDown(const engine::Touch& touch);
  void TouchMove(const engine::Touch& touch);
  void TouchUp(const engine::Touch& touch);
  // A move's or release's finger record with its world and screen positions updated; null
  // for a finger outside 0 to 11 or a touch that began over a screen control.
  TouchEventData* TrackTouch(const engine::Touch& touch);
  // Finger 0 at a screen point: type 0 press, 1 move, 2 release; other types do nothing.
  void SimulateTouch(int32_t type, float position_x, float position_y);
  void LateUpdateCameraMove();
  // A removed item leaves every touch record that holds it.
  void ReleaseTouchItem(items::BaseItem* item);
  // The item a press at this world point takes: the first touchable one in hit order (not a
  // stored non-character), else the first untouchable one; null when none.
  items::BaseItem* FindTouchItem(const engine::Vector2& point);
  // The storage box's touch routing, scrolling and sliding. The check returns true when a
  // box button took the press.
  bool TouchDownStorageBoxCheck(const engine::Touch& touch, TouchEventData& touchEventData);
  void TouchMoveStorageBoxCheck(const engine::Touch& touch, TouchEventData& touchEventData);
  void ReleaseClrStorageBoxTouch(int32_t figureId);
  void LateUpdateStorageBoxMove();
  void LateUpdateStorageBoxCameraMove();

  // The touch being handled.
  engine::Touch touch;
  std::vector<TouchEventData> touchEvtDatas = MakeTouchEvtDatas();
  // Scratch of the hit tests.
  engine::RaycastHit2D hit;
  std::vector<engine::RaycastHit2D> hits;
  // The finger that steers the camera, -1 none.
  int32_t clrCameraTouchId = -1;
  bool isClrCameraTouchExist = false;
  CameraMoveType cameraMoveType = CameraMoveType::Static;
  // World units per second.
  float cameraMoveV = 0.0f;
  // Screen x of the edge scrolling areas, refreshed from the current width at each use.
  float cameraMoveMinArea = 0.0f;
  float cameraMoveMaxArea = 0.0f;
  float targetCameraX = std::numeric_limits<float>::max();
  // Each finger's last screen position, for a release the scene makes itself.
  std::array<engine::Vector2, MAX_TOUCH_COUNT> touchScreenPoss{};
  // Storage box state.
  StorageBoxCameraMoveType sbCameraMoveType = StorageBoxCameraMoveType::Static;
  StorageBoxMoveType sbMoveType = StorageBoxMoveType::Static;
  float sbMoveV = 0.0f;
  float targetSBY = 0.0f;
  int32_t clrStorageBoxTouchId = -1;
  bool isClrStorageBoxTouchExist = false;
  bool isSBOpen = false;

 private:
  static std::vector<TouchEventData> MakeTouchEvtDatas();
  void DispatchTouch(const engine::Touch& touch);
  static engine::Vector2 TouchWorldPoint(const engine::Vector2& screen);
  static float UnitsPerPixel();
  // The owner finger is among this frame's touches, other than `fingerId`.
  bool IsTouchOwnerPresent(int32_t ownerId, int32_t fingerId) const;
  void StorageBoxLatedUpdate();
  void StorageBoxRemoveItem(items::BaseItem* item);
  float StorageBoxGetBoxY();

 private:
  friend class core::Singleton<Scene>;
  Scene();
};

}  // namespace scene
