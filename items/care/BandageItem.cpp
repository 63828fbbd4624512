/*
 * Shapes a bandage to the body part it is over or worn on, and fixes it there when dropped.
 * Contacts with characters that have room for a bandage fill a list whose latest entry is the
 * target. CheckState turns the target, or the attach type once worn, into a State, and SetState
 * shows the matching shape and resizes the collider. ScriptCheckCollsStart uses the target to
 * attach, so it has to run before TouchUp clears it.
 */
#include "items/care/BandageItem.h"

#include <algorithm>

#include "characters/CharacterItem.h"
#include "core/ZPTransform.h"
#include "items/framework/NewItemBurst.h"

namespace items::care {

namespace {
using Part = ItemComponentTrigger::Type;
// The wrap's burst, above the bandage and just in front of it.
const engine::Vector3 BURST_OFFSET{0.0f, 0.4f, -0.0004f};
constexpr float BURST_EXPLODE_TIME = 2.0f;
constexpr const char* SHAPES[] = {"Normal", "Head", "Hand", "Leg"};

// Face is not in this set, so a face contact never enters the trigger list and a drop there isn't
// handled by ScriptCheckCollsStart.
bool Wraps(Part type) {
  return type == Part::LeftHand || type == Part::RightHand || type == Part::LeftLeg || type == Part::RightLeg ||
         type == Part::Head;
}

// The trigger's character when it still has room for a bandage there.
characters::CharacterItem* AllowingCharacter(ItemComponentTrigger* trigger) {
  auto* character = trigger ? dynamic_cast<characters::CharacterItem*>(trigger->owner.Get()) : nullptr;
  return character && character->CanUseBandage(trigger) ? character : nullptr;
}
}  // namespace

void BandageItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

// These four answer no for every character; the bandage gets onto a part through the trigger's
// OnAttachItem instead.
bool BandageItem::CanPlaceInHead() { return false; }
bool BandageItem::CanPlaceInFace() { return false; }
bool BandageItem::CanPlaceInBody() { return false; }
bool BandageItem::CanPlaceInHand() { return false; }

void BandageItem::OnItemCompTriggerEnter(ColliderData collData) {
  ItemComponentTrigger* trigger = collData.trigger.Get();
  if (!trigger || !collData.item || !IsCharacter(collData.item.Get())) return;
  if (!Wraps(trigger->type) || !AllowingCharacter(trigger)) return;
  const bool listed = std::any_of(triggers.begin(), triggers.end(),
                                  [trigger](const engine::Ref<ItemComponentTrigger>& t) { return t.Get() == trigger; });
  if (listed) return;
  triggers.emplace_back(trigger);
  target = trigger;
  CheckState();
}

void BandageItem::OnItemCompTriggerExit(ColliderData collData) {
  ItemComponentTrigger* trigger = collData.trigger.Get();
  std::erase_if(triggers, [trigger](const engine::Ref<ItemComponentTrigger>& t) { return !t || t.Get() == trigger; });
  // Losing a part that isn't the target changes no shape. With LeftHand then Head listed, leaving
  // Head goes back to LeftHand, while leaving LeftHand keeps Head.
  if (trigger != target.Get()) return;
  target = triggers.empty() ? nullptr : triggers.back().Get();
  CheckState();
}

void BandageItem::CheckState() {
  // Once worn, the attach type alone decides the shape and contacts are ignored. An attach type
  // without a case keeps the current state.
  if (IsCharacter(parentItem.Get())) {
    switch (attachType) {
      case AttachType::PutHead:
      case AttachType::PutFace:
        SetState(State::Head);
        break;
      case AttachType::PutLeftHand:
        SetState(State::LeftHand);
        break;
      case AttachType::PutRightHand:
        SetState(State::RightHand);
        break;
      case AttachType::PutLeftLeg:
        SetState(State::LeftLeg);
        break;
      case AttachType::PutRightLeg:
        SetState(State::RightLeg);
        break;
      default:
        break;
    }
    return;
  }
  ItemComponentTrigger* part = target.Get();
  // Room is asked for again here, because the character may have taken another bandage since the
  // contact began.
  if (!part || !AllowingCharacter(part)) {
    SetState(State::Normal);
    return;
  }
  switch (part->type) {
    case Part::LeftHand:
      SetState(State::LeftHand);
      break;
    case Part::RightHand:
      SetState(State::RightHand);
      break;
    case Part::LeftLeg:
      SetState(State::LeftLeg);
      break;
    case Part::RightLeg:
      SetState(State::RightLeg);
      break;
    case Part::Head:
    case Part::Face:
      SetState(State::Head);
      break;
    default:
      SetState(State::Normal);
      break;
  }
}

void BandageItem::SetState(State val) {
  if (val == state) return;
  // Stored before the model is looked at, so the state changes even when there is no model to show
  // it.
  state = val;
  engine::Node* root = model.Get();
  if (!root) return;
  const char* shown = "Normal";
  float scaleX = 1.0f;
  switch (val) {
    case State::Head:
      shown = "Head";
      break;
    case State::LeftHand:
    case State::RightHand:
      shown = "Hand";
      break;
    case State::LeftLeg:
    case State::RightLeg:
      shown = "Leg";
      // The leg shape is drawn once and mirrored for the left leg through the root's x scale; its
      // x position differs per side as well.
      if (val == State::LeftLeg) scaleX = -1.0f;
      core::ZPTransform::SetLocalX(root->FindChild("Leg"), val == State::LeftLeg ? LEFT_LEG_X : RIGHT_LEG_X);
      break;
    case State::Normal:
      break;
  }
  // Written for every state, so going from LeftLeg to a hand turns the scale from -1 back to 1.
  core::ZPTransform::SetLocalScaleX(root, scaleX);
  engine::Node* shape = nullptr;
  for (const char* name : SHAPES) {
    engine::Node* child = root->FindChild(name);
    // The std::string makes this compare text; two plain char pointers would compare addresses.
    const bool on = std::string(name) == shown;
    core::ZPTransform::SetObjectActive(child, on);
    if (on) shape = child;
  }
  auto* box = shape ? shape->GetComponent<engine::BoxCollider2D>() : nullptr;
  if (engine::BoxCollider2D* own = coll.Get(); own && box) {
    // The height comes from the shape node's own position, and x stays 0, so the collider doesn't
    // shift sideways with the leg shape.
    own->SetOffset({0.0f, shape->GetLocalPosition().y});
    own->SetSize(box->GetSize());
  }
}

void BandageItem::TouchDown(scene::TouchEventData& touchEventData) {
  engine::Ref<BandageItem> self(this);
  BaseItem::TouchDown(touchEventData);
  if (!self) return;
  // Contacts from before the pick-up are dropped, so the target comes from parts entered
  // afterwards.
  triggers.clear();
  target = nullptr;
}

void BandageItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<BandageItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (!self) return;
  triggers.clear();
  target = nullptr;
  // With the target cleared, a bandage that isn't on a character goes back to Normal, while a worn
  // one keeps the shape of its attach type.
  CheckState();
}

// Returns true only when the part has accepted the bandage. False means that nothing was attached
// or that the bandage is gone after the call.
bool BandageItem::ScriptCheckCollsStart() {
  ItemComponentTrigger* part = target.Get();
  if (!part || !Wraps(part->type) || !part->OnAttachItem) return false;
  engine::Ref<BandageItem> self(this);
  if (!part->OnAttachItem(this, part) || !self) return false;
  const scene::ItemData* kind = itemData();
  // The offsets are local, so they are set after the attach has settled the parent. Without a kind
  // the bandage stays where the attach put it.
  if (kind) {
    if (part->type == Part::LeftHand || part->type == Part::RightHand) {
      SetLocalPosition(kind->putHandX, kind->putHandY);
    } else if (part->type == Part::LeftLeg || part->type == Part::RightLeg) {
      SetLocalPosition(kind->putLegX, kind->putLegY);
    } else {
      SetLocalPosition(kind->putHeadX, kind->putHeadY);
    }
  }
  // Read after the move above, so the burst appears at the bandage's final place.
  const engine::Vector3 at = GetPosition() + BURST_OFFSET;
  ShowNewItemBurst(at, at, BURST_EXPLODE_TIME);
  return true;
}

void BandageItem::OnAttachItemComplete(bool updatePosition) {
  BaseItem::OnAttachItemComplete(updatePosition);
  // CheckState reads parentItem and attachType, so it runs once the attach is complete and
  // replaces the shape chosen from the contact.
  CheckState();
}

void BandageItem::UpdateFrontDepth() {
  BaseItem::UpdateFrontDepth();
  auto* character = dynamic_cast<characters::CharacterItem*>(parentItem.Get());
  if (!character || !IsCharacter(character)) return;
  engine::Node* clothing = nullptr;
  switch (attachType) {
    case AttachType::PutLeftHand:
      clothing = character->leftHand ? character->leftHand->lowerArmClothing.Get() : nullptr;
      break;
    case AttachType::PutRightHand:
      clothing = character->rightHand ? character->rightHand->lowerArmClothing.Get() : nullptr;
      break;
    case AttachType::PutLeftLeg:
      clothing = character->leftLeg ? character->leftLeg->lowerLegClothing.Get() : nullptr;
      break;
    case AttachType::PutRightLeg:
      clothing = character->rightLeg ? character->rightLeg->lowerLegClothing.Get() : nullptr;
      break;
    default:
      // On the head, and for other attach types, the depth set by the base call stands.
      return;
  }
  // Replaces the base's depth with that of the sleeve or trouser leg on the same limb; without
  // such a node the base's depth stays.
  if (clothing) core::ZPTransform::SetZ(GetNode(), clothing->GetPosition().z);
}

}  // namespace items::care
