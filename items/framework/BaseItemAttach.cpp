// Attachment: how a child hangs on its parent item, releasing it, the rest angle, the
// created-item links and the characters' remembered carried items.
#include <algorithm>
#include <string>

#include "characters/CharacterItem.h"
#include "core/Trace.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"
#include "scene/Scene.h"

namespace items {

namespace {

// Local y of a seated character under a sit point.
constexpr float CHARACTER_SIT_Y = -0.852f;

// The character's pose for sitting and lying: false when its animator does not take it. A
// lying character then shows its sleeping face. An item of the character script type
// without the character class has no pose to take.
bool TakeCharacterPose(BaseItem* item, BaseItem::AttachType type) {
  using AnimName = characters::CharacterAnimator::AnimName;
  if (!item) return false;
  auto* character = dynamic_cast<characters::CharacterItem*>(item);
  // The script type and the C++ class are tested apart: IsCharacter looks at the kind only, so an
  // item can pass it and still fail this cast. Such an item counts as accepted and is attached
  // without a pose.
  if (!character) return true;
  AnimName pose = AnimName::Idle;
  switch (type) {
    case BaseItem::AttachType::Sit: pose = AnimName::Sit; break;
    case BaseItem::AttachType::LieLeft: pose = AnimName::LieLeft; break;
    case BaseItem::AttachType::LieRight: pose = AnimName::LieRight; break;
    case BaseItem::AttachType::LieCenter: pose = AnimName::LieCenter; break;
    default: return true;
  }
  character->ChangeAnimation(pose);
  // The animation change is confirmed by reading the animator back. A character that stays in
  // another animation, or has no animator, is refused, and the face is left as it was.
  if (!character->animator || character->animator->animName != pose) return false;
  if (pose != AnimName::Sit) character->ChangeFaceAnimation(characters::Face::State::Sleep);
  return true;
}

}  // namespace

bool IsCharacter(const BaseItem* item) {
  return item && item->itemData() && item->itemData()->scriptType == core::ItemScriptTypeConst::CHARACTER;
}

bool BaseItem::WouldMakeLoop(const BaseItem* item) const {
  // This item is the candidate child itself or hangs somewhere below it.
  for (const BaseItem* up = this; up; up = up->parentItem.Get()) {
    // The walk starts at this item itself and climbs to the topmost parent. With A holding B and B
    // holding C, asking C to take A visits C, B, A and finds the match.
    if (up == item) return true;
  }
  return false;
}

bool BaseItem::AttachItem(BaseItem* item, DepthType depthType, AttachType type, bool updatePosition) {
  // An item that still has a parent is refused rather than moved, so it must go through
  // ReleaseAttachItem first, which clears parentItem.
  if (!item || item->parentItem) return false;
  // An item never hangs below itself: a damaged archive must not make a loop.
  if (WouldMakeLoop(item)) {
    core::Trace::LogError("物件无法挂在自身或其子物件上：" +
                          std::to_string(item->archiveData ? item->archiveData->index : 0));
    return false;
  }
  const scene::ItemData* data = itemData();
  // Cases that only need a new parent node leave it here for the shared step after the switch.
  // Sitting and lying set the parent themselves and put this back to null so that the shared step
  // passes them by.
  engine::Node* under = nullptr;
  switch (type) {
    case AttachType::Place:
      under = GetPlatformPoint();
      break;
    case AttachType::LieLeftPlace:
      // A baby laid in its bed sleeps.
      if (auto* baby = dynamic_cast<characters::CharacterItem*>(item);
          baby && baby->itemData() && baby->itemData()->scriptType == core::ItemScriptTypeConst::BABY) {
        baby->ChangeFaceAnimation(characters::Face::State::Sleep);
      }
      under = GetPlatformPoint();
      break;
    case AttachType::PlacePoint:
      under = GetPlacePoint();
      break;
    case AttachType::Sit: {
      // Only these two sit types use the sit point and snap the local position. With any other sit
      // type the item hangs on the model and its local position is not set here.
      bool onPoint = data && (data->sitType == static_cast<int32_t>(scene::ItemData::SIT_TYPE::Point) ||
                              data->sitType == static_cast<int32_t>(scene::ItemData::SIT_TYPE::PointLocal));
      // The pose is tried before any link is made, so a refusal returns with the item still
      // unattached. Items that are not characters may sit without a pose.
      if (IsCharacter(item) && !TakeCharacterPose(item, type)) return false;
      under = onPoint ? GetSitPoint() : model.Get();
      if (!under) under = GetNode();
      item->SetParent(under);
      if (updatePosition && onPoint) item->SetLocalPosition(0.0f, IsCharacter(item) ? CHARACTER_SIT_Y : 0.0f);
      under = nullptr;
      break;
    }
    case AttachType::LieLeft:
    case AttachType::LieRight:
    case AttachType::LieCenter:
      // Unlike sitting, lying is for characters only; anything else is refused here before its
      // parent node changes.
      if (!IsCharacter(item) || !TakeCharacterPose(item, type)) return false;
      under = GetLiePoint();
      item->SetParent(under);
      if (updatePosition) item->SetLocalPosition(0.0f, 0.0f);
      under = nullptr;
      break;
    case AttachType::Pack:
      under = model ? model.Get() : GetNode();
      break;
    default:
      // Hands, head, face, body, legs, wearing and stacking: the caller places the node.
      break;
  }
  if (under) {
    item->SetParent(under);
    // Of the types that reach this step, only PlacePoint sets the local position. A parent of kind
    // type 3 puts the item at (0, -0.68), any other at (0, 0); Place, LieLeftPlace and Pack leave
    // the position to the caller.
    if (updatePosition && type == AttachType::PlacePoint) {
      item->SetLocalPosition(0.0f, (data && data->type == 3) ? COAT_HANGER_Y : 0.0f);
    }
  }
  item->parentItem = this;
  // A child is listed once, even if an entry for it is already there while its parentItem is null.
  if (std::none_of(childItems.begin(), childItems.end(),
                   [item](const engine::Ref<BaseItem>& c) { return c.Get() == item; })) {
    childItems.emplace_back(item);
  }
  if (inWater) item->InWater(true, waterHeight, true);
  item->attachType = type;
  // Held items stay in front of everything else attached in front.
  const bool forceFront = type == AttachType::LeftHandTake || type == AttachType::RightHandTake;
  if (depthSystem && item->depthSystem) depthSystem->AddChildNode(item->depthSystem.get(), depthType, forceFront);
  // The child takes the layer and map of this item's record. The call is virtual, so an item class
  // can choose another layer for its children.
  if (archiveData) SetChildItemLayer(item, archiveData->layer, archiveData->mapId);
  item->OnAttachItemComplete(updatePosition);
  // The check starts at this item, not at the new child, so it covers the whole tree below this
  // item. It may release the item just attached, and true is still returned.
  if (archiveData && archiveData->layer == core::GameConst::LAYER_STORAGE_BOX) CheckDontPutOtherSceneItem();
  return true;
}

void BaseItem::SetChildItemLayer(BaseItem* item, int32_t layer, int32_t mapId) {
  if (item) item->SetLayer(layer, mapId);
}

void BaseItem::OnAttachItemComplete(bool /*updatePosition*/) {}

void BaseItem::ReleaseAttachItem(BaseItem* item) {
  if (!item) return;
  auto listed = [item](const engine::Ref<BaseItem>& c) { return c.Get() == item; };
  // Either half of the link is enough to go on, the child's parentItem or this item's list; the
  // call does nothing only when both are missing.
  if (item->parentItem.Get() != this && std::none_of(childItems.begin(), childItems.end(), listed)) return;
  // Out of this item's depth tree even when the scene has no layer root to take it.
  if (item->depthSystem) item->depthSystem->RemoveFromParent();
  scene::Scene::Instance().AttachItemToLayer(item, 0);
  item->parentItem = nullptr;
  childItems.erase(std::remove_if(childItems.begin(), childItems.end(), listed), childItems.end());
  item->attachType = AttachType::None;
  // By now parentItem is null and attachType is None, so the old parent reaches the hook only
  // through this argument.
  item->OnReleaseAttachItem(this);
}

void BaseItem::OnReleaseAttachItem(BaseItem* /*oldParent*/) {}

void BaseItem::ReleaseAllAttachItems() {
  // ReleaseAttachItem erases from childItems, so the loop runs over a copy, last child first. An
  // entry whose item has been destroyed in the meantime reads as null and is skipped.
  std::vector<engine::Ref<BaseItem>> children = childItems;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (*it) ReleaseAttachItem(it->Get());
  }
}

// The first rule that applies wins: forced standing gives 0, no parent gives the normal angle,
// then comes the parent's fixed child angle, then the angle for the attach type, then the table by
// place type, and last the normal angle.
int32_t BaseItem::CalculateAngle() {
  if (forceStand) return 0;
  const scene::ItemData* data = itemData();
  if (!data) return 0;
  BaseItem* parent = parentItem.Get();
  if (!parent) return data->normalAngle;
  const scene::ItemData* parentData = parent->itemData();
  if (parentData && parentData->clrChildAngle) return parentData->childAngle;
  switch (attachType) {
    case AttachType::LeftHandTake:
    case AttachType::RightHandTake:
      return data->holdAngle;
    case AttachType::PutHead:
      return data->putHeadAngle;
    case AttachType::PutFace:
      return data->putFaceAngle;
    case AttachType::PutLeftHand:
    case AttachType::PutRightHand:
      return data->putHandAngle;
    default:
      break;
  }
  // The item's own type order decides, not the parent's. With types {5, 7} and angles {90}, a
  // parent accepting {7, 5} gives 90, because 5 is tried first; a parent accepting only {7}
  // matches at position 1, which has no angle, and gives the normal angle.
  if (parentData && !parentData->canPlaceTypes.empty() && !data->parentAngleTyes.empty()) {
    for (size_t i = 0; i < data->parentAngleTyes.size(); ++i) {
      for (int32_t placeType : parentData->canPlaceTypes) {
        if (data->parentAngleTyes[i] != placeType) continue;
        // A table with fewer angles than types keeps the normal angle.
        if (i < data->parentAngles.size()) return data->parentAngles[i];
        return data->normalAngle;
      }
    }
  }
  return data->normalAngle;
}

void BaseItem::ResetState() {
  if (!archiveData) return;
  // Index 0 means no remembered parent. Otherwise this undoes CheckCanPutOtherScene by hanging the
  // item back on the character, unless that character is in the storage box.
  if (archiveData->putParentItemIndex != 0) {
    BaseItem* character = scene::Scene::Instance().GetItem(archiveData->putParentItemIndex);
    if (character && character != this && character->archiveData &&
        character->archiveData->layer != core::GameConst::LAYER_STORAGE_BOX) {
      character->AttachItem(this, static_cast<DepthType>(archiveData->putParentItemDepthType),
                            static_cast<AttachType>(archiveData->putParentItemAttachType), true);
    }
    // The link is cleared whether or not the attachment worked, so it is tried once only.
    archiveData->putParentItemIndex = 0;
    archiveData->putParentItemAttachType = 0;
    archiveData->putParentItemDepthType = 0;
    // Packing writes the item's copy: the link is not saved again.
    putParentItemIndex = 0;
    putParentItemAttachType = 0;
    putParentItemDepthType = 0;
  }
  ResetAngle();
  // The stored place is a local position, applied after the possible attachment above so that it
  // counts from the final parent. Out of water, the record's x and y are then refreshed from
  // GetPosition.
  if (archiveData->resetPlace) {
    SetLocalPosition(archiveData->placeX, archiveData->placeY);
    if (inWater) {
      UpdateWaterLine();
    } else {
      ResetArchiveDataPosition();
    }
  }
}

void BaseItem::CheckCanPutOtherScene() {
  const scene::ItemData* data = itemData();
  BaseItem* parent = parentItem.Get();
  if (!data || !data->dontPutOtherScene || !IsCharacter(parent) || !archiveData || !parent->archiveData) return;
  // The link must be stored before the release below, which sets attachType to None and takes the
  // item out of the character's depth tree.
  archiveData->putParentItemIndex = parent->archiveData->index;
  archiveData->putParentItemAttachType = static_cast<int32_t>(attachType);
  archiveData->putParentItemDepthType = depthSystem ? static_cast<int32_t>(depthSystem->depthType) : 0;
  putParentItemIndex = archiveData->putParentItemIndex;
  putParentItemAttachType = archiveData->putParentItemAttachType;
  putParentItemDepthType = archiveData->putParentItemDepthType;
  parent->ReleaseAttachItem(this);
}

void BaseItem::CheckDontPutOtherSceneItem() {
  std::vector<engine::Ref<BaseItem>> children = childItems;
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    BaseItem* child = it->Get();
    if (!child) continue;
    // Stands for the character class test until that class exists.
    if (child->itemData() && child->itemData()->dontPutOtherScene && IsCharacter(this)) {
      ReleaseAttachItem(child);
    } else {
      child->CheckDontPutOtherSceneItem();
    }
  }
}

void BaseItem::AddCreateItem(BaseItem* item) {
  if (!item || !item->archiveData || !archiveData) return;
  std::vector<uint32_t>& list = archiveData->createIndexs;
  // The link is kept on both records by index. An item already listed is left alone, including its
  // createParentIndex.
  if (std::find(list.begin(), list.end(), item->archiveData->index) != list.end()) return;
  list.push_back(item->archiveData->index);
  item->archiveData->createParentIndex = archiveData->index;
}

void BaseItem::RemoveCreateItem(BaseItem* item) {
  if (!item || !item->archiveData || !archiveData) return;
  std::vector<uint32_t>& list = archiveData->createIndexs;
  list.erase(std::remove(list.begin(), list.end(), item->archiveData->index), list.end());
  // This is cleared even when the index was not in this item's list.
  item->archiveData->createParentIndex = 0;
}

// Searches every level below this item, but the item itself does not count as its own child.
bool BaseItem::ContainsChild(BaseItem* item) const {
  if (!item) return false;
  for (const engine::Ref<BaseItem>& child : childItems) {
    if (!child) continue;
    if (child.Get() == item || child->ContainsChild(item)) return true;
  }
  return false;
}

// Each child is followed at once by everything below it: with children B and C, and D under B, the
// result is B, D, C. Destroyed children are left out, and this item is not included.
std::vector<engine::Ref<BaseItem>> BaseItem::GetAllChilds() const {
  std::vector<engine::Ref<BaseItem>> out;
  for (const engine::Ref<BaseItem>& child : childItems) {
    if (!child) continue;
    out.push_back(child);
    std::vector<engine::Ref<BaseItem>> below = child->GetAllChilds();
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

bool BaseItem::ChildsContainCharacter() const {
  for (const engine::Ref<BaseItem>& child : GetAllChilds()) {
    if (IsCharacter(child.Get())) return true;
  }
  return false;
}

bool BaseItem::ChildsContainDontDestory() const {
  for (const engine::Ref<BaseItem>& child : GetAllChilds()) {
    // One descendant that may not be destroyed is enough; a descendant without a record or kind
    // does not count.
    if (child->itemData() && !child->itemData()->canDestroy) return true;
  }
  return false;
}

bool BaseItem::ParentIsCharacter() const {
  // The search begins at the parent, so a character that hangs on no other character gives false.
  for (BaseItem* item = parentItem.Get(); item; item = item->parentItem.Get()) {
    if (IsCharacter(item)) return true;
  }
  return false;
}

void BaseItem::SetArchiveDataPosition(engine::Vector2 point) {
  if (!archiveData) return;
  // Only the record changes here; the node does not move.
  archiveData->x = point.x;
  archiveData->y = point.y;
}

void BaseItem::ResetArchiveDataPosition() {
  engine::Vector3 p = GetPosition();
  SetArchiveDataPosition({p.x, p.y});
}

void BaseItem::ResetAllArchiveDataPosition() {
  ResetArchiveDataPosition();
  // Children follow their parent's node, so their recorded positions go stale when it moves; the
  // whole tree is rewritten, parent first.
  for (const engine::Ref<BaseItem>& child : std::vector<engine::Ref<BaseItem>>(childItems)) {
    if (child) child->ResetAllArchiveDataPosition();
  }
}

}  // namespace items
