/*
 * Dresses and poses one arm, built from an upper and a lower piece with a sleeve on each. Looks
 * are handed to LimbPieces, while the pose is kept here as a state plus the upper arm's angle.
 * Movement adds up or down power, and LatedUpdate spends it frame by frame, then lets the arm ease
 * back to its normal angle. Holding an item bends the arm and changes the limits and rest angle
 * that this swing uses.
 */
#include "characters/Hand.h"

#include "characters/LimbPieces.h"
#include "engine/Time.h"
#include "items/framework/BaseItem.h"
#include "scene/ItemData.h"
#include "scene/SceneModel.h"
#include "scene/TopsData.h"

namespace characters {

namespace {

constexpr int32_t ARM_DEPTH = -1;
constexpr int32_t SLEEVE_DEPTH = -2;
constexpr float TAKE_POINT_ANGLE = 110.0f;
constexpr float REST_LERP_FACTOR = 3.0f;
// Items of this hold type are held without the bent-arm pose.
constexpr int32_t HOLD_TYPE_STRAIGHT = 1;

using limb::SetAngle;
using limb::SetScale;

// The arm's pieces for one call.
LimbPieces PiecesOf(const Hand& hand) {
  // Built anew for each call from the current references, so nothing has to be kept in step with
  // the arm's fields.
  return {hand.upperArmSprite.Get(), hand.upperArmClothingSprite.Get(), hand.lowerArmSprite.Get(),
          hand.lowerArmClothingSprite.Get()};
}

}  // namespace

Hand::Hand(engine::Node* node, Dir dir) : CharacterComponent(node), dir(dir) {
  normalUpperAngle = NORMAL_UPPER_ANGLE;
  minUpperAngle = 10.0f;
  maxUpperAngle = 84.0f;
  upperAngle = normalUpperAngle;
  limb::FindPiece(node, "UpperArm", ARM_DEPTH, upperArm, upperArmSprite);
  SetAngle(upperArm.Get(), upperAngle);
  limb::FindPiece(node, "UpperArm/Clothing", SLEEVE_DEPTH, upperArmClothing, upperArmClothingSprite);
  limb::FindPiece(node, "UpperArm/LowerArm", ARM_DEPTH, lowerArm, lowerArmSprite);
  limb::FindPiece(node, "UpperArm/LowerArm/Clothing", SLEEVE_DEPTH, lowerArmClothing, lowerArmClothingSprite);
  takePoint = FindNode(node, "UpperArm/LowerArm/TakePoint");
  if (takePoint) SetAngle(takePoint.Get(), TAKE_POINT_ANGLE);
}

// ---- look ----

void Hand::SetVisible(bool val) {
  if (transform) transform->SetActive(val);
}

void Hand::SetBody(const scene::BodyData* upperRow, const scene::BodyData* lowerRow, engine::Color32 color) {
  // bodyId is handed over along with the rows, as clothingId is in the clothing calls.
  PiecesOf(*this).SetBody(bodyId, upperRow, lowerRow, color);
}

void Hand::SetColor(engine::Color32 color) { PiecesOf(*this).SetColor(color); }

void Hand::SetClothing(int32_t topsId) {
  PiecesOf(*this).SetClothing(clothingId, topsId, dir == Dir::Right,
                              [](int32_t id) { return scene::SceneModel::Instance().GetTopsData(id); });
}

void Hand::SetClothing(int32_t topsId, engine::Node* upperTemplate, engine::Node* lowerTemplate) {
  PiecesOf(*this).SetClothing(clothingId, topsId, upperTemplate, lowerTemplate);
}

void Hand::SetLowerArmClothingVisible(bool val) {
  if (lowerArmClothing) lowerArmClothing->SetActive(val);
}

void Hand::SetBoxColliderEnabled(bool val) { EnableBoxCollider(lowerArm.Get(), val); }

// ---- pose ----

void Hand::ChangeState(State value) {
  if (value == state) return;
  // The bent arm stays while something is held.
  if (state == State::Take && takeItem) return;
  // Kept because `state` is overwritten next, and the lying pose depends on where the arm came
  // from.
  const State from = state;
  state = value;
  if (value == State::Take) {
    ChangeToTakeState();
    return;
  }
  if (from == State::Default) {
    const bool lieTowardThisSide = (value == State::LieLeft && dir == Dir::Left) ||
                                   (value == State::LieRight && dir == Dir::Right);
    // The arm on the side the character lies on is set to 90 degrees with the lower arm at 100;
    // the other one gets 20 and a straight lower arm.
    if (lieTowardThisSide) {
      SetUpperAngle(90.0f);
      SetAngle(lowerArm.Get(), 100.0f);
      SetScale(lowerArm.Get(), 1.0f);
    } else {
      SetUpperAngle(20.0f);
      SetAngle(lowerArm.Get(), 0.0f);
    }
    return;
  }
  if (value == State::Default) {
    // Undoes the angle and the mirrored scale of the bent arm, then sets the wider swing limits
    // again.
    SetAngle(lowerArm.Get(), 0.0f);
    SetScale(lowerArm.Get(), 1.0f);
    maxUpperAngle = 84.0f;
    normalUpperAngle = NORMAL_UPPER_ANGLE;
    minUpperAngle = 20.0f;
  }
}

void Hand::SetTakeItem(items::BaseItem* item) {
  // Set before ChangeState, whose guard reads it. On letting go, null must already be stored or
  // the arm could not leave Take.
  takeItem = item;
  bool bend = false;
  if (item) {
    const scene::ItemData* kind = item->itemData();
    // An item without data is held with the bent arm.
    bend = !kind || kind->holdType != HOLD_TYPE_STRAIGHT;
  }
  ChangeState(bend ? State::Take : State::Default);
}

void Hand::ChangeToTakeState() {
  SetAngle(lowerArm.Get(), TAKE_LOWER_ANGELE);
  SetScale(lowerArm.Get(), -1.0f);
  // The bent arm swings in a narrower range, 20 to 60, and rests at its own angle.
  maxUpperAngle = 60.0f;
  normalUpperAngle = TAKE_UPPER_ANGELE;
  minUpperAngle = 20.0f;
}

void Hand::SetUpperAngle(float angle) {
  upperAngle = angle;
  SetAngle(upperArm.Get(), angle);
}

void Hand::AddUpPower(float val) {
  // Upward power first uses up a pending downward swing. With downAngle 5, a push of 3 leaves 2
  // and adds no lift; a push of 6 clears it and adds POWER_FACTOR * 6 to upAngle.
  if (downAngle > 0.0f) downAngle -= val;
  if (downAngle <= 0.0f) {
    downAngle = 0.0f;
    upAngle += POWER_FACTOR * val;
  }
}

void Hand::AddDownPower(float val) {
  // A downward push cancels a pending rise at once, unlike the gradual trade in AddUpPower.
  upAngle = 0.0f;
  downAngle += POWER_FACTOR * val;
}

void Hand::LatedUpdate() {
  // The lying poses keep the fixed angles set by ChangeState.
  if (state != State::Default && state != State::Take) return;
  const float dt = engine::Time::GetDeltaTime();
  // A target item comes before any swing. Power already stored isn't spent meanwhile and acts once
  // the target is gone.
  if (targetItem) {
    if (upperAngle == FOLLOW_ITEM_ANGLE) return;
    eachUpAngle = FOLLOW_ITEM_MOVE_SPEED * dt;
    // MoveTowards stops exactly on the target angle, so the equality test above ends the work.
    upperAngle = engine::Mathf::MoveTowards(upperAngle, FOLLOW_ITEM_ANGLE, eachUpAngle);
  } else if (downAngle > 0.0f) {
    limb::SwingDown(*this, MOVE_SPEED * dt);
  } else if (upAngle > 0.0f) {
    eachUpAngle = MOVE_SPEED * dt;
    // Spends the stored rise in whole steps. With upAngle 10 and a step of 4 it runs 6, 2, -2, so
    // the arm rises 12 in three frames and then stops.
    upAngle -= eachUpAngle;
    upperAngle += eachUpAngle;
    if (upperAngle >= maxUpperAngle) {
      upperAngle = maxUpperAngle;
      // At the upper limit the unspent rise is dropped; otherwise it would hold the arm there
      // until used up.
      upAngle = 0.0f;
    } else if (upAngle <= 0.0f) {
      upAngle = 0.0f;
      downAngle = 0.0f;
    }
  } else {
    if (upperAngle == normalUpperAngle) return;
    // With no power left the arm eases towards the rest angle of its current state, by a share
    // that grows with the frame time.
    upperAngle = limb::EaseToRest(upperAngle, normalUpperAngle, REST_LERP_FACTOR * dt);
  }
  SetAngle(upperArm.Get(), upperAngle);
}

}  // namespace characters
