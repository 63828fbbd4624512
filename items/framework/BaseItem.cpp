/*
 * Supplies the behaviour that item classes share and can override: it locates the model, masks,
 * collider and platforms in the item's node tree, answers whether items may sit, lie or be placed
 * on one another, and passes changes of layer, scale, visibility and colliders on to attached
 * items. Init has to run before the rest, because it fills the model, collider, platform list and
 * depth system that the other methods read. Facing, layer and map are written to the shared
 * archive record, while limits and permissions come from the kind's data. LateUpdate then advances
 * dragging and animations, and DestroySelf detaches the item before its node goes.
 */
#include "items/framework/BaseItem.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "core/consts/ZAxisConst.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "items/framework/DepthSystem.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items {

namespace {

// Local z of the masks at set-up: just in front of and just behind the model.
constexpr float FRONT_MASK_Z = -0.00001f;
// Smaller z is nearer the viewer here, hence the negative value for the front mask. Both values
// are relative to the model, so the masks keep their places when the item moves in depth.
constexpr float BACK_MASK_Z = 0.00001f;

// Gives an empty string when the item has no kind data, so the log messages below can be built at
// any stage without a null test.
std::string KindId(const BaseItem* item) {
  const scene::ItemData* data = item->itemData();
  return data ? data->id : std::string();
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// ---- ColliderData ----

ColliderData::ColliderData(engine::Collider2D* coll, BaseItem* item) : coll(coll), item(item) {}

// The owner is copied when the record is made, so item stays null for a null trigger and does not
// follow a later change of trigger->owner.
ColliderData::ColliderData(engine::Collider2D* coll, ItemComponentTrigger* trigger) : coll(coll), trigger(trigger) {
  if (trigger) item = trigger->owner;
}

// ---- construction ----

BaseItem::BaseItem() = default;

// Defined in this file because destroying depthSystem through its unique_ptr needs the complete
// DepthSystem type, which is included above.
BaseItem::~BaseItem() = default;

// ---- life cycle ----

void BaseItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  // The pointer is moved on, so data is empty from here; later steps must go through archiveData.
  InitData(std::move(data));

  engine::Node* root = GetNode();
  engine::Node* modelNode = root->FindChild("Model");
  if (!modelNode) {
    // Every model should have one; the root stands in so the item still works.
    core::Trace::LogError("物件" + KindId(this) + " 未配置Model");
    modelNode = root;
  }
  model = modelNode;
  coll = modelNode->GetComponent<engine::BoxCollider2D>();
  engine::Vector3 offset = modelNode->GetLocalPosition();
  // Original, current and target offsets start out equal, so the model begins at its authored
  // place with no distance left to cover.
  originalModelOffsetX = curModelOffsetX = targetModelOffsetX = offset.x;
  originalModelOffsetY = curModelOffsetY = targetModelOffsetY = offset.y;
  modelNode->SetLayer(core::LayerConst::ITEM);
  // Masks are looked up only under a real Model node. When the root stands in for it, children of
  // the root named Front or Back are not taken as masks.
  if (modelNode != root) {
    frontMask = modelNode->FindChild("Front");
    backMask = modelNode->FindChild("Back");
  }
  if (frontMask) core::ZPTransform::SetLocalZ(frontMask.Get(), FRONT_MASK_Z);
  if (backMask) core::ZPTransform::SetLocalZ(backMask.Get(), BACK_MASK_Z);
  InitPlatform();

  // The depth an item claims grows with its masks: ITEM_GAP alone without any, and ITEM_GAP +
  // ITEM_FRONT_GAP + ITEM_BACK_GAP with both. This therefore has to follow the mask lookup above.
  float thickness = core::ZAxisConst::ITEM_GAP;
  if (frontMask) thickness += core::ZAxisConst::ITEM_FRONT_GAP;
  if (backMask) thickness += core::ZAxisConst::ITEM_BACK_GAP;
  depthSystem = std::make_unique<DepthSystem>(this, thickness);

  if (coll) coll->SetIsTrigger(false);

  // Cleared first so that a repeated Init does not list renderers twice. The search covers the
  // model's whole subtree, so renderers on the masks are in the list too.
  sprites.clear();
  for (engine::SpriteRenderer* sprite : modelNode->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    sprites.emplace_back(sprite);
  }
}

// Null data is accepted: the item then has no archive record, and LateUpdate does nothing for it.
void BaseItem::InitData(std::shared_ptr<scene::ItemArchiveData> data) {
  archiveData = std::move(data);
  if (!archiveData) return;
  forceStand = archiveData->forceStand;
  // The four water values are taken as a set, and only if the height or floatY is non-zero;
  // otherwise the members keep what they had. An archive with waterHeight 0 and floatY 0.2 still
  // copies all four, while one with only floatRange set copies none.
  if (archiveData->waterHeight != 0.0f || archiveData->floatY != 0.0f) {
    waterHeight = archiveData->waterHeight;
    floatY = archiveData->floatY;
    floatValue = archiveData->floatValue;
    floatRange = archiveData->floatRange;
  }
}

// Sorts the model's platform nodes into physics layers. Accepted place types take precedence:
// lieType is looked at only when that list is empty, and in that case the Platform node gets its
// layer but is not added to platforms.
void BaseItem::InitPlatform() {
  platforms.clear();
  const scene::ItemData* data = itemData();
  if (!data || !model) return;
  // An absent list of accepted place types reads as an empty one.
  if (!data->canPlaceTypes.empty()) {
    // Only direct children of the model count, and the name is matched by prefix, so "Platform"
    // and "Platform2" both become check areas. Their own children become placing surfaces only for
    // placeAttachType 0.
    for (engine::Node* child : model->GetChildren()) {
      if (!StartsWith(child->GetName(), "Platform")) continue;
      child->SetLayer(core::LayerConst::PLATFORM_CHECK_AREA);
      platforms.emplace_back(child);
      if (data->placeAttachType == 0) {
        for (engine::Node* surface : child->GetChildren()) surface->SetLayer(core::LayerConst::PLATFORM);
      }
    }
    if (platforms.empty()) core::Trace::LogError("物件" + data->id + "未配置平台检测区域");
  } else if (data->lieType != 0) {
    engine::Node* area = model->FindChild("Platform");
    if (area) {
      area->SetLayer(core::LayerConst::PLATFORM_CHECK_AREA);
    } else {
      core::Trace::LogError("物件" + data->id + "未配置平台检测区域");
    }
  }
}

// Dragging is handled first, then the model offset, then the animations and the water line, all
// within one frame. An item without an archive record skips the lot.
void BaseItem::LateUpdate() {
  if (!archiveData) return;
  LatedUpdateDrag();
  UpdateModelOffset();
  UpdateMoveAnim();
  UpdateZoomAnim();
  UpdateDragMoveUpAnim();
  UpdateRotateAnim();
  UpdateWaterLine();
}

// The order matters: dragging and pooled effects are wound up while the nodes still exist, then
// the parent and the depth system let go of the item, and only then is the node destroyed.
void BaseItem::DestroySelf() {
  EndDragOnDestroy();
  // A pooled effect hanging on the item goes back to its pool before the item's tree goes.
  RemoveBubbleEfc();
  if (BaseItem* parent = parentItem.Get()) parent->ReleaseAttachItem(this);
  if (depthSystem) depthSystem->RemoveFromParent();
  engine::Object::Destroy(GetNode());
}

// Also covers items whose node is destroyed without DestroySelf. After DestroySelf the drag part
// returns at once, because isDrag is already false.
void BaseItem::OnDestroy() {
  EndDragOnDestroy();
  RemoveAudioPlayer();
}

void BaseItem::EndDragOnDestroy() {
  if (!isDrag) return;
  // Nothing follows the finger any more; the parts under the item learn that it left.
  isDrag = false;
  // isDrag is cleared before these calls, so whatever ClearColls notifies already sees an item
  // that is not being dragged.
  StopDragEffect();
  StopDragSound();
  ClearColls();
}

// ---- virtual operations ----

void BaseItem::SetVisible(bool val) { GetNode()->SetActive(val); }

// Changes facing only when it differs from the wish; a dirX of 0 counts as front. With dirX 1 and
// turnToFront false, dirX becomes -1 and the scale is redone; a second such call returns early.
void BaseItem::FlipHorizontal(bool turnToFront) {
  if (!archiveData) return;
  bool isFront = archiveData->dirX >= 0;
  if (!turnToFront && isFront) {
    archiveData->dirX = -1;
  } else if (turnToFront && !isFront) {
    archiveData->dirX = 1;
  } else {
    return;
  }
  // Setting the scale to itself is not idle: SetLocalScale passes it through CheckParentScale,
  // which reads the new dirX.
  SetLocalScale(GetLocalScale());
  // Must follow the item's own scale, because each child's sign is worked out from its parent's
  // scale in the world.
  ResetChildScale();
}

void BaseItem::SetPosition(float x, float y, float z) { GetNode()->SetPosition({x, y, z}); }

// A kind with sitType Platform takes any number of sitters; other kinds take one at a time. Dead
// references in childItems count as absent.
bool BaseItem::CanSit(BaseItem* /*item*/) {
  const scene::ItemData* data = itemData();
  if (!data || !data->canSit) return false;
  if (data->sitType == static_cast<int32_t>(scene::ItemData::SIT_TYPE::Platform)) return true;
  return std::none_of(childItems.begin(), childItems.end(),
                      [](const engine::Ref<BaseItem>& c) { return c && c->attachType == AttachType::Sit; });
}

bool BaseItem::CanDestroyItem(BaseItem* /*item*/) { return false; }

bool BaseItem::CanTouch() {
  const scene::ItemData* data = itemData();
  return data && (data->canDrag || data->canTouch);
}

// One lying item fills the place, whichever of the three lie positions it uses.
bool BaseItem::CanLie() {
  const scene::ItemData* data = itemData();
  if (!data || data->lieType == 0) return false;
  return std::none_of(childItems.begin(), childItems.end(), [](const engine::Ref<BaseItem>& c) {
    return c && (c->attachType == AttachType::LieLeft || c->attachType == AttachType::LieRight ||
                 c->attachType == AttachType::LieCenter);
  });
}

// The point holds a single item. With checkDirType 1 the newcomer must also not be below it: for a
// point at y 2.0, an item at 1.5 is refused and one at 2.0 is accepted.
bool BaseItem::CanPlaceOnPoint(BaseItem* item) {
  for (const engine::Ref<BaseItem>& child : childItems) {
    if (child && child->attachType == AttachType::PlacePoint) return false;
  }
  const scene::ItemData* data = itemData();
  if (data && data->checkDirType == 1 && item) {
    if (GetPlacePoint()->GetPosition().y > item->GetPosition().y) return false;
  }
  return true;
}

bool BaseItem::CanPlaceOnPlatform(BaseItem* item) {
  if (!item) return false;
  const scene::ItemData* data = itemData();
  if (data && data->onlyAboveCanPlace) return item->GetPosition().y >= GetPosition().y;
  return true;
}

bool BaseItem::CanPlaceInHead() { return itemData() && itemData()->canPutHead; }
bool BaseItem::CanPutHead(BaseItem* /*item*/) { return false; }
bool BaseItem::CanPlaceInFace() { return itemData() && itemData()->canPutFace; }
bool BaseItem::CanPutFace() { return false; }
bool BaseItem::CanPlaceInBody() { return itemData() && itemData()->canPutBody; }
bool BaseItem::CanPutBody() { return false; }
bool BaseItem::CanPlaceInHand() { return itemData() && itemData()->canPutHand; }
bool BaseItem::CanHoldInHand() { return itemData() && itemData()->canHold && !ChildsContainCharacter(); }
bool BaseItem::CanPutHand() { return false; }

void BaseItem::PlayRandomSound(const std::vector<std::string>& names) {
  if (names.empty()) return;
  // Range's upper bound has to be exclusive for this index to stay valid: three names need picks 0
  // to 2. The empty list is turned away above.
  const std::string& name = names[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(names.size())))];
  core::AudioManager::Instance().PlaySound(name, 0);
}

void BaseItem::PlayClickSound() {
  if (const scene::ItemData* data = itemData()) PlayRandomSound(data->clickSound);
}

void BaseItem::PlayQuicklyClickSound() {
  if (const scene::ItemData* data = itemData()) PlayRandomSound(data->quicklyClickSound);
}

void BaseItem::PlayDragSound() {
  const scene::ItemData* data = itemData();
  if (!data || data->dragSound.empty()) return;
  int32_t pick = engine::Random::Range(0, static_cast<int32_t>(data->dragSound.size()));
  PlayAudio(data->dragSound[static_cast<size_t>(pick)], true);
}

// Gives up the whole audio player, not just one sound. The test on dragSound keeps an item without
// drag sounds from losing a player that it uses for something else.
void BaseItem::StopDragSound() {
  const scene::ItemData* data = itemData();
  if (data && !data->dragSound.empty()) RemoveAudioPlayer();
}

void BaseItem::ResetComponentState() {}
void BaseItem::SetComponentTriggerEnabled(bool /*val*/) {}

// Here this item is the one being placed and the argument is the host. ContainsChild refuses a
// host that is already attached below this item, which would otherwise close a loop in the tree.
bool BaseItem::CanPlaceOnItem(BaseItem* item) {
  if (!item || !item->itemData()) return false;
  const scene::ItemData* target = item->itemData();
  if (target->scriptType == core::ItemScriptTypeConst::WATER || ContainsChild(item)) return false;
  // A placeAmount of 0 or less means no limit. With 2, a host that has one child accepts another
  // and a host that has two refuses; children of every attach type are counted.
  return target->placeAmount <= 0 || static_cast<int32_t>(item->childItems.size()) < target->placeAmount;
}

bool BaseItem::CanAttatchItem() { return true; }

bool BaseItem::CanEat() { return itemData() && itemData()->canEat; }

// Does not destroy anything itself: it logs and fires REMOVE_ITEM with the archive index, leaving
// removal to whoever listens. A null eater is allowed and shows up as an empty id in the log.
void BaseItem::BeEaten(BaseItem* item) {
  if (!archiveData) return;
  const scene::ItemData* eater = item ? item->itemData() : nullptr;
  core::Trace::Log("物件" + KindId(this) + " " + std::to_string(archiveData->index) + "被" +
                   (eater ? eater->id : std::string()) + "吃掉");
  core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::REMOVE_ITEM, core::EventValue(archiveData->index)));
}

bool BaseItem::CanEatThings() { return false; }
void BaseItem::EatThings(BaseItem* /*eatItem*/) {}
bool BaseItem::ScriptCheckCollsStart() { return false; }
bool BaseItem::ScriptCheckCollsEnd() { return false; }

// Reaches the whole attached tree, since SetChildsColliderEnabled calls this method again on each
// child.
void BaseItem::SetAllCollidersEnabled(bool val) {
  SetColliderEnabled(val);
  SetPlatformColliderEnable(val);
  SetChildsColliderEnabled(val);
}

void BaseItem::SetColliderEnabled(bool val) {
  if (coll) coll->SetEnabled(val);
}

void BaseItem::SetChildsColliderEnabled(bool val) {
  // Loops over a copy, because the calls on children can be overridden and may attach or release
  // items; changing childItems during a direct loop would invalidate its iterators. The other
  // child loops that copy the list do so for the same reason.
  for (const engine::Ref<BaseItem>& child : std::vector<engine::Ref<BaseItem>>(childItems)) {
    if (child) child->SetAllCollidersEnabled(val);
  }
}

void BaseItem::PlayDestroyShakeAnim() {}
void BaseItem::OnMove() {}

// Falls back instead of failing: the model when the path is missing, the item's own node when
// there is no model. Callers get a usable position either way, with a warning in the log.
// FindModelChild, by contrast, returns null.
engine::Node* BaseItem::FindModelPoint(const std::string& path, const std::string& pointName) {
  if (!model) {
    core::Trace::LogWarning("物件" + KindId(this) + " 未配置" + pointName);
    return GetNode();
  }
  if (engine::Node* point = model->Find(path)) return point;
  core::Trace::LogWarning("物件" + KindId(this) + " 未配置" + pointName);
  return model.Get();
}

engine::Node* BaseItem::FindModelChild(const std::string& name) const {
  engine::Node* found = model ? model->Find(name) : nullptr;
  if (!found) core::Trace::LogWarning("物件" + KindId(this) + " 未配置" + name);
  return found;
}

void BaseItem::TakeColliderShape(engine::Node* shape, bool withPosition) {
  engine::BoxCollider2D* from = shape ? shape->GetComponent<engine::BoxCollider2D>() : nullptr;
  if (!from || !coll) return;
  engine::Vector2 offset = from->GetOffset();
  // The offset is measured in the space of the shape's node, so it goes through world space into
  // the model's space. Without withPosition the raw numbers are copied, which ignores where the
  // shape node sits. The size is copied unchanged in both cases.
  if (withPosition && model) {
    const engine::Vector3 world = shape->TransformPoint({offset.x, offset.y, 0.0f});
    const engine::Vector3 local = model->InverseTransformPoint(world);
    offset = {local.x, local.y};
  }
  coll->SetOffset(offset);
  coll->SetSize(from->GetSize());
}

engine::Node* BaseItem::GetDestroyPoint() { return FindModelPoint("DestroyPoint", "DestroyPoint"); }
engine::Node* BaseItem::GetSitPoint() { return FindModelPoint("SitPoint", "SitPoint"); }
engine::Node* BaseItem::GetLiePoint() { return FindModelPoint("LiePoint", "LiePoint"); }
engine::Node* BaseItem::GetStackPoint() { return FindModelPoint("StackPoint", "StackPoint"); }
engine::Node* BaseItem::GetPlacePoint() { return FindModelPoint("Platform/Point", "PlacePoint"); }

// Created on first need and then reused, so is3DAudio matters only for the call that creates the
// player.
core::AudioPlayer BaseItem::GetAudioPlayer(bool is3DAudio) {
  if (!audioPlayer) audioPlayer = core::AudioManager::Instance().CreateAudioPlayer(GetNode(), is3DAudio);
  return audioPlayer;
}

// Records the layer and map in the archive and repeats this for attached items, so a whole stack
// stays on one layer and map.
void BaseItem::SetLayer(int32_t layer, int32_t mapId) {
  if (archiveData) {
    archiveData->layer = layer;
    archiveData->mapId = mapId;
  }
  for (const engine::Ref<BaseItem>& child : std::vector<engine::Ref<BaseItem>>(childItems)) {
    if (child) child->SetLayer(layer, mapId);
  }
}

engine::Color32 BaseItem::GetBodyColor() {
  const scene::ItemData* data = itemData();
  return data ? data->bodyColor : engine::Color32(255, 255, 255, 255);
}

void BaseItem::StartBurn() {}
void BaseItem::Burn(float /*time*/) {}
void BaseItem::OnChildDoThing(BaseItem* /*item*/, ChildDoThingType /*type*/, const core::EventValue& /*parms*/) {}

// ---- general helpers ----

void BaseItem::SetPosition(float x, float y) { SetPosition(x, y, GetPosition().z); }

void BaseItem::SetPositionX(float x) {
  engine::Vector3 p = GetPosition();
  SetPosition(x, p.y, p.z);
}

void BaseItem::SetPositionY(float y) {
  engine::Vector3 p = GetPosition();
  SetPosition(p.x, y, p.z);
}

engine::Vector3 BaseItem::GetPosition() const {
  engine::Node* n = GetNode();
  return n ? n->GetPosition() : engine::Vector3::Zero();
}

engine::Vector3 BaseItem::GetLocalPosition() const {
  engine::Node* n = GetNode();
  return n ? n->GetLocalPosition() : engine::Vector3::Zero();
}

void BaseItem::SetLocalPosition(float x, float y) { core::ZPTransform::SetLocalXY(GetNode(), x, y); }

void BaseItem::SetRotation(const engine::Vector3& euler) { GetNode()->SetEulerAngles(euler); }
void BaseItem::SetLocalRotation(const engine::Vector3& euler) { GetNode()->SetLocalEulerAngles(euler); }
void BaseItem::SetLocalRotation(float x, float y, float z) { SetLocalRotation(engine::Vector3(x, y, z)); }
engine::Vector3 BaseItem::GetRotation() const { return GetNode()->GetEulerAngles(); }
engine::Vector3 BaseItem::GetLocalRotation() const { return GetNode()->GetLocalEulerAngles(); }
engine::Vector3 BaseItem::GetLocalScale() const { return GetNode()->GetLocalScale(); }

// Only the size of x is taken from the caller; its sign is decided by CheckParentScale from the
// facing. Without an archive record the item counts as facing front.
void BaseItem::SetLocalScale(const engine::Vector3& val) {
  bool isFront = !archiveData || archiveData->dirX >= 0;
  GetNode()->SetLocalScale(CheckParentScale(isFront, val));
}

void BaseItem::SetLocalScale(float x, float y, float z) { SetLocalScale(engine::Vector3(x, y, z)); }

// Writes x and y as given, without the facing logic of the three-value form, so the sign of x is
// up to the caller.
void BaseItem::SetLocalScale(float x, float y) { core::ZPTransform::SetLocalScaleXY(GetNode(), x, y); }

void BaseItem::ResetLocalScale() { SetLocalScale(GetLocalScale()); }

engine::Vector3 BaseItem::CheckParentScale(bool isFront, const engine::Vector3& val) const {
  float magnitude = std::fabs(val.x);
  engine::Node* parent = GetNode()->GetParent();
  float x = magnitude;
  // In a hand the local x is always positive, so the item mirrors along with the hand whatever its
  // own dirX says.
  if (parent && (attachType == AttachType::PutLeftHand || attachType == AttachType::PutRightHand)) {
    x = magnitude;
  } else if (parent) {
    // Cancels or adds the parent's mirroring so the facing comes out right in the world. An item
    // of size 0.5 facing back gets -0.5 under an unmirrored parent, but +0.5 under a mirrored one,
    // where the parent already turns it.
    bool parentUnmirrored = parent->GetLossyScale().x >= 0.0f;
    x = (isFront == parentUnmirrored) ? magnitude : -magnitude;
  } else {
    float sign = GetNode()->GetLocalScale().x >= 0.0f ? 1.0f : -1.0f;
    x = isFront ? sign * magnitude : -sign * magnitude;
  }
  return {x, val.y, val.z};
}

void BaseItem::ResetChildScale() {
  for (const engine::Ref<BaseItem>& child : std::vector<engine::Ref<BaseItem>>(childItems)) {
    if (child) child->SetLocalScale(child->GetLocalScale());
  }
}

void BaseItem::SetAlpha(float alpha) {
  if (!model) return;
  core::ZPTransform::SetSpriteAlpha(model->GetComponent<engine::SpriteRenderer>(), alpha);
}

void BaseItem::SetParent(engine::Node* parent) { GetNode()->SetParent(parent, true); }

void BaseItem::SetChildsVisible(bool val) {
  for (const engine::Ref<BaseItem>& child : std::vector<engine::Ref<BaseItem>>(childItems)) {
    if (child) child->SetVisible(val);
  }
}

void BaseItem::SetPlatformEnabled(bool val) {
  for (const engine::Ref<engine::Node>& platform : platforms) {
    if (platform) platform->SetActive(val);
  }
}

void BaseItem::SetPlatformColliderEnable(bool val) {
  for (const engine::Ref<engine::Node>& platform : platforms) {
    if (!platform) continue;
    for (engine::Collider2D* c : platform->GetComponents<engine::Collider2D>()) c->SetEnabled(val);
  }
}

void BaseItem::SetCollilderTriggerEnabled(bool val) {
  if (coll) coll->SetIsTrigger(val);
}

// An area-based weight: a 2 by 3 collider with a kind scale of 0.5 gives 3. The node's current
// scale plays no part, and an item without collider or kind data weighs 0.
float BaseItem::GetWeight() const {
  const scene::ItemData* data = itemData();
  if (!coll || !data) return 0.0f;
  engine::Vector2 size = coll->GetSize();
  return std::fabs(size.x) * std::fabs(size.y) * data->scale;
}

// Takes the root to be at the item's foot and the model's origin at its middle, so a model offset
// of 0.8 gives a height of 1.6. It reads the present offset, so the result changes while the model
// is shifted.
float BaseItem::GetHeight() const { return model ? model->GetLocalPosition().y * 2.0f : 0.0f; }

void BaseItem::PlayAudio(const std::string& name, bool isLoop) {
  if (name.empty()) return;
  core::AudioManager::Instance().PlayAudio(name, isLoop, GetAudioPlayer(true));
}

void BaseItem::RemoveAudioPlayer() {
  // A handle reads null once the manager is gone, so this never revives it.
  if (!audioPlayer) return;
  core::AudioManager::Instance().RemoveAudio(audioPlayer);
  // Resetting the handle makes a second removal do nothing and lets GetAudioPlayer create a new
  // player later.
  audioPlayer.Reset();
}

// With false only the looping flag changes; no stop is called here. With true each system is also
// told to play, so one that had finished starts again.
void BaseItem::SetEffectLoop(engine::Node* efc, bool val) {
  if (!efc) return;
  for (engine::ParticleSystem* fx : efc->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    fx->SetLooping(val);
    if (val) fx->Play();
  }
}

// ---- platforms ----

engine::Node* BaseItem::GetPlatform() {
  if (!platforms.empty() && platforms.front()) return platforms.front().Get();
  return model.Get();
}

// Like GetPlatform, but it goes on to the item's own node when there is no model either.
engine::Node* BaseItem::GetPlatformPoint() {
  if (!platforms.empty() && platforms.front()) return platforms.front().Get();
  if (model) return model.Get();
  return GetNode();
}

}  // namespace items
