// Holding, wearing, seating and lying down: the part triggers' callbacks, the attach and
// release rules per attach type, the character's own drop decision and the visibility
// helpers that armour and rides use.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "characters/CharacterItem.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"
#include "items/framework/ColliderData.h"
#include "scene/ItemData.h"
#include "scene/Scene.h"

namespace characters {

namespace {

using items::BaseItem;
using AttachType = BaseItem::AttachType;
using TriggerType = items::ItemComponentTrigger::Type;

// The character's own collider with the body shown and hidden.
const engine::Vector2 BODY_COLL_OFFSET{0.01f, 1.41f};
// The offset is half the height (1.41 = 2.82 / 2), so the box stands on the character's origin and
// reaches from y 0 to 2.82. Change the two together.
const engine::Vector2 BODY_COLL_SIZE{1.29f, 2.82f};
const engine::Vector2 HEAD_COLL_OFFSET{0.01f, 2.19f};
// With the offset this box spans y 1.555 to 2.825 (2.19 plus or minus 0.635), so hiding the body
// lifts the lower edge and leaves the top almost where it was.
const engine::Vector2 HEAD_COLL_SIZE{1.29f, 1.27f};

// Local z of the limbs and the back hair while riding.
constexpr float HALF_SIDE_BACK_Z = 0.0001f;
// The back hair shifts by the same step as a limb: 0.00014 + 0.0001 = 0.00024. Changing
// HALF_SIDE_BACK_Z alone would break that match.
constexpr float BACK_HAIR_BACK_Z = 0.00024f;
constexpr float BACK_HAIR_Z = 0.00014f;

// Both taking and releasing ask this question, so the mirror put on by the one is taken off by the
// other. An item without a record is not mirrored.
bool HoldFlipIn(const scene::ItemData* data, Hand::Dir dir) {
  if (!data) return false;
  return (dir == Hand::Dir::Left && data->holdFlip == static_cast<int32_t>(scene::ItemData::HOLD_FLIP::LeftFlip)) ||
         (dir == Hand::Dir::Right && data->holdFlip == static_cast<int32_t>(scene::ItemData::HOLD_FLIP::RightFlip));
}

// Puts a worn item on the head node at the kind's angle and, with updatePosition, its
// position at scale one; a kind that hides the hair hides it.
void PutOnHead(CharacterItem& character, BaseItem* item, bool updatePosition, int32_t scene::ItemData::*angle,
               float scene::ItemData::*x, float scene::ItemData::*y) {
  // The pointers to members choose between the head and the face fields of the record, so both
  // places share one routine. Without a head node the item keeps its current parent.
  if (!item || !character.head || !character.head->transform) return;
  const scene::ItemData* data = item->itemData();
  item->SetParent(character.head->transform.Get());
  item->SetLocalRotation(0.0f, 0.0f, data ? static_cast<float>(data->*angle) : 0.0f);
  // Hiding depends on the front hair being there, and ReleaseAttachItemFromHead makes the same
  // test before it shows the hair again.
  if (character.frontHair && data && data->hideHair) character.SetHairVisible(false);
  if (updatePosition && data) {
    item->SetLocalPosition(data->*x, data->*y);
    item->SetLocalScale(1.0f, 1.0f, 1.0f);
  }
}

// Changes only the depth; x and y are read back first so that a limb keeps its place.
void SetLocalZ(engine::Node* node, float z) {
  if (!node) return;
  engine::Vector3 p = node->GetLocalPosition();
  node->SetLocalPosition({p.x, p.y, z});
}

}  // namespace

// ---- part triggers ----

void CharacterItem::OnComponentEnterTrigger(BaseItem* item, items::ItemComponentTrigger* trigger) {
  // The item that carries the character, such as the seat it sits on, is ignored, so it cannot
  // become something to eat, hold or sit on.
  if (!item || !trigger || item == parentItem.Get()) return;
  const scene::ItemData* data = item->itemData();
  switch (trigger->type) {
    case TriggerType::Mouth:
      if (item->CanEat() && CanEatThings()) {
        ChangeFaceAnimation(Face::State::Default);
        SetMouthState(Face::MouthState::Open);
      }
      break;
    case TriggerType::LeftHand:
    case TriggerType::RightHand: {
      Hand* hand = trigger->type == TriggerType::LeftHand ? leftHand.get() : rightHand.get();
      // A hand reaches for one item at a time: the first to enter becomes the target, and later
      // ones are passed over until it leaves. A hand that already holds something takes no target
      // either.
      if (!hand || !data || !data->canHold || hand->targetItem || hand->takeItem) break;
      if (face && face->state == Face::State::Sleep) break;
      hand->targetItem = item;
      break;
    }
    case TriggerType::LeftLeg:
    case TriggerType::RightLeg:
      // Seats count only while the character itself is being dragged outside the SB area.
      if (isDrag && !isInSBArea && item->CanSit(this)) {
        // Whichever leg was touched, both lists get the seat. CheckColls reads the left leg's list
        // alone, so a seat that met only the right leg is still found there.
        if (leftLeg) leftLeg->AddTargetItem(item);
        if (rightLeg) rightLeg->AddTargetItem(item);
      }
      break;
    default:
      break;
  }
}

void CharacterItem::OnComponentExitTrigger(BaseItem* item, items::ItemComponentTrigger* trigger) {
  if (!item || !trigger) return;
  switch (trigger->type) {
    case TriggerType::LeftHand:
    case TriggerType::RightHand: {
      Hand* hand = trigger->type == TriggerType::LeftHand ? leftHand.get() : rightHand.get();
      // Only the current target clears the slot; an item that was passed over on entry can leave
      // without making the hand forget its target.
      if (hand && hand->targetItem.Get() == item) hand->targetItem = nullptr;
      break;
    }
    case TriggerType::Mouth:
      if (item->CanEat() && CanEatThings()) SetMouthState(Face::MouthState::Normal);
      break;
    case TriggerType::LeftLeg:
    case TriggerType::RightLeg:
      // Mirrors the entry case, which added the seat to both legs.
      if (leftLeg) leftLeg->RemoveTargetItem(item);
      if (rightLeg) rightLeg->RemoveTargetItem(item);
      break;
    default:
      break;
  }
}

// Attaches the item to the touched part and returns the node for it, or null when the character
// refuses. The attach calls pass updatePosition as false, so the record's offsets are not applied
// here. A sleeping character refuses everything by this route.
engine::Node* CharacterItem::OnComponentAttachItemTrigger(BaseItem* item, items::ItemComponentTrigger* trigger) {
  if (!item || !trigger || !CanAttachThings()) return nullptr;
  const scene::ItemData* data = item->itemData();
  switch (trigger->type) {
    case TriggerType::LeftHand:
    case TriggerType::RightHand: {
      const bool left = trigger->type == TriggerType::LeftHand;
      Hand* hand = left ? leftHand.get() : rightHand.get();
      if (!hand) return nullptr;
      // Wearing goes before holding: a kind that can be put on the hand goes to the forearm even
      // when the hand already holds something, because the check for a held item comes after this
      // branch.
      if (data && data->canPutHand) {
        const AttachType type = left ? AttachType::PutLeftHand : AttachType::PutRightHand;
        return AttachItem(item, items::DepthType::Front, type, false) ? hand->lowerArm.Get() : nullptr;
      }
      if (hand->takeItem) return nullptr;
      const AttachType type = left ? AttachType::LeftHandTake : AttachType::RightHandTake;
      return AttachItem(item, items::DepthType::Front, type, false) ? hand->takePoint.Get() : nullptr;
    }
    case TriggerType::LeftLeg:
    case TriggerType::RightLeg: {
      Leg* leg = trigger->type == TriggerType::LeftLeg ? leftLeg.get() : rightLeg.get();
      if (!leg) return nullptr;
      const AttachType type = trigger->type == TriggerType::LeftLeg ? AttachType::PutLeftLeg : AttachType::PutRightLeg;
      // Leg items ask for the Ahead depth, while the other parts here ask for Front.
      return AttachItem(item, items::DepthType::Ahead, type, false) ? leg->lowerLeg.Get() : nullptr;
    }
    case TriggerType::Head:
      if (!head) return nullptr;
      return AttachItem(item, items::DepthType::Front, AttachType::PutHead, false) ? head->transform.Get() : nullptr;
    case TriggerType::Face:
      if (!head) return nullptr;
      return AttachItem(item, items::DepthType::Front, AttachType::PutFace, false) ? head->transform.Get() : nullptr;
    case TriggerType::Body:
      if (!body) return nullptr;
      return AttachItem(item, items::DepthType::Front, AttachType::PutBody, false) ? body->transform.Get() : nullptr;
    default:
      return nullptr;
  }
}

// ---- gates ----

bool CharacterItem::CanPutHead(BaseItem* /*item*/) { return CanAttachThings(); }
bool CharacterItem::CanPutFace() { return CanAttachThings(); }
bool CharacterItem::CanPutBody() { return CanAttachThings(); }
// Sleep is not tested here. The attach trigger asks CanAttachThings before it reaches the hand
// cases, so that route still refuses while the character sleeps.
bool CharacterItem::CanPutHand() { return true; }
// A character without a face counts as awake.
bool CharacterItem::CanAttachThings() { return !face || face->state != Face::State::Sleep; }

// ---- attaching ----

bool CharacterItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType type, bool updatePosition) {
  // An item that still has a parent is refused, so it must be released from its old carrier before
  // it can hang here.
  if (!item || item->parentItem) return false;
  // A carrier of the character (its seat, its ride) never hangs on it.
  if (item == this || item->ContainsChild(this)) return false;
  const scene::ItemData* data = item->itemData();
  // While the character lies in the storage box layer, kinds marked dontPutOtherScene cannot be
  // hung on it. A character without a record counts as outside the box.
  const bool inBox = archiveData && archiveData->layer == core::GameConst::LAYER_STORAGE_BOX;
  if (inBox && data && data->dontPutOtherScene) return false;

  switch (type) {
    case AttachType::LeftHandTake:
    case AttachType::RightHandTake: {
      Hand* hand = type == AttachType::LeftHandTake ? leftHand.get() : rightHand.get();
      if (!hand) return false;
      // An interactive take (updatePosition false) needs the hand in its default state. A call
      // that also places the item skips this test and can fill a hand in another pose.
      if (!updatePosition && hand->state != Hand::State::Default) return false;
      // The part step sets parent, angle and visibility first, and the base call then does the
      // general attaching. The other attach types here keep the same order.
      AttachItemToHandTake(hand, item, updatePosition);
      return BaseItem::AttachItem(item, depthType, type, updatePosition);
    }
    case AttachType::PutHead:
    case AttachType::PutFace: {
      if (type == AttachType::PutHead) {
        AttachItemToHead(item, updatePosition);
      } else {
        AttachItemToFace(item, updatePosition);
      }
      const bool ok = BaseItem::AttachItem(item, depthType, type, updatePosition);
      // Things on the head or face go into the height calculation's turn only after the base call;
      // ReleaseAttachItem recalculates at the same point, after its own base call.
      CalculateHeight();
      return ok;
    }
    case AttachType::PutBody:
      AttachItemToBody(item, updatePosition);
      return BaseItem::AttachItem(item, depthType, type, updatePosition);
    case AttachType::Wear:
      // Worn items only move under the body node; unlike PutBody, no offset from the record is
      // applied in this class.
      if (body && body->transform) item->SetParent(body->transform.Get());
      return BaseItem::AttachItem(item, depthType, type, updatePosition);
    case AttachType::PutLeftHand:
    case AttachType::PutRightHand: {
      Hand* hand = type == AttachType::PutLeftHand ? leftHand.get() : rightHand.get();
      if (!hand) return false;
      AttachItemToHand(hand, item, updatePosition);
      const bool ok = BaseItem::AttachItem(item, depthType, type, updatePosition);
      // Runs only for the left hand, after a successful attach that also placed the item.
      if (ok && updatePosition && type == AttachType::PutLeftHand) item->ResetLocalScale();
      return ok;
    }
    case AttachType::PutLeftLeg:
    case AttachType::PutRightLeg: {
      Leg* leg = type == AttachType::PutLeftLeg ? leftLeg.get() : rightLeg.get();
      if (!leg) return false;
      AttachItemToLeg(leg, item, updatePosition);
      return BaseItem::AttachItem(item, depthType, type, updatePosition);
    }
    default:
      // Types without a body part of their own, such as sitting or lying, go straight to the base
      // class.
      return BaseItem::AttachItem(item, depthType, type, updatePosition);
  }
}

void CharacterItem::AttachItemToHandTake(Hand* hand, BaseItem* item, bool updatePosition) {
  if (!hand || !item) return;
  const scene::ItemData* data = item->itemData();
  // Marks the hand as occupied; from here on the enter trigger gives it no new target and the
  // attach trigger offers it no second item to hold.
  hand->SetTakeItem(item);
  if (hand->takePoint) item->SetParent(hand->takePoint.Get());
  if (HoldFlipIn(data, hand->dir)) item->FlipHorizontal(false);
  // Set after the parent, because the angle is relative to the hand's take point. A missing record
  // gives 0.
  item->SetLocalRotation(0.0f, 0.0f, data ? static_cast<float>(data->holdAngle) : 0.0f);
  if (updatePosition && data) item->SetLocalPosition(data->holdX, data->holdY);
}

void CharacterItem::AttachItemToHead(BaseItem* item, bool updatePosition) {
  // Differs from the face version only in the record fields it passes; hair hiding and scale are
  // the same for both.
  PutOnHead(*this, item, updatePosition, &scene::ItemData::putHeadAngle, &scene::ItemData::putHeadX,
            &scene::ItemData::putHeadY);
}

void CharacterItem::AttachItemToFace(BaseItem* item, bool updatePosition) {
  PutOnHead(*this, item, updatePosition, &scene::ItemData::putFaceAngle, &scene::ItemData::putFaceX,
            &scene::ItemData::putFaceY);
}

void CharacterItem::AttachItemToBody(BaseItem* item, bool updatePosition) {
  if (!item || !body || !body->transform) return;
  const scene::ItemData* data = item->itemData();
  item->SetParent(body->transform.Get());
  // The body takes an offset only: this step sets no angle, mirror or clothing visibility, so
  // ReleaseAttachItem has no matching step for PutBody.
  if (updatePosition && data) item->SetLocalPosition(data->putBodyX, data->putBodyY);
}

void CharacterItem::AttachItemToHand(Hand* hand, BaseItem* item, bool updatePosition) {
  if (!hand || !item) return;
  const scene::ItemData* data = item->itemData();
  if (hand->lowerArm) item->SetParent(hand->lowerArm.Get());
  // Hides the sleeve under the item; ReleaseAttachItemFromHand shows it again once no other item
  // on this hand needs it hidden.
  if (data && data->hideTops) hand->SetLowerArmClothingVisible(false);
  // Only the left hand mirrors the item, and the release tests the same flag and side to turn it
  // back.
  if (data && data->putHandFlip && hand->dir == Hand::Dir::Left) item->FlipHorizontal(false);
  if (updatePosition && data) item->SetLocalPosition(data->putHandX, data->putHandY);
}

void CharacterItem::AttachItemToLeg(Leg* leg, BaseItem* item, bool updatePosition) {
  if (!leg || !item) return;
  const scene::ItemData* data = item->itemData();
  if (leg->attachPoint) item->SetParent(leg->attachPoint.Get());
  item->SetLocalRotation(0.0f, 0.0f, data ? static_cast<float>(data->putLegAngle) : 0.0f);
  // Trouser leg and shoe are hidden by separate flags, so one item can cover either or both, and
  // the release settles each by itself.
  if (data && data->hidePants) leg->SetLowerLegClothingVisible(false);
  if (data && data->hideShoes) leg->SetShoesVisible(false);
  if (updatePosition && data) item->SetLocalPosition(data->putLegX, data->putLegY);
}

// ---- releasing ----

namespace {

// Another child than `item` attached as one of `types` whose kind has the flag.
template <class Flag>
bool OtherChildHides(const std::vector<engine::Ref<BaseItem>>& children, const BaseItem* item,
                     std::initializer_list<AttachType> types, Flag flag) {
  // The leaving item is skipped because the part releases run before the base release, when it can
  // still be among the children. With two hats that both hide the hair, taking one off finds the
  // other and returns true, so the hair stays hidden.
  return std::any_of(children.begin(), children.end(), [&](const engine::Ref<BaseItem>& ref) {
    const BaseItem* child = ref.Get();
    if (!child || child == item || !child->itemData()) return false;
    if (std::find(types.begin(), types.end(), child->attachType) == types.end()) return false;
    return flag(*child->itemData());
  });
}

}  // namespace

void CharacterItem::ReleaseAttachItem(BaseItem* item) {
  if (!item) return;
  const bool isChild = item->parentItem.Get() == this;
  // The attach type is trusted only for a real child. For a stranger it counts as None, so an item
  // hanging elsewhere cannot empty a hand or uncover clothes here, and only the base release runs.
  switch (isChild ? item->attachType : AttachType::None) {
    case AttachType::LeftHandTake:
      ReleaseAttachItemFromHandTake(leftHand.get(), item);
      break;
    case AttachType::RightHandTake:
      ReleaseAttachItemFromHandTake(rightHand.get(), item);
      break;
    case AttachType::PutHead:
    case AttachType::PutFace:
      if (item->attachType == AttachType::PutHead) {
        ReleaseAttachItemFromHead(item);
      } else {
        ReleaseAttachItemFromFace(item);
      }
      // The part step comes first, while the item's attachment is still known. The base release
      // and the height follow, and the return keeps the shared base call below from running a
      // second time.
      BaseItem::ReleaseAttachItem(item);
      CalculateHeight();
      return;
    case AttachType::PutLeftHand:
      ReleaseAttachItemFromHand(leftHand.get(), item);
      break;
    case AttachType::PutRightHand:
      ReleaseAttachItemFromHand(rightHand.get(), item);
      break;
    case AttachType::PutLeftLeg:
      ReleaseAttachItemFromLeg(leftLeg.get(), item);
      break;
    case AttachType::PutRightLeg:
      ReleaseAttachItemFromLeg(rightLeg.get(), item);
      break;
    default:
      break;
  }
  BaseItem::ReleaseAttachItem(item);
}

void CharacterItem::ReleaseAttachItemFromHandTake(Hand* hand, BaseItem* item) {
  // Does nothing unless this hand holds exactly this item, so a late release cannot empty a hand
  // that has since taken something else.
  if (!hand || !item || hand->takeItem.Get() != item) return;
  // Moving the item to a layer may end its life. The reference is tested afterwards, before the
  // item is touched again.
  engine::Ref<BaseItem> held(item);
  // Read before the item leaves the hand and written back after, so that it keeps the angle it was
  // held at.
  const engine::Vector3 rotation = item->GetRotation();
  scene::Scene::Instance().AttachItemToLayer(item, 0);
  // The hand is emptied before the check for a lost item, so it is free again either way.
  hand->SetTakeItem(nullptr);
  if (!held) return;
  item->SetRotation(rotation);
  // Undoes the mirror of AttachItemToHandTake by the same test of record and hand side.
  if (HoldFlipIn(item->itemData(), hand->dir)) item->FlipHorizontal(true);
}

void CharacterItem::ReleaseAttachItemFromHand(Hand* hand, BaseItem* item) {
  if (!hand || !item) return;
  const scene::ItemData* data = item->itemData();
  if (!data) return;
  // Only items on the same hand count: a sleeve-hiding item on the right hand does not keep the
  // left sleeve hidden.
  const AttachType side = hand->dir == Hand::Dir::Left ? AttachType::PutLeftHand : AttachType::PutRightHand;
  // The sleeve and the mirror are settled each on its own.
  if (data->hideTops &&
      !OtherChildHides(childItems, item, {side}, [](const scene::ItemData& d) { return d.hideTops; })) {
    hand->SetLowerArmClothingVisible(true);
  }
  if (data->putHandFlip && hand->dir == Hand::Dir::Left) item->FlipHorizontal(true);
}

void CharacterItem::ReleaseAttachItemFromLeg(Leg* leg, BaseItem* item) {
  if (!leg || !item) return;
  const scene::ItemData* data = item->itemData();
  if (!data) return;
  // Each flag is checked against the other items on this leg. If an item hiding both trousers and
  // shoes leaves while another still hides the trousers, the shoe comes back and the trouser leg
  // stays hidden.
  const AttachType side = leg->dir == Leg::Dir::Left ? AttachType::PutLeftLeg : AttachType::PutRightLeg;
  if (data->hidePants &&
      !OtherChildHides(childItems, item, {side}, [](const scene::ItemData& d) { return d.hidePants; })) {
    leg->SetLowerLegClothingVisible(true);
  }
  if (data->hideShoes &&
      !OtherChildHides(childItems, item, {side}, [](const scene::ItemData& d) { return d.hideShoes; })) {
    leg->SetShoesVisible(true);
  }
}

void CharacterItem::ReleaseAttachItemFromHead(BaseItem* item) {
  if (!item || !frontHair || !item->itemData() || !item->itemData()->hideHair) return;
  // Head and face are searched together: when a hat that hides the hair comes off while a mask
  // that hides it is still on, the hair stays hidden.
  if (OtherChildHides(childItems, item, {AttachType::PutHead, AttachType::PutFace},
                      [](const scene::ItemData& d) { return d.hideHair; })) {
    return;
  }
  SetHairVisible(true);
}

// Shares the head's release because the hair rule already covers both places.
void CharacterItem::ReleaseAttachItemFromFace(BaseItem* item) { ReleaseAttachItemFromHead(item); }

void CharacterItem::OnReleaseAttachItem(BaseItem* oldParent) {
  BaseItem::OnReleaseAttachItem(oldParent);
  // Coming off a carrier puts the face back to its default state.
  ChangeFaceAnimation(Face::State::Default);
}

// ---- the character's own drop decision ----

void CharacterItem::CheckColls() {
  const scene::ItemData* data = itemData();
  // Kinds with another script type skip the box, seat and bed steps below and use the base
  // decision alone.
  if (!data || data->scriptType != core::ItemScriptTypeConst::CHARACTER) {
    BaseItem::CheckColls();
    return;
  }
  // The attach calls below can destroy the character. This reference is checked after them, before
  // any member is used again.
  engine::Ref<BaseItem> self(this);

  // The storage box takes the character.
  const bool overBox = std::any_of(storageBoxColls.begin(), storageBoxColls.end(),
                                   [](const engine::Ref<engine::Collider2D>& c) { return static_cast<bool>(c); });
  // One live box collider is enough, and the box wins over a seat or bed touched at the same time.
  if (overBox) {
    scene::Scene::Instance().AttachItemToLayer(this, core::GameConst::LAYER_STORAGE_BOX);
    if (self) CheckDontPutOtherSceneItem();
    return;
  }

  const engine::Vector3 pos = GetPosition();
  // Taken before any attaching, so a fall starts where the character was dropped even if the new
  // parent moves it.
  const engine::Vector2 cur{pos.x, pos.y};

  // A seat under the legs.
  BaseItem* seat = nullptr;
  if (leftLeg) {
    // Only the first entry of the list is looked at. If its reference is empty, no seat is found
    // and the bed search follows.
    for (const engine::Ref<BaseItem>& target : leftLeg->targetList) {
      seat = target.Get();
      break;
    }
  }
  // CanSit is asked again because the seat may have been taken since the legs touched it. A
  // refused attach falls through to the beds.
  if (seat && seat->CanSit(this) && seat->AttachItem(this, items::DepthType::Front, AttachType::Sit, false)) {
    if (!self) return;
    const scene::ItemData* seatData = seat->itemData();
    const int32_t sitType = seatData ? seatData->sitType : 0;
    if (sitType == static_cast<int32_t>(scene::ItemData::SIT_TYPE::Point)) {
      // The character's origin lies SIT_Y_GAP below the sitting height, so a sit point at y 2.0
      // puts it at 2.0 - 0.852 = 1.148.
      const engine::Vector3 p = seat->GetSitPoint()->GetPosition();
      FreeFall(cur, {p.x, p.y - SIT_Y_GAP}, true);
    } else if (sitType == static_cast<int32_t>(scene::ItemData::SIT_TYPE::PointLocal)) {
      const engine::Vector3 p = seat->GetSitPoint()->GetPosition();
      // No fall here: the record gets the world position, while the move is given in the seat's
      // local space, where the sit point's gap alone remains.
      SetArchiveDataPosition({p.x, p.y - SIT_Y_GAP});
      MoveToLocalPosition({0.0f, -SIT_Y_GAP});
    } else {
      // The search starts at sitting height, not at the feet, and the gap is taken off again
      // afterwards. From y 1.0 it starts at 1.852; a platform found at 1.5 puts the origin at
      // 0.648.
      items::PlacePointData found =
          CheckPlatform({pos.x, pos.y + SIT_Y_GAP, pos.z}, core::LayerConst::PLATFORM, seat->GetPlatform(), false,
                        true, 0.0f, false);
      if (found.result) {
        FreeFall(cur, {found.position.x, found.position.y - SIT_Y_GAP}, true);
      } else {
        // With no platform found, the character sits at the seat's model, or at its own node if it
        // has none.
        engine::Node* seatModel = seat->model ? seat->model.Get() : seat->GetNode();
        const engine::Vector3 p = seatModel->GetPosition();
        FreeFall(cur, {p.x, p.y - SIT_Y_GAP}, true);
      }
    }
    return;
  }
  // Reached when no seat took the character, yet the attempt itself may have destroyed it.
  if (!self) return;

  // A bed below.
  const std::vector<items::ColliderData> contacts = platformColls;
  for (const items::ColliderData& contact : contacts) {
    BaseItem* bed = contact.item.Get();
    engine::Collider2D* area = contact.coll.Get();
    if (!bed || !area || !area->GetNode() || !bed->CanLie()) continue;
    // A lying area above the character's origin is skipped, so it can drop onto a bed but not rise
    // to one; equal height passes.
    if (area->GetNode()->GetPosition().y > pos.y) continue;
    const scene::ItemData* bedData = bed->itemData();
    AttachType lie = AttachType::None;
    switch (bedData ? bedData->lieType : 0) {
      case core::GameConst::LIE_LEFT:
        lie = AttachType::LieLeft;
        break;
      case core::GameConst::LIE_RIGHT:
        lie = AttachType::LieRight;
        break;
      case core::GameConst::LIE_CENTER:
        lie = AttachType::LieCenter;
        break;
      default:
        // This continues the loop over the contacts, not the switch: a bed with an unknown lie
        // type is passed over and the next one is tried.
        continue;
    }
    if (!bed->AttachItem(this, items::DepthType::Ahead, lie, false)) {
      if (!self) return;
      continue;
    }
    if (!self) return;
    // The lie point is used as it is; the sitting gap does not apply when lying.
    const engine::Vector3 p = bed->GetLiePoint()->GetPosition();
    FreeFall(cur, {p.x, p.y}, true);
    return;
  }

  // Neither box, seat nor bed took the character, so it lands by the general rules for items.
  BaseItem::CheckColls();
}

// ---- pose and depth ----

int32_t CharacterItem::CalculateAngle() {
  // The two sides turn by opposite quarter turns, 90 and -90. LieCenter has no angle here and
  // takes the base one.
  if (attachType == AttachType::LieLeft) return LIE_LEFT_ANGLE;
  if (attachType == AttachType::LieRight) return -LIE_LEFT_ANGLE;
  return BaseItem::CalculateAngle();
}

void CharacterItem::UpdateFrontDepth() {
  BaseItem::UpdateFrontDepth();
  BaseItem* parent = parentItem.Get();
  if (!parent || !parent->itemData() || parent->itemData()->scriptType != core::ItemScriptTypeConst::RIDE) return;
  engine::Node* node = GetNode();
  const engine::Vector3 p = node->GetPosition();
  // Runs after the base update so that its depth is replaced: on a ride the character takes the
  // ride's own z and keeps its x and y.
  node->SetPosition({p.x, p.y, parent->GetNode()->GetPosition().z});
}

void CharacterItem::SetComponentTriggerEnabled(bool val) {
  BaseItem::SetComponentTriggerEnabled(val);
  // The legs keep their own trigger switch, so it has to follow the base setting; otherwise seats
  // could still be detected while the other triggers are off.
  if (leftLeg) leftLeg->SetTrigerEnabled(val);
  if (rightLeg) rightLeg->SetTrigerEnabled(val);
}

void CharacterItem::SetColliderEnabled(bool val) {
  BaseItem::SetColliderEnabled(val);
  // The parts' box colliders follow the item's own, and parts that have not been built are
  // skipped.
  if (body) body->SetBoxColliderEnabled(val);
  if (head) head->SetBoxColliderEnabled(val);
  if (face) face->SetBoxColliderEnabled(val);
  if (leftHand) leftHand->SetBoxColliderEnabled(val);
  if (rightHand) rightHand->SetBoxColliderEnabled(val);
  if (leftLeg) leftLeg->SetBoxColliderEnabled(val);
  if (rightLeg) rightLeg->SetBoxColliderEnabled(val);
}

// ---- visibility helpers ----

void CharacterItem::SetBodyVisible(bool val) {
  // Head, face and hair are left alone, so with false only the head remains visible, and the
  // item's collider shrinks to match it.
  if (body) body->SetVisible(val);
  if (leftHand) leftHand->SetVisible(val);
  if (rightHand) rightHand->SetVisible(val);
  if (leftLeg) leftLeg->SetVisible(val);
  if (rightLeg) rightLeg->SetVisible(val);
  if (engine::BoxCollider2D* box = coll.Get()) {
    box->SetOffset(val ? BODY_COLL_OFFSET : HEAD_COLL_OFFSET);
    box->SetSize(val ? BODY_COLL_SIZE : HEAD_COLL_SIZE);
  }
}

void CharacterItem::SetHairVisible(bool val) {
  // Front and back hair switch together, whichever item on the head or face asked for it.
  if (frontHair) frontHair->SetHairVisible(val);
  if (backHair) backHair->SetHairVisible(val);
}

void CharacterItem::SetHalfSideToBack(bool toBack, bool isLeft) {
  // With toBack and isLeft both true, the left arm and leg get z 0.0001 and the right ones 0. With
  // toBack false both sides return to 0, whatever isLeft says.
  const float leftZ = toBack && isLeft ? HALF_SIDE_BACK_Z : 0.0f;
  const float rightZ = toBack && !isLeft ? HALF_SIDE_BACK_Z : 0.0f;
  if (leftHand) SetLocalZ(leftHand->transform.Get(), leftZ);
  if (leftLeg) SetLocalZ(leftLeg->transform.Get(), leftZ);
  if (rightHand) SetLocalZ(rightHand->transform.Get(), rightZ);
  if (rightLeg) SetLocalZ(rightLeg->transform.Get(), rightZ);
  // The back hair follows toBack alone; the side makes no difference to it.
  if (backHair) SetLocalZ(backHair->transform.Get(), toBack ? BACK_HAIR_BACK_Z : BACK_HAIR_Z);
}

}  // namespace characters
