// Assembly, look and record of the character: the part objects over the model tree, the part
// triggers, the look operations and the character's keys in its saved record.
#include "characters/CharacterItem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "core/consts/GameConst.h"
#include "core/consts/LayerConst.h"
#include "scene/BodyData.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"

namespace characters {

namespace {

using items::BaseItem;
using AN = core::AttributeName;
using BD = scene::BodyData;
using TriggerType = items::ItemComponentTrigger::Type;

// Part depths, in CharacterComponent::DEPTH_UNIT.
constexpr int32_t BODY_DEPTH = -10;
// More negative draws in front, and with unscaled nodes a child's local z adds to its parent's.
// The icon lands at -13 - 1 = -14, just in front of the tops, while their back piece lands at -13
// + 20 = 7, behind the body sprite at -10. The back of the pants also comes to -11 + 18 = 7.
// Changing TOPS_DEPTH or PANTS_DEPTH therefore moves the matching back piece too.
constexpr int32_t TOPS_DEPTH = -13;
constexpr int32_t TOPS_BACK_DEPTH = 20;
constexpr int32_t TOPS_ICON_DEPTH = -1;
constexpr int32_t PANTS_DEPTH = -11;
constexpr int32_t PANTS_BACK_DEPTH = 18;
constexpr int32_t HEAD_DEPTH = -12;

// The key is the word followed directly by the decimal id, so id 3 asks for the word plus "3". One
// body id thus picks separate rows for the torso and for each upper and lower limb.
const scene::BodyData* BodyRow(const std::string& word, int32_t id) {
  return scene::SceneModel::Instance().GetBodyData(word + std::to_string(id)).get();
}

// "F5" text: five decimals.
std::string FixedText(float value) { return scene::ItemArchiveData::FormatFixed(value, 5); }

// Alpha is left out, so (0, 0, 0) with any alpha counts as no colour. InitHeadColor uses this to
// tell a head with its own colour from one that takes the body's.
bool HasRgb(engine::Color32 c) { return c.r != 0 || c.g != 0 || c.b != 0; }

bool Contains(const std::vector<int32_t>& list, int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

void SetActive(engine::Node* node, bool val) {
  if (node) node->SetActive(val);
}

}  // namespace

CharacterItem::CharacterItem() = default;
CharacterItem::~CharacterItem() = default;

// ---- set-up ----

void CharacterItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (!archiveData) {
    core::Trace::LogError("角色缺少存档数据，无法组装");
    return;
  }
  // Must be set before InitCharacter, because InitHead ends in InitHeadColor, which chooses
  // between headColor and the body colour.
  headColor = archiveData->color;
  InitCharacter();
  // Only the value 1 means ill, matching the 1 or 0 that PackData writes under INT_PARAM_1. It
  // runs after InitCharacter, once the parts have been made.
  IsIll(archiveData->intParam1 == 1);
}

void CharacterItem::InitCharacter() {
  // Part paths start at the model, or at the item's own node when there is no model.
  engine::Node* root = model ? model.Get() : GetNode();
  // A part whose node is missing is left out; every operation checks for it.
  auto find = [&](const char* path) {
    engine::Node* node = CharacterComponent::FindNode(root, path);
    if (!node) core::Trace::LogError(std::string("角色缺少节点：") + path);
    return node;
  };
  if (engine::Node* n = find("Body")) {
    body = std::make_unique<Body>(n, BODY_DEPTH, TOPS_DEPTH, TOPS_BACK_DEPTH, TOPS_ICON_DEPTH, PANTS_DEPTH,
                                  PANTS_BACK_DEPTH);
  }
  if (engine::Node* n = find("Body/Head")) head = std::make_unique<Head>(n, HEAD_DEPTH);
  if (engine::Node* n = find("Body/Head/Face")) face = std::make_unique<Face>(n);
  if (engine::Node* n = find("Body/Head/FrontHair")) frontHair = std::make_unique<Hair>(n, Hair::Dir::Front);
  if (engine::Node* n = find("Body/Head/BackHair")) backHair = std::make_unique<Hair>(n, Hair::Dir::Back);
  if (engine::Node* n = find("Body/LeftHand")) leftHand = std::make_unique<Hand>(n, Hand::Dir::Left);
  if (engine::Node* n = find("Body/RightHand")) rightHand = std::make_unique<Hand>(n, Hand::Dir::Right);
  if (engine::Node* n = find("Body/LeftLeg")) leftLeg = std::make_unique<Leg>(n, Leg::Dir::Left);
  if (engine::Node* n = find("Body/RightLeg")) rightLeg = std::make_unique<Leg>(n, Leg::Dir::Right);

  // Both heights are measured from the Body node: a head at y 1.0 with front hair at 0.25 inside
  // it gives a hairStartY of 1.25. They must be set before SetHair below, which runs
  // CalculateHeight.
  headStartY = head && head->transform ? head->transform->GetLocalPosition().y : 0.0f;
  hairStartY = headStartY + (frontHair && frontHair->transform ? frontHair->transform->GetLocalPosition().y : 0.0f);

  // The three flags are enter, exit and attach. Arms and legs use all of them, the head, face and
  // body only take attached items, and the mouth only reports items coming and going.
  InitComponentTrigger(CharacterComponent::FindNode(root, "Body/LeftHand/UpperArm/LowerArm"), TriggerType::LeftHand,
                       true, true, true);
  InitComponentTrigger(CharacterComponent::FindNode(root, "Body/RightHand/UpperArm/LowerArm"),
                       TriggerType::RightHand, true, true, true);
  InitComponentTrigger(leftLeg ? leftLeg->transform.Get() : nullptr, TriggerType::LeftLeg, true, true, true);
  InitComponentTrigger(rightLeg ? rightLeg->transform.Get() : nullptr, TriggerType::RightLeg, true, true, true);
  InitComponentTrigger(head ? head->transform.Get() : nullptr, TriggerType::Head, false, false, true);
  InitComponentTrigger(face ? face->transform.Get() : nullptr, TriggerType::Face, false, false, true);
  InitComponentTrigger(face ? face->mouth.Get() : nullptr, TriggerType::Mouth, true, true, false);
  InitComponentTrigger(body ? body->transform.Get() : nullptr, TriggerType::Body, false, false, true);

  // Made after the limbs because it keeps plain pointers to them. Replacing a limb object later
  // would leave the animator with a dangling pointer, so it would have to be made again too.
  animator = std::make_unique<CharacterAnimator>(leftHand.get(), rightHand.get(), leftLeg.get(), rightLeg.get());

  // Dereferenced without a check: Init returns before calling InitCharacter when there is no
  // record, and an override or new caller has to keep to that.
  const scene::ItemArchiveData& data = *archiveData;
  InitTops(data.topsId);
  if (body) body->SetTopsIcon(data.topsIconId);
  InitPants(data.pantsId);
  InitShoes(data.shoesId);
  // The body comes before the head because a head without its own colour takes body->bodyColor,
  // which stays at (0, 0, 0, 0) until a colour has been stored.
  InitBody(data.bodyId, data.bodyColor);
  InitHead(data.headId);
  SetHair(data.hairId);
  SetHairColor(data.hairColor);
  InitFace(data.browId, data.eyeId, data.noseId, data.mouthId, data.featureId);
  ResetBlinkTime();
}

void CharacterItem::InitComponentTrigger(engine::Node* node, items::ItemComponentTrigger::Type type, bool onEnter,
                                         bool onExit, bool onAttach) {
  if (!node) return;
  node->SetLayer(core::LayerConst::ITEM_COMPONENT);
  // A trigger already on the node is reused, so setting up the same part again does not add a
  // second one. A callback whose flag is false is handed over empty.
  auto* trigger = node->GetComponent<items::ItemComponentTrigger>();
  if (!trigger) trigger = node->AddComponent<items::ItemComponentTrigger>();
  // The callbacks hold the character by Ref: a character gone first makes them do nothing.
  engine::Ref<CharacterItem> self(this);
  items::ItemComponentTrigger::CollisionCallback enter;
  items::ItemComponentTrigger::CollisionCallback exit;
  items::ItemComponentTrigger::AttachCallback attach;
  if (onEnter) {
    enter = [self](BaseItem* item, items::ItemComponentTrigger* t) {
      if (CharacterItem* c = self.Get()) c->OnComponentEnterTrigger(item, t);
    };
  }
  if (onExit) {
    exit = [self](BaseItem* item, items::ItemComponentTrigger* t) {
      if (CharacterItem* c = self.Get()) c->OnComponentExitTrigger(item, t);
    };
  }
  if (onAttach) {
    attach = [self](BaseItem* item, items::ItemComponentTrigger* t) -> engine::Node* {
      CharacterItem* c = self.Get();
      return c ? c->OnComponentAttachItemTrigger(item, t) : nullptr;
    };
  }
  trigger->Init(this, type, std::move(enter), std::move(exit), std::move(attach));
}

// ---- clothes ----

void CharacterItem::InitTops(int32_t id) {
  if (body) body->SetTops(id);
  if (leftHand) leftHand->SetClothing(id);
  if (rightHand) rightHand->SetClothing(id);
}

void CharacterItem::InitTopsIcon(int32_t id) {
  if (body) body->SetTopsIcon(id);
}

void CharacterItem::InitPants(int32_t id) {
  if (body) body->SetPants(id);
  const std::vector<int32_t>& hiding = core::GameConst::HIDE_RIGHT_LEG_PANTS;
  auto showRightLowerLeg = [this](bool val) {
    if (!rightLeg) return;
    SetActive(CharacterComponent::FindNode(rightLeg->lowerLeg.Get(), "Sprite"), val);
    SetActive(rightLeg->attachPoint.Get(), val);
    SetActive(rightLeg->shoes.Get(), val);
  };
  // Some pants hide the right lower leg together with its attach point and shoes. This test needs
  // the id of the pants still worn, so it runs before SetClothing; going from listed to unlisted
  // pants brings the three nodes back.
  if (rightLeg && Contains(hiding, rightLeg->clothingId) && !Contains(hiding, id)) showRightLowerLeg(true);
  if (leftLeg) leftLeg->SetClothing(id);
  if (rightLeg) rightLeg->SetClothing(id);
  // Reads the leg's own clothingId again rather than id, so the nodes are hidden according to what
  // the leg actually wears after the change.
  if (rightLeg && Contains(hiding, rightLeg->clothingId)) showRightLowerLeg(false);
}

void CharacterItem::InitShoes(int32_t id) {
  if (leftLeg) leftLeg->SetShoes(id);
  if (rightLeg) rightLeg->SetShoes(id);
}

int32_t CharacterItem::GetTopsId() const { return body ? body->topsId : 0; }

// ---- body and head ----

void CharacterItem::InitBody(int32_t id, engine::Color32 color) {
  if (body) body->SetBody(BodyRow(BD::PARM_BODY, id), color);
  if (!leftHand) return;
  leftHand->SetBody(BodyRow(BD::PARM_BODY_LEFT_UPPER_ARM, id), BodyRow(BD::PARM_BODY_LEFT_LOWER_ARM, id), color);
  if (rightHand) {
    rightHand->SetBody(BodyRow(BD::PARM_BODY_RIGHT_UPPER_ARM, id), BodyRow(BD::PARM_BODY_RIGHT_LOWER_ARM, id), color);
  }
  if (leftLeg) {
    leftLeg->SetBody(BodyRow(BD::PARM_BODY_LEFT_UPPER_LEG, id), BodyRow(BD::PARM_BODY_LEFT_LOWER_LEG, id), color);
  }
  if (rightLeg) {
    rightLeg->SetBody(BodyRow(BD::PARM_BODY_RIGHT_UPPER_LEG, id), BodyRow(BD::PARM_BODY_RIGHT_LOWER_LEG, id), color);
  }
}

void CharacterItem::SetBodyColor(engine::Color32 color) {
  if (body) body->SetColor(color);
  // Comes after the body has its new colour, since the head may take it from there. A head with
  // its own colour keeps it.
  InitHeadColor();
  if (leftHand) leftHand->SetColor(color);
  if (rightHand) rightHand->SetColor(color);
  if (leftLeg) leftLeg->SetColor(color);
  if (rightLeg) rightLeg->SetColor(color);
}

engine::Color32 CharacterItem::GetBodyColor() { return body ? body->bodyColor : BaseItem::GetBodyColor(); }

void CharacterItem::InitHead(int32_t id) {
  if (head) head->SetHead(BodyRow(BD::PARM_HEAD, id));
  InitHeadColor();
}

void CharacterItem::InitHeadColor() {
  if (!head) return;
  // A head colour of (0, 0, 0) means "same as the body", so with a body of (240, 200, 180) the
  // head is drawn in that colour. headColor itself stays (0, 0, 0), and the head goes on following
  // later body colours.
  head->SetColor(HasRgb(headColor) ? headColor : (body ? body->bodyColor : headColor));
}

void CharacterItem::ChangeHeadColor(engine::Color32 color) {
  // Passing (0, 0, 0) after another colour gives the head back to the body colour.
  if (color == headColor) return;
  headColor = color;
  InitHeadColor();
}

// ---- hair ----

void CharacterItem::InitHair(int32_t id, engine::Color32 color) {
  SetHair(id);
  SetHairColor(color);
}

void CharacterItem::SetHair(int32_t id) {
  if (!frontHair) return;
  frontHair->SetHair(BodyRow(BD::PARM_FRONT_HAIR, id));
  if (backHair) backHair->SetHair(BodyRow(BD::PARM_BACK_HAIR, id));
  // Runs after both hair parts have changed, because the height takes the taller of the two.
  CalculateHeight();
}

void CharacterItem::SetHairColor(engine::Color32 color) {
  if (!frontHair) return;
  frontHair->SetHairColor(color);
  if (backHair) backHair->SetHairColor(color);
}

int32_t CharacterItem::GetHairId() const { return frontHair ? frontHair->hairId : 0; }

engine::Color32 CharacterItem::GetHairColor() const {
  // Opaque black stands in when there is no front hair, and PackDetialData then saves it as the
  // hair colour.
  return frontHair ? frontHair->color : engine::Color32(0, 0, 0, 255);
}

// ---- face ----

void CharacterItem::InitFace(int32_t browId, int32_t eyeId, int32_t noseId, int32_t mouthId, int32_t featureId) {
  if (!face) return;
  face->SetBrow(browId);
  face->SetEye(eyeId);
  face->SetNose(noseId);
  face->SetMouth(mouthId);
  face->SetFeature(featureId);
}

int32_t CharacterItem::GetBrowId() const { return face ? face->browId : 0; }
int32_t CharacterItem::GetEyeId() const { return face ? face->eyeId : 0; }
int32_t CharacterItem::GetNoseId() const { return face ? face->noseId : 0; }
int32_t CharacterItem::GetMouthId() const { return face ? face->mouthId : 0; }
int32_t CharacterItem::GetFeatureId() const { return face ? face->featureId : 0; }

void CharacterItem::ChangeMouth(int32_t id) {
  if (face) face->SetMouth(id);
}

// ---- height and position ----

void CharacterItem::CalculateHeight() {
  // CHARACTER_HEIGHT is the lower limit, and visible hair or worn items can only raise it. With
  // hairStartY 1.25 and hair heights 0.5 and 0.75, the hair reaches 2.0. Hidden front hair leaves
  // the back hair out as well.
  float h = CHARACTER_HEIGHT;
  if (frontHair && frontHair->IsVisibled()) {
    float hair = frontHair->hairHeight;
    if (backHair) hair = std::max(hair, backHair->hairHeight);
    h = std::max(CHARACTER_HEIGHT, hairStartY + hair);
  }
  for (const engine::Ref<BaseItem>& ref : childItems) {
    BaseItem* child = ref.Get();
    if (!child || (child->attachType != AttachType::PutHead && child->attachType != AttachType::PutFace)) continue;
    const float modelY = child->model ? child->model->GetLocalPosition().y : 0.0f;
    // The model's y offset counts twice, as for a model centred that far above the item's origin.
    // With headStartY 1.0, the item at 0.5 and its model at 0.25, the top is 1.0 + 0.5 + 0.5 =
    // 2.0.
    h = std::max(h, headStartY + child->GetLocalPosition().y + 2.0f * modelY);
  }
  characterHeight = h;
}

void CharacterItem::ResetState() {
  BaseItem::ResetState();
  ResetPosition();
}

void CharacterItem::ResetPosition() {
  // mapX and mapY belong to the character's own map, so they are not applied while a different one
  // is loaded.
  if (!archiveData || archiveData->mapId != scene::Scene::Instance().GetMapId()) return;
  // A character that is placed or seated stays where it is, and the x and y in its record are left
  // alone too.
  if (attachType == AttachType::Place || attachType == AttachType::PlacePoint || attachType == AttachType::Sit) return;
  SetPosition(archiveData->mapX, archiveData->mapY);
  // Read back after the move, so the record holds the position the item really reports.
  const engine::Vector3 p = GetPosition();
  archiveData->x = p.x;
  archiveData->y = p.y;
}

// ---- record ----

void CharacterItem::PackData(nlohmann::ordered_json& obj) {
  // The base writes first, so a key written by both ends up with the character's value.
  BaseItem::PackData(obj);
  if (!archiveData) return;
  // Without a body part the colour comes from the record, while the ids of missing parts are saved
  // as 0.
  const engine::Color32 bodyColor = body ? body->bodyColor : archiveData->bodyColor;
  obj[AN::HEAD_ID] = head ? head->headId : 0;
  obj[AN::TOPS_ID] = GetTopsId();
  obj[AN::BODY_ID] = body ? body->bodyId : 0;
  obj[AN::BROW_ID] = GetBrowId();
  obj[AN::EYE_ID] = GetEyeId();
  obj[AN::NOSE_ID] = GetNoseId();
  obj[AN::MOUTH_ID] = GetMouthId();
  obj[AN::FEATURE_ID] = GetFeatureId();
  obj[AN::BODY_COLOR_R] = bodyColor.r;
  obj[AN::BODY_COLOR_G] = bodyColor.g;
  obj[AN::BODY_COLOR_B] = bodyColor.b;
  obj[AN::INT_PARAM_1] = isIll ? 1 : 0;
  obj[AN::COLOR_R] = headColor.r;
  obj[AN::COLOR_G] = headColor.g;
  obj[AN::COLOR_B] = headColor.b;
  // Virtual, so a derived character can save different details while keeping the keys above.
  PackDetialData(obj);
}

void CharacterItem::PackDetialData(nlohmann::ordered_json& obj) {
  if (!archiveData) return;
  const scene::ItemArchiveData& data = *archiveData;
  const engine::Color32 hairColor = GetHairColor();
  obj[AN::HAIR_ID] = GetHairId();
  obj[AN::TOPS_ICON_ID] = body ? body->topsIconId : 0;
  obj[AN::PANTS_ID] = body ? body->pantsId : 0;
  obj[AN::SHOES_ID] = leftLeg ? leftLeg->shoesId : 0;
  obj[AN::HAIR_COLOR_R] = hairColor.r;
  obj[AN::HAIR_COLOR_G] = hairColor.g;
  obj[AN::HAIR_COLOR_B] = hairColor.b;

  // Map id 0 gets no map position at all.
  if (data.mapId == 0) return;
  const scene::Scene& sc = scene::Scene::Instance();
  // The current position is worth saving when the character's own map is loaded, or when that map
  // is the elevator, cable car or estate car and the scene has one at the moment.
  const bool live = data.mapId == sc.GetMapId() ||
                    (data.mapId == core::GameConst::MAP_ELEVATOR && sc.isElevatorExist) ||
                    (data.mapId == core::GameConst::MAP_CABLE_CAR && sc.isCableCarExist) ||
                    (data.mapId == core::GameConst::MAP_ESTATE_CAR && sc.isEstateCarExist);
  if (live) {
    const engine::Vector3 p = GetPosition();
    obj[AN::MAP_X] = FixedText(p.x);
    obj[AN::MAP_Y] = FixedText(p.y);
    return;
  }
  // Passing through from another map: its own map's values stand.
  obj[AN::MAP_X] = FixedText(data.mapX);
  obj[AN::MAP_Y] = FixedText(data.mapY);
  // The reset flag and place are carried over from the record only on this path; for a live
  // character this method writes neither.
  obj[AN::RESET_PLACE] = data.resetPlace ? 1 : 0;
  obj[AN::PLACE_X] = scene::ItemArchiveData::FloatNumber(data.placeX);
  obj[AN::PLACE_Y] = scene::ItemArchiveData::FloatNumber(data.placeY);
}

}  // namespace characters
