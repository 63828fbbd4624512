/*
 * Dresses and poses one leg of a character. The constructor binds the node tree once; the look
 * methods then gather the renderers into a LimbPieces for a single call and lend it the leg's own
 * bodyId or clothingId for its change check. Seats coming and going move the state between Default
 * and ReadyToSit. In Default, the power calls fill upAngle or downAngle and LatedUpdate spends
 * that amount on upperAngle frame by frame; in the other states both do nothing, so the angles
 * ChangeState set stay in place.
 */
#include "characters/Leg.h"

#include <algorithm>
#include <string>

#include "characters/LimbPieces.h"
#include "core/AssetBundleManager.h"
#include "core/Trace.h"
#include "engine/Collider2D.h"
#include "engine/Time.h"
#include "items/framework/BaseItem.h"
#include "scene/PantsData.h"
#include "scene/SceneModel.h"
#include "scene/ShoesData.h"

namespace characters {

namespace {

// Each depth is local to the piece's parent, so they add up along the tree: the lower leg at 3
// under the upper leg at -8 lies at -5 from the leg node, and its clothing at -7.
constexpr int32_t UPPER_LEG_DEPTH = -8;
constexpr int32_t UPPER_CLOTHING_DEPTH = -1;
constexpr int32_t LOWER_LEG_DEPTH = 3;
constexpr int32_t LOWER_CLOTHING_DEPTH = -2;
constexpr int32_t SHOE_DEPTH = -1;
constexpr float SIT_UPPER_ANGLE = 30.0f;
constexpr float SIT_LOWER_ANGLE = -20.0f;
// Share of the remaining angle covered per second of frame time: a frame of 0.02 s gives a lerp
// factor of 0.1, which takes 20 degrees to 18.
constexpr float REST_LERP_FACTOR = 5.0f;

using limb::SetAngle;
using limb::SetScale;

// The leg's pieces for one call.
LimbPieces PiecesOf(const Leg& leg) {
  return {leg.upperLegSprite.Get(), leg.upperLegClothingSprite.Get(), leg.lowerLegSprite.Get(),
          leg.lowerLegClothingSprite.Get()};
}

}  // namespace

// upperAngle starts at the rest angle, so a new leg has nothing to ease back from. A node missing
// from the tree leaves its references null.
Leg::Leg(engine::Node* node, Dir dir) : CharacterComponent(node), dir(dir) {
  normalUpperAngle = 0.0f;
  minUpperAngle = -30.0f;
  maxUpperAngle = 30.0f;
  upperAngle = normalUpperAngle;
  limb::FindPiece(node, "UpperLeg", UPPER_LEG_DEPTH, upperLeg, upperLegSprite);
  limb::FindPiece(node, "UpperLeg/Clothing", UPPER_CLOTHING_DEPTH, upperLegClothing, upperLegClothingSprite);
  limb::FindPiece(node, "UpperLeg/LowerLeg", LOWER_LEG_DEPTH, lowerLeg, lowerLegSprite);
  limb::FindPiece(node, "UpperLeg/LowerLeg/Clothing", LOWER_CLOTHING_DEPTH, lowerLegClothing, lowerLegClothingSprite);
  attachPoint = FindNode(node, "UpperLeg/LowerLeg/AttachPoint");
  limb::FindPiece(node, "UpperLeg/LowerLeg/Shoe", SHOE_DEPTH, shoes, shoesSprite);
}

// ---- look ----

void Leg::SetVisible(bool val) {
  if (transform) transform->SetActive(val);
}

void Leg::SetBody(const scene::BodyData* upperRow, const scene::BodyData* lowerRow, engine::Color32 color) {
  PiecesOf(*this).SetBody(bodyId, upperRow, lowerRow, color);
}

void Leg::SetColor(engine::Color32 color) { PiecesOf(*this).SetColor(color); }

void Leg::SetClothing(int32_t pantsId) {
  // The leg's side picks the left or right columns of the pants row. The lookup runs only for a
  // non-zero id, because 0 clears the clothing first.
  PiecesOf(*this).SetClothing(clothingId, pantsId, dir == Dir::Right,
                              [](int32_t id) { return scene::SceneModel::Instance().GetPantsData(id); });
}

void Leg::SetClothing(int32_t pantsId, engine::Node* upperTemplate, engine::Node* lowerTemplate) {
  PiecesOf(*this).SetClothing(clothingId, pantsId, upperTemplate, lowerTemplate);
}

void Leg::SetShoes(int32_t id) {
  if (id == 0) {
    shoesId = 0;
    // Only the sprite goes; the shoe node keeps its position and its active flag.
    if (shoesSprite) shoesSprite->SetSprite(nullptr);
    return;
  }
  std::shared_ptr<scene::ShoesData> row = scene::SceneModel::Instance().GetShoesData(id);
  if (!row) {
    core::Trace::LogError("鞋子" + std::to_string(id) + "不存在");
    return;
  }
  if (row->id == shoesId) return;
  shoesId = id;
  const bool right = dir == Dir::Right;
  const std::string& name = right ? row->rightSprite : row->leftSprite;
  // A row without this foot's shoe leaves the old one on show.
  if (name.empty()) return;
  ChangeSprite(shoesSprite.Get(), core::AssetBundleManager::Instance().GetClothingSprite(name),
               right ? row->rightX : row->leftX, right ? row->rightY : row->leftY);
}

void Leg::SetShoes(int32_t id, engine::Node* templateNode) {
  if (id == shoesId) return;
  shoesId = id;
  limb::CopyPiece(shoesSprite.Get(), templateNode);
}

void Leg::SetShoesVisible(bool val) {
  if (shoes) shoes->SetActive(val);
}

void Leg::IsHideShoes(bool val) {
  if (val == isHideShoes) return;
  isHideShoes = val;
  // This switches the renderer's node, while SetShoesVisible switches the shoe node found by path
  // and does not touch isHideShoes.
  if (shoesSprite) shoesSprite->GetNode()->SetActive(!val);
}

void Leg::SetLowerLegClothingVisible(bool val) {
  if (lowerLegClothing) lowerLegClothing->SetActive(val);
}

void Leg::SetBoxColliderEnabled(bool val) { EnableBoxCollider(transform.Get(), val); }

void Leg::SetTrigerEnabled(bool val) {
  if (!transform) return;
  if (auto* collider = transform->GetComponent<engine::Collider2D>()) collider->SetIsTrigger(val);
}

// ---- pose ----

void Leg::ChangeState(State value) {
  if (value == state) return;
  state = value;
  switch (value) {
    case State::Default:
      SetAngle(upperLeg.Get(), 0.0f);
      upAngle = 0.0f;
      SetAngle(lowerLeg.Get(), 0.0f);
      SetScale(lowerLeg.Get(), 1.0f);
      break;
    // Both sitting states share one pose, so going from ReadyToSit to Sit changes the state but
    // not the look.
    case State::ReadyToSit:
    case State::Sit:
      SetAngle(upperLeg.Get(), SIT_UPPER_ANGLE);
      SetAngle(lowerLeg.Get(), SIT_LOWER_ANGLE);
      SetScale(lowerLeg.Get(), 1.0f);
      break;
    case State::LieLeft:
    case State::LieRight: {
      // In LieLeft the left leg gets 20 degrees above and -30 below; the right leg gets -20 and
      // 30, with its lower part mirrored in x. LieRight swaps the two roles.
      const bool lieTowardThisSide = (value == State::LieLeft && dir == Dir::Left) ||
                                     (value == State::LieRight && dir == Dir::Right);
      if (lieTowardThisSide) {
        SetAngle(upperLeg.Get(), LIE_LEFT_UPPER_ANGLE);
        SetAngle(lowerLeg.Get(), -LIE_LEFT_LOWER_ANGLE);
      } else {
        SetAngle(upperLeg.Get(), -LIE_LEFT_UPPER_ANGLE);
        SetAngle(lowerLeg.Get(), LIE_LEFT_LOWER_ANGLE);
        SetScale(lowerLeg.Get(), -1.0f);
      }
      break;
    }
  }
}

void Leg::AddUpPower(float val) {
  if (state != State::Default) return;
  // Dropping the opposite amount lets the latest push decide the direction. Pushes the same way
  // add up: a val of 1.5 adds 30 degrees still to travel.
  downAngle = 0.0f;
  upAngle += POWER_FACTOR * val;
}

void Leg::AddDownPower(float val) {
  if (state != State::Default) return;
  upAngle = 0.0f;
  downAngle += POWER_FACTOR * val;
}

void Leg::AddTargetItem(items::BaseItem* item) {
  // A destroyed seat is no candidate any more.
  std::erase_if(targetList, [](const engine::Ref<items::BaseItem>& seat) { return !seat; });
  // A seat is listed once however often it is reported, and a null item only prunes the list.
  if (item && std::find(targetList.begin(), targetList.end(), item) == targetList.end()) {
    targetList.emplace_back(item);
  }
  // A leg that already sits keeps its state; from any other state, a lying one included, a listed
  // seat makes it ready to sit.
  if (!targetList.empty() && state != State::Sit) ChangeState(State::ReadyToSit);
}

void Leg::RemoveTargetItem(items::BaseItem* item) {
  std::erase_if(targetList, [item](const engine::Ref<items::BaseItem>& seat) { return !seat || seat == item; });
  // Only ReadyToSit falls back when the last seat goes; a leg in Sit stays seated with an empty
  // list.
  if (targetList.empty() && state == State::ReadyToSit) ChangeState(State::Default);
}

void Leg::LatedUpdate() {
  if (state != State::Default) return;
  const float dt = engine::Time::GetDeltaTime();
  if (downAngle > 0.0f) {
    limb::SwingDown(*this, MOVE_SPEED * dt);
  } else if (upAngle > 0.0f) {
    // The step is capped by what is left, so the leg rises by the amount asked for: with upAngle
    // 20 and steps of 12, the first frame moves 12 and the second 8.
    float step = MOVE_SPEED * dt;
    if (step >= upAngle) {
      step = upAngle;
      upAngle = 0.0f;
    } else {
      upAngle -= step;
    }
    eachUpAngle = step;
    upperAngle += step;
    if (upperAngle >= maxUpperAngle) {
      upperAngle = maxUpperAngle;
      // What is left at the limit is dropped, so the leg starts back toward rest on the next frame
      // instead of pressing on.
      upAngle = 0.0f;
    } else if (upAngle <= 0.0f) {
      upAngle = 0.0f;
    }
  } else if (upperAngle != normalUpperAngle) {
    // Reached only once neither direction has anything left to travel.
    upperAngle = limb::EaseToRest(upperAngle, normalUpperAngle, REST_LERP_FACTOR * dt);
  }
  // Written on every Default frame, even at rest, so a rotation set on the upper leg elsewhere
  // lasts only until the next call.
  SetAngle(upperLeg.Get(), upperAngle);
}

}  // namespace characters
