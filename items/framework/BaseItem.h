#pragma once
// The behaviour every interactive item carries. It sits on the item root made from the
// kind's model; the root's child "Model" holds the sprites, the box collider and the named
// points ("Front", "Back", "SitPoint", "LiePoint", "StackPoint", "DestroyPoint", "DragEfc"
// and the "Platform..." check areas). Item classes derive from it and override its hooks;
// the virtual operations below keep their slot order, and classes add theirs after them.
//
// Every item, node and component held here that something else may destroy is an
// engine::Ref, so an item destroyed during a drag or a drop leaves nothing dangling.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AudioPlayer.h"
#include "core/DepthNode.h"
#include "core/EventValue.h"
#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/ColliderData.h"
#include "items/framework/PlacePointData.h"
#include "scene/ItemArchiveData.h"
#include "scene/ItemData.h"

namespace scene {
class TouchEventData;
}

namespace items {

class DepthSystem;
class ItemComponentTrigger;

// The side of its parent a child sorts on.
using DepthType = core::DepthType;

// A record text that does not parse (a list element that is not a number, a child link
// without its two fields): the record is corrupt.
class ArchiveParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BaseItem : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(BaseItem, engine::Behaviour)

 public:
  // ---- constants ----
  // Local y of an item hung on the place point of a coat hanger (a parent of kind type 3).
  static constexpr float COAT_HANGER_Y = -0.68f;
  static constexpr float MAX_ZOOM_TIME = 0.14f;
  static constexpr float DRAG_MOVE_UP_ANIM_TIME = 0.2f;

  // The last drag index handed out.
  static inline int32_t globalDragIndex = 0;

  // ---- enumerations ----
  enum class AttachType : int32_t {
    None = 0,
    Place = 1,
    PlacePoint = 2,
    LeftHandTake = 3,
    RightHandTake = 4,
    Sit = 5,
    LieLeft = 6,
    LieRight = 7,
    PutHead = 8,
    PutFace = 9,
    PutBody = 10,
    Wear = 11,
    StackUp = 12,
    Pack = 13,
    LieCenter = 14,
    PutLeftHand = 15,
    PutRightHand = 16,
    PutLeftLeg = 17,
    PutRightLeg = 18,
    LieLeftPlace = 19,
  };
  enum class MoveAnimType : int32_t {
    Static = 0,
    MoveToLocalPoint = 1,
    MoveToTransform = 2,
    FreeFall = 3,
    Bounce = 4,
    Slide = 5,
  };
  enum class ZoomAnimType : int32_t { Static = 0, ZoomIn = 1, ZoomOut = 2 };
  enum class DragMoveAnimType : int32_t { Static = 0, MoveUp = 1 };
  enum class RotateAnimType : int32_t { Static = 0, Rotation = 1 };
  enum class ShaderType : int32_t { Default = 0, Water = 1 };
  enum class ChildDoThingType : int32_t { Eat = 0 };
  enum class MoveToTransType : int32_t { None = 0, Hand = 1 };

  BaseItem();
  ~BaseItem() override;

  // ---- fields, in the item's order ----
  engine::Ref<engine::Node> model;
  std::shared_ptr<scene::ItemArchiveData> archiveData;
  bool saveChildNodesData = true;
  std::unique_ptr<DepthSystem> depthSystem;
  engine::Ref<BaseItem> parentItem;
  std::vector<engine::Ref<BaseItem>> childItems;
  AttachType attachType = AttachType::None;
  engine::Ref<engine::Node> frontMask;
  engine::Ref<engine::Node> backMask;
  bool isDestroy = false;
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
  core::AudioPlayer audioPlayer;
  float curModelOffsetX = 0.0f;
  float targetModelOffsetX = 0.0f;
  float curModelOffsetY = 0.0f;
  float originalModelOffsetX = 0.0f;
  float originalModelOffsetY = 0.0f;
  float targetModelOffsetY = 0.0f;
  MoveAnimType moveAnimType = MoveAnimType::Static;
  engine::Vector2 moveEndPoint;
  engine::Ref<engine::Node> moveToTrans;
  MoveToTransType moveToTransType = MoveToTransType::None;
  bool needRebound = false;
  float startMoveX = 0.0f;
  float startMoveY = 0.0f;
  float moveTime = 0.0f;
  float accSpeed = 30.0f;
  float accSpeedX = 0.0f;
  float accSpeedY = 0.0f;
  float moveYInitV = 0.0f;
  float newX = 0.0f;
  float newY = 0.0f;
  int32_t reboundNum = 0;
  bool isDown = false;
  bool isArriveX = false;
  bool isArriveY = false;
  bool isSlideLeft = false;
  bool isArrivePoint = false;
  engine::Ref<BaseItem> slideItem;
  int32_t dragIndex = 0;
  engine::Vector2 dragDifVal;
  float originalDifValX = 0.0f;
  float originalDifValY = 0.0f;
  engine::Vector2 dragPosition;
  engine::Ref<engine::Node> dragEfc;
  float dragEfcZ = 0.0f;
  // 0 plain local z, 1 in front of the item, 2 behind it.
  int32_t dragEfcSortType = 0;
  engine::Ref<engine::BoxCollider2D> coll;
  bool isDrag = false;
  std::vector<ColliderData> itemColls;
  std::vector<ColliderData> itemCompColls;
  std::vector<ColliderData> platformColls;
  std::vector<engine::Ref<engine::Collider2D>> storageBoxColls;
  ZoomAnimType zoomAnimType = ZoomAnimType::Static;
  float zoomTime = 0.0f;
  DragMoveAnimType dragMoveAnimType = DragMoveAnimType::Static;
  float dragMoveUpTime = 0.0f;
  float dragMoveUpTimePercent = 0.0f;
  engine::Vector2 lastTouchPoint;
  bool isInSBArea = false;
  RotateAnimType rotateAnimType = RotateAnimType::Static;
  float curAngle = 0.0f;
  float targetAngle = 0.0f;
  bool forceStand = false;
  // Probe directions of the platform search.
  std::array<engine::Vector2, 16> checkDirs{{
      {0, -2}, {0, 2}, {-1, -2}, {1, -2}, {-1, 2}, {1, 2}, {-2, -2}, {2, -2},
      {-2, 2}, {2, 2}, {-2, -1}, {2, -1}, {-2, 1}, {2, 1}, {-2, 0}, {2, 0},
  }};
  // The model's children whose names start with "Platform"; empty when the kind has none.
  std::vector<engine::Ref<engine::Node>> platforms;
  bool inWater = false;
  float floatValue = 0.0f;
  float floatY = 0.0f;
  float floatRange = 0.0f;
  float waterHeight = 0.0f;
  engine::Ref<engine::Node> waterLine;
  bool isMuteInWater = false;
  bool isDiving = false;
  bool isDivingFloat = false;
  float touchDownTime = 0.0f;
  float lastTouchUpTime = 0.0f;
  uint32_t putParentItemIndex = 0;
  int32_t putParentItemAttachType = 0;
  int32_t putParentItemDepthType = 0;

  // ---- virtual operations, in slot order ----
  virtual void Init(std::shared_ptr<scene::ItemArchiveData> data);
  // The late per-frame update: the item's animations in order.
  void LateUpdate() override;
  virtual void LatedUpdateDrag();
  virtual void FreeFallComplete();
  virtual float GetSlideY(engine::Vector2 originalPoint, float curX);
  virtual void SetVisible(bool val);
  virtual void FlipHorizontal(bool turnToFront);
  virtual void SetPosition(float x, float y, float z);
  virtual bool CanSit(BaseItem* item);
  virtual bool CanDestroyItem(BaseItem* item);
  virtual bool CanTouch();
  virtual bool CanLie();
  virtual bool CanPlaceOnPoint(BaseItem* item);
  virtual bool CanPlaceOnPlatform(BaseItem* item);
  virtual bool CanPlaceInHead();
  virtual bool CanPutHead(BaseItem* item);
  virtual bool CanPlaceInFace();
  virtual bool CanPutFace();
  virtual bool CanPlaceInBody();
  virtual bool CanPutBody();
  virtual bool CanPlaceInHand();
  virtual bool CanHoldInHand();
  virtual bool CanPutHand();
  // Contact begin.
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  virtual void OnItemTriggerEnter(ColliderData collData);
  virtual void OnOtherItemTriggerEnter(BaseItem* item);
  virtual void OnPlatformCheckAreaTriggerEnter(ColliderData collData);
  virtual void OnItemCompTriggerEnter(ColliderData collData);
  // Contact end.
  void OnTriggerExit2D(engine::Collider2D* other) override;
  virtual void OnItemTriggerExit(ColliderData collData);
  virtual void OnOtherItemTriggerExit(BaseItem* item);
  virtual void OnPlatformCheckAreaTriggerExit(ColliderData collData);
  virtual void OnItemCompTriggerExit(ColliderData collData);
  virtual void TouchDown(scene::TouchEventData& touchEventData);
  virtual void PlayDragEffect(float z, int32_t sortType);
  virtual void StopDragEffect();
  virtual void PlayClickSound();
  virtual void PlayQuicklyClickSound();
  virtual void PlayDragSound();
  virtual void StopDragSound();
  virtual void AddBubbleEfc(const std::string& efcName);
  virtual void RemoveBubbleEfc();
  virtual void AddWaterLine();
  virtual void ResetComponentState();
  virtual void SetComponentTriggerEnabled(bool val);
  virtual void PlayDragRotateAnim(bool isBack);
  virtual void ResetState();
  virtual int32_t CalculateAngle();
  virtual void TouchMove(scene::TouchEventData& touchEventData);
  virtual void TriggerTouchUpEvent();
  virtual void TouchUp(scene::TouchEventData& touchEventData);
  virtual void QuicklyTouch(scene::TouchEventData& touchEventData);
  virtual void DoubleTouch(scene::TouchEventData& touchEventData);
  virtual void TouchUpOnSameItem(scene::TouchEventData& touchEventData);
  virtual void CheckColls();
  virtual bool CanPlaceOnItem(BaseItem* item);
  virtual bool CanAttatchItem();
  virtual bool CanEat();
  virtual void BeEaten(BaseItem* item);
  virtual bool CanEatThings();
  virtual void EatThings(BaseItem* eatItem);
  virtual bool ScriptCheckCollsStart();
  virtual bool ScriptCheckCollsEnd();
  virtual void SetAllCollidersEnabled(bool val);
  virtual void SetColliderEnabled(bool val);
  virtual void SetChildsColliderEnabled(bool val);
  virtual void SortCollList(std::vector<ColliderData>& list);
  virtual bool CanPlaceItem(BaseItem* item);
  virtual void PlayDestroyShakeAnim();
  virtual void OnMove();
  virtual void AddCreateItem(BaseItem* item);
  virtual void RemoveCreateItem(BaseItem* item);
  virtual bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition);
  virtual void SetChildItemLayer(BaseItem* item, int32_t layer, int32_t mapId);
  virtual void OnAttachItemComplete(bool updatePosition);
  virtual void ReleaseAttachItem(BaseItem* item);
  virtual void OnReleaseAttachItem(BaseItem* oldParent);
  virtual engine::Node* GetDestroyPoint();
  virtual engine::Node* GetSitPoint();
  virtual core::AudioPlayer GetAudioPlayer(bool is3DAudio);
  virtual engine::Node* GetLiePoint();
  virtual void UpdateFrontDepth();
  virtual void UpdateBackDepth();
  virtual void SetLayer(int32_t layer, int32_t mapId);
  virtual engine::Color32 GetBodyColor();
  virtual void StartBurn();
  virtual void Burn(float time);
  virtual void OnChildDoThing(BaseItem* item, ChildDoThingType type, const core::EventValue& parms);
  virtual void PackData(nlohmann::ordered_json& obj);
  virtual std::string PackUIntList(const std::vector<uint32_t>& list);
  virtual std::string PackIntList(const std::vector<int32_t>& list);
  virtual std::string PackStringList(const std::vector<std::string>& list);

  // ---- general helpers ----
  // The record's configuration; null without a record.
  scene::ItemData* itemData() const { return archiveData ? archiveData->itemData.get() : nullptr; }
  void SetPosition(float x, float y);
  void SetPositionX(float x);
  void SetPositionY(float y);
  engine::Vector3 GetPosition() const;
  engine::Vector3 GetLocalPosition() const;
  void SetLocalPosition(float x, float y);
  void SetRotation(const engine::Vector3& euler);
  void SetLocalRotation(const engine::Vector3& euler);
  void SetLocalRotation(float x, float y, float z);
  // Euler angles in degrees.
  engine::Vector3 GetRotation() const;
  engine::Vector3 GetLocalRotation() const;
  engine::Vector3 GetLocalScale() const;
  // Through the facing rule: the sign of x follows the record's dirX and the parent.
  void SetLocalScale(const engine::Vector3& val);
  void SetLocalScale(float x, float y, float z);
  // Local x and y as given, z kept.
  void SetLocalScale(float x, float y);
  void ResetLocalScale();
  engine::Vector3 CheckParentScale(bool isFront, const engine::Vector3& val) const;
  void ResetChildScale();
  void SetAlpha(float alpha);
  void SetParent(engine::Node* parent);
  void SetChildsVisible(bool val);
  void SetPlatformEnabled(bool val);
  void SetPlatformColliderEnable(bool val);
  void SetCollilderTriggerEnabled(bool val);
  float GetWeight() const;
  float GetHeight() const;
  engine::Node* GetStackPoint();
  // The model's child at `name` (a path), or null with the warning "物件<id> 未配置<name>":
  // the named nodes of item classes, whose steps are skipped when missing.
  engine::Node* FindModelChild(const std::string& name) const;
  // The item's own box collider takes the offset and size of the box collider on `shape`;
  // nothing when either is missing. With `withPosition`, the offset is where the shape's box
  // sits in the model (the shape's own place under the model added), not its bare offset.
  void TakeColliderShape(engine::Node* shape, bool withPosition = false);
  void PlayAudio(const std::string& name, bool isLoop);
  void RemoveAudioPlayer();
  static void SetEffectLoop(engine::Node* efc, bool val);
  bool IsStatic() const { return moveAnimType == MoveAnimType::Static; }
  MoveAnimType CurMoveAnimType() const { return moveAnimType; }
  // Ends the item: released from its parent, out of the depth tree, root destroyed.
  void DestroySelf();

  // ---- set-up steps ----
  void InitData(std::shared_ptr<scene::ItemArchiveData> data);
  void InitPlatform();

  // ---- touch and drag ----
  static int32_t GenarateDragIndex();
  void ZoomIn();
  void ZoomOut();
  void MoveUp();
  void RotateToAngle(float angle);
  void ResetAngle();
  void CalculateModelOffset(bool isLeft);

  // ---- contacts and the drop decision ----
  static bool ContainerItemColl(BaseItem* item, ItemComponentTrigger* trigger, engine::Collider2D* coll,
                                const std::vector<ColliderData>& list);
  static ColliderData RemoveColl(std::vector<ColliderData>& list, engine::Collider2D* coll);
  void ClearColls();
  bool CollNeedFront() const;
  bool CanDestory() const;

  // ---- attachment ----
  void ReleaseAllAttachItems();
  void CheckCanPutOtherScene();
  void CheckDontPutOtherSceneItem();
  bool ContainsChild(BaseItem* item) const;
  std::vector<engine::Ref<BaseItem>> GetAllChilds() const;
  bool ChildsContainCharacter() const;
  bool ChildsContainDontDestory() const;
  bool ParentIsCharacter() const;
  void SetArchiveDataPosition(engine::Vector2 point);
  void ResetArchiveDataPosition();
  void ResetAllArchiveDataPosition();

  // ---- platforms ----
  bool CheckPlatforms(std::vector<ColliderData>& platformList);
  // The landing-point search from startPoint on the surfaces of `layer` (under `parent`
  // when given).
  PlacePointData CheckPlatform(engine::Vector3 startPoint, int32_t layer, engine::Node* parent, bool onlyCheckDown,
                               bool calPlacePoint, float placeAngle, bool needBoxCast);
  engine::Node* GetPlacePoint();
  engine::Node* GetPlatform();
  engine::Node* GetPlatformPoint();
  void DropDown(const engine::Vector3& position, bool needCheckPlatform);
  void PutBackPlatform();
  // Platform placement: acceptance, the probes and the landing point on one surface.
  bool PlaceOnPlatform(BaseItem* platform, engine::Node* platformTrans, bool onlyCheckPlace, bool onlyCheckDown);
  std::vector<engine::RaycastHit2D> RaycastAll(engine::Vector2 dir, engine::Vector3 pos, int32_t layer);
  std::optional<PlacePointData> CheckPlatformHits(const std::vector<engine::RaycastHit2D>& hits,
                                                  std::vector<engine::Ref<engine::Node>>& checkedPlatforms,
                                                  engine::Node* parent, int32_t layer, bool calPlacePoint,
                                                  float placeAngle);
  PlacePointData GetPlacePoint(const engine::RaycastHit2D& hit, int32_t layer, bool calculatePoint, float placeAngle);
  PlacePointData CalculatePlacePoint(engine::Vector2 point, engine::BoxCollider2D* pColl, bool checkLeft,
                                     bool checkRight, float placeAngle);
  float CalculatePlaceAngle(BaseItem* parentItem);
  // The collider's world scale at rest: the kind's scale in place of the drag zoom (1 for an
  // item without a kind). Needs the collider.
  engine::Vector2 RestColliderScale() const;

  // ---- falling, bouncing, sliding, floating ----
  void FreeFall(engine::Vector2 startPoint, engine::Vector2 endPoint, bool rebound);
  void StartBounce();
  void StartSlide(engine::Vector2 targetPoint, bool slideLeft, BaseItem* slideItem);
  void MoveToLocalPosition(engine::Vector2 position);
  bool CheckWater(std::vector<ColliderData>& platformList);
  void InWater(bool val, float newWaterHeight, bool needWaterLine);
  bool ParentIsWater() const;
  void IsDiving(bool val, const std::string& efcName, bool needFloat, bool updatePosition);
  void ResetFloatPosition();
  void ChangeShader(ShaderType shaderType);
  void SetShaderWaterHeight(float val);
  void RemoveWaterLine();
  void UpdateWaterLine();
  float CalculateWaterLineScale();
  // Falling and floating: the floating depth and the fall into a water item.
  void CalculateFloatData(BaseItem* waterItem, engine::Vector2 position, float placeAngle, bool isMute);

  // ---- record packing ----
  // Writes the common keys of this item into obj, in the record's key order.
  void PackBasicData(nlohmann::ordered_json& obj);
  // "index,attachType|index,attachType" of the items of the given depth nodes; the list
  // must not be empty. Nodes without a live item or record are left out.
  template <class NodeList>
  static std::string PackNodeData(const NodeList& list) {
    std::string out;
    for (const auto& node : list) {
      if (!node) continue;
      BaseItem* item = NodeItem(*node);
      if (!item || !item->archiveData) continue;
      if (!out.empty()) out += '|';
      out += std::to_string(item->archiveData->index);
      out += ',';
      out += std::to_string(static_cast<int32_t>(item->attachType));
    }
    return out;
  }
  // A new record for the kind itemData filled from obj. Damage costs only what is damaged,
  // each drop or repair one engine log line naming the record: a child link that does not
  // parse or names no attach type is dropped, a number list that does not parse is dropped
  // whole, a bad scalar reads as 0, a position that is not finite or lies far off the maps
  // reads as 0, a facing other than ±1 becomes the one it shows (-1 below 0, else 1), a layer the game has not becomes 0
  // and a put-back link of no attach or depth type is dropped. (UnpackNodeData and
  // UnpackIntList themselves throw ArchiveParseError on a text that does not parse.)
  static std::shared_ptr<scene::ItemArchiveData> UnpackData(const nlohmann::ordered_json& obj,
                                                            std::shared_ptr<scene::ItemData> itemData);
  static std::vector<scene::ChildNodeData> UnpackNodeData(const std::string& nodeData);
  static std::vector<int32_t> UnpackIntList(const std::string& data);
  static std::vector<std::string> UnpackStringList(const std::string& data);
  // The record of a newly created item (index 0: the scene assigns one).
  static std::shared_ptr<scene::ItemArchiveData> CreateBasicData(std::shared_ptr<scene::ItemData> itemData,
                                                                 int32_t layer, float x, float y, bool needNodes);

  void OnDestroy() override;

 private:
  // The item of a depth node, whatever handle the node keeps it in.
  template <class DepthNode>
  static BaseItem* NodeItem(const DepthNode& node) {
    if constexpr (requires { node.item.Get(); }) {
      return node.item.Get();
    } else {
      return node.item;
    }
  }
  // The named child of the model, or a fallback with the warning "物件<id> 未配置<name>".
  engine::Node* FindModelPoint(const std::string& path, const std::string& pointName);
  void PlayRandomSound(const std::vector<std::string>& names);
  // The per-frame animation steps, in the update's order.
  void UpdateModelOffset();
  void UpdateMoveAnim();
  // Falling and floating: one step of each move state.
  // The rising part of a fall's rebound or of a hop, at the end point's x or keeping x.
  void StepRise(float t, bool atEndX);
  void StepFreeFall(float dt);
  void StepBounce(float dt);
  void StepSlide(float dt);
  void UpdateZoomAnim();
  void UpdateDragMoveUpAnim();
  void UpdateRotateAnim();
  // True when `item` is this item or one of its ancestors: it cannot become a child.
  bool WouldMakeLoop(const BaseItem* item) const;
  // An item destroyed while dragged ends its drag: effect, sound and part contacts.
  void EndDragOnDestroy();
};

// A child remembered while its parent is replaced by another item.
class OldChildData {
 public:
  OldChildData(BaseItem* child, DepthType depthType, BaseItem::AttachType attachType)
      : child(child), depthType(depthType), attachType(attachType) {}

  engine::Ref<BaseItem> child;
  DepthType depthType = DepthType::Front;
  BaseItem::AttachType attachType = BaseItem::AttachType::None;
};

// True when the item's kind has the character script type; false for null.
bool IsCharacter(const BaseItem* item);

// An item waiting to be packed, with the seconds it has waited.
class WaitPackItem {
 public:
  WaitPackItem(BaseItem* item, float time) : item(item), time(time) {}

  engine::Ref<BaseItem> item;
  float time = 0.0f;
};

}  // namespace items
