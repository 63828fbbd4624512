/*
 * Builds a baby character from its model's nodes and decides what happens when it is dropped or
 * given other clothes. InitCharacter makes the body, head and face parts, registers their touch
 * triggers and then applies the look stored in the archive data, so that data must be set before
 * it runs. On a drop, CheckColls tries a seat, then a baby bed, then the ordinary item handling,
 * and the first that takes the baby ends the search. Calls that may destroy the baby are followed
 * by a test of a reference to itself before any member is used again.
 */
#include "characters/BabyItem.h"

#include <string>
#include <vector>

#include "core/AssetBundleManager.h"
#include "core/Trace.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Random.h"
#include "scene/ItemData.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"

namespace characters {

namespace {

using items::BaseItem;
using AttachType = BaseItem::AttachType;
using TriggerType = items::ItemComponentTrigger::Type;

// Part depths, in CharacterComponent::DEPTH_UNIT: the tops just in front of the body.
constexpr int32_t BODY_DEPTH = 0;
constexpr int32_t TOPS_DEPTH = -1;
// Lower values lie nearer the viewer, so the head at -2 covers the tops at -1, which cover the
// body at 0.
constexpr int32_t HEAD_DEPTH = -2;

// Seat kinds by their sitType.
constexpr int32_t SIT_FALL = 1;
constexpr int32_t SIT_LOCAL_MOVE = 3;

// The old garment falls this far below the baby; the effects show this far above it.
constexpr float GARMENT_DROP_Y = -0.4f;
constexpr float EFFECT_Y = 0.4f;

engine::Vector2 Flat(const engine::Vector3& v) { return {v.x, v.y}; }

}  // namespace

// ---- assembly and look ----

void BabyItem::InitCharacter() {
  engine::Node* root = model ? model.Get() : GetNode();
  if (engine::Node* n = CharacterComponent::FindNode(root, "Body")) {
    body = std::make_unique<Body>(n, BODY_DEPTH, TOPS_DEPTH, 0, 0, 0, 0);
  }
  if (engine::Node* n = CharacterComponent::FindNode(root, "Body/Head")) head = std::make_unique<Head>(n, HEAD_DEPTH);
  if (engine::Node* n = CharacterComponent::FindNode(root, "Body/Head/Face")) face = std::make_unique<Face>(n);
  // A missing node is only logged: its part stays null, and the code below tests for that before
  // using it.
  if (!body || !head || !face) core::Trace::LogError("婴儿缺少节点：Body/Head/Face");

  InitComponentTrigger(head ? head->transform.Get() : nullptr, TriggerType::Head, false, false, true);
  InitComponentTrigger(face ? face->transform.Get() : nullptr, TriggerType::Face, false, false, true);
  InitComponentTrigger(face ? face->mouth.Get() : nullptr, TriggerType::Mouth, true, true, false);
  InitComponentTrigger(body ? body->transform.Get() : nullptr, TriggerType::Body, false, false, true);

  const scene::ItemArchiveData& data = *archiveData;
  // The look comes after the parts are made, since InitTops and InitBody do nothing without a
  // body.
  InitTops(data.topsId);
  InitBody(data.bodyId, data.bodyColor);
  InitHead(data.headId);
  InitFace(data.browId, data.eyeId, data.noseId, data.mouthId, data.featureId);
  ResetBlinkTime();
}

void BabyItem::InitTops(int32_t id) {
  // Asking for the tops already worn changes nothing. An id without a node in the resource model
  // still goes to SetTops, with a null garment.
  if (!body || id == body->topsId) return;
  engine::Node* resModel = core::AssetBundleManager::Instance().characterResModel.Get();
  engine::Node* clothing = resModel ? resModel->Find("Model/Body/BabyClothing/" + std::to_string(id)) : nullptr;
  body->SetTops(id, clothing, nullptr);
}

// The body keeps the model's own sprite and only takes the colour.
void BabyItem::InitBody(int32_t /*id*/, engine::Color32 color) {
  if (body) body->SetColor(color);
}

// These three are empty on purpose of the class's own behaviour: nothing is repositioned or
// measured, and no keys are added to obj.
void BabyItem::ResetPosition() {}
void BabyItem::CalculateHeight() {}
void BabyItem::PackDetialData(nlohmann::ordered_json& /*obj*/) {}

// ---- per frame ----

void BabyItem::LateUpdateAction() {
  LateUpdateBlink();
  LateUpdateCure();
  if (face) face->LatedUpdate();
}

void BabyItem::ResetBlinkTime() { blinkTime = engine::Random::Range(BLINK_MIN, BLINK_MAX); }

// ---- touch and pose ----

void BabyItem::TouchDown(scene::TouchEventData& touchEventData) {
  // The base handling may destroy this item, so the face is changed only if the reference still
  // holds.
  engine::Ref<BabyItem> self(this);
  BaseItem::TouchDown(touchEventData);
  if (self) ChangeFaceAnimation(Face::State::Happy);
}

void BabyItem::ResetComponentState() { BaseItem::ResetComponentState(); }

int32_t BabyItem::CalculateAngle() {
  if (attachType == AttachType::LieLeftPlace) return LIE_LEFT_PLACE_ANGLE;
  return CharacterItem::CalculateAngle();
}

// ---- the drop decision ----

void BabyItem::CheckColls() {
  engine::Ref<BabyItem> self(this);
  if (SitOnSeat() || !self) return;
  if (LieInBabyBed() || !self) return;
  BaseItem::CheckColls();
}

bool BabyItem::SitOnSeat() {
  // Loops over a copy, because attaching to a seat may change the contact list during the loop.
  const std::vector<items::ColliderData> contacts = itemColls;
  for (const items::ColliderData& contact : contacts) {
    BaseItem* seat = contact.item.Get();
    if (!seat || !seat->CanSit(this)) continue;
    // A seat that refuses the baby is passed over and the next contact is tried.
    if (!seat->AttachItem(this, items::DepthType::Front, AttachType::Sit, false)) continue;
    const scene::ItemData* seatData = seat->itemData();
    const int32_t sitType = seatData ? seatData->sitType : 0;
    engine::Node* sitPoint = seat->GetSitPoint();
    const engine::Vector2 at = sitPoint ? Flat(sitPoint->GetPosition()) : Flat(seat->GetPosition());
    // Here the baby is already attached: the seat's world point goes into the archive, while the
    // move itself ends at the local origin.
    if (sitType == SIT_LOCAL_MOVE) {
      SetArchiveDataPosition(at);
      MoveToLocalPosition({0.0f, 0.0f});
    } else if (sitType == SIT_FALL) {
      FreeFall(Flat(GetPosition()), at, true);
    } else {
      // Other seat kinds, and a seat without item data (sitType 0), have the landing point
      // searched on their platform.
      FallOnto(seat, 0.0f);
    }
    return true;
  }
  return false;
}

bool BabyItem::LieInBabyBed() {
  const std::vector<items::ColliderData> contacts = platformColls;
  for (const items::ColliderData& contact : contacts) {
    BaseItem* bed = contact.item.Get();
    const scene::ItemData* bedData = bed ? bed->itemData() : nullptr;
    if (!bedData || bedData->scriptType != core::ItemScriptTypeConst::BABY_BED) continue;
    engine::Collider2D* area = contact.coll.Get();
    // The bed's area must not be above the baby: with the area at y 1.5, a baby at 1.0 is passed
    // over and one at 1.5 or higher may lie down.
    if (!area || !area->GetNode() || area->GetNode()->GetPosition().y > GetPosition().y) continue;
    if (!bed->CanLie() || !bed->AttachItem(this, items::DepthType::Ahead, AttachType::LieLeftPlace, false)) continue;
    // The same angle that CalculateAngle returns for this attach type, so landing and later angle
    // checks agree.
    FallOnto(bed, static_cast<float>(LIE_LEFT_PLACE_ANGLE));
    return true;
  }
  return false;
}

void BabyItem::FallOnto(BaseItem* carrier, float angle) {
  engine::Node* surfaces = carrier->GetPlatform();
  const items::PlacePointData point =
      CheckPlatform(GetPosition(), core::LayerConst::PLATFORM, surfaces, false, true, angle, false);
  // Without a landing point on the carrier's platform, the fall ends at the carrier's model, or at
  // the carrier itself if it has no model.
  engine::Vector2 end = point.result ? point.position : Flat(carrier->model ? carrier->model->GetPosition()
                                                                              : carrier->GetPosition());
  FreeFall(Flat(GetPosition()), end, true);
}

// ---- clothes ----

bool BabyItem::ChangeTops(BabyClothingPiece* tops) {
  if (!tops || !tops->GetItem()) return false;
  engine::Ref<BabyItem> self(this);
  engine::Ref<BaseItem> newTops(tops->GetItem());
  const engine::Vector3 p = GetPosition();
  if (body) {
    // The old garment is looked up before InitTops puts the new id in its place; without a row for
    // it, nothing is dropped.
    std::shared_ptr<scene::ItemData> row = scene::SceneModel::Instance().GetBabyClothingDataByTopsId(body->topsId);
    if (row) {
      if (BaseItem* made = scene::Scene::Instance().CreateItem(row->id, p.x, p.y, 0)) {
        made->DropDown({p.x, p.y + GARMENT_DROP_Y, p.z}, false);
      }
    }
  }
  // Creating and dropping the garment may destroy the baby. The change still counts as done, but
  // no member is touched any more.
  if (!self) return true;
  const scene::ItemData* data = newTops ? newTops->itemData() : nullptr;
  // If the new garment or its data is gone by now, the baby gets tops id 0.
  InitTops(data ? data->topsId : 0);
  PlayChangeEffects(p, {0.0f, EFFECT_Y}, {0.0f, EFFECT_Y});
  return true;
}

}  // namespace characters
