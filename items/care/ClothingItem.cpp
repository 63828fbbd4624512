/*
 * Switches a garment between a folded icon and an unfolded body built from separate limb sprites,
 * and hands it to a character when it is dropped on one. CheckState derives visibility and fold
 * state from how the garment is attached, so it runs after whatever may have changed that: a
 * reset, a release or a change of clothes. The body's sprites are filled in on the first
 * unfolding. Base calls that may remove the garment are followed by a check of a self reference
 * before its members are used again.
 */
#include "items/care/ClothingItem.h"

#include <nlohmann/json.hpp>

#include "characters/CharacterItem.h"
#include "core/AssetBundleManager.h"
#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "core/consts/ItemTypeConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/GarmentSteps.h"
#include "items/framework/ItemComponentTrigger.h"
#include "scene/PantsData.h"
#include "scene/SceneModel.h"
#include "scene/TopsData.h"

namespace items::care {

namespace {

using TriggerType = ItemComponentTrigger::Type;

// Local z of the limb pieces of an unfolded garment, so sleeves and legs sort over the torso.
constexpr float TOPS_ARM_Z = 0.00002f;
// Given to the upper leg and to the lower leg nested in it, so at unit scale the two add up to
// 0.00002, still short of PANTS_BACK_Z.
constexpr float PANTS_LEG_Z = 0.00001f;
constexpr float FRONT_PIECE_Z = -0.00001f;
constexpr float TOPS_BACK_Z = 0.00001f;
constexpr float PANTS_BACK_Z = 0.00003f;

void SetLocalZ(engine::Node* root, const char* path, float z) {
  engine::Node* node = root ? root->Find(path) : nullptr;
  if (!node) return;
  engine::Vector3 p = node->GetLocalPosition();
  node->SetLocalPosition({p.x, p.y, z});
}

void PlaceAt(engine::Node* root, const char* path, const engine::Vector3& at) {
  if (engine::Node* node = root ? root->Find(path) : nullptr) node->SetLocalPosition(at);
}

// The five flags of the kind's scriptParams; empty when there are none or they are malformed.
std::vector<std::string> GarmentParams(const scene::ItemData& kind) {
  std::vector<std::string> fields;
  if (kind.scriptParams.empty()) return fields;
  size_t start = 0;
  while (true) {
    // "1,1,0,1,1" gives five fields. A trailing comma adds an empty sixth, and the count check
    // below then rejects the whole string.
    const size_t comma = kind.scriptParams.find(',', start);
    fields.push_back(kind.scriptParams.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Callers index the result without a bounds check, so it must hold exactly PARAM_COUNT fields or
  // none. Clearing it on a mismatch makes Drawn answer true for every piece.
  if (fields.size() != ClothingItem::PARAM_COUNT) {
    core::Trace::LogError(kind.id + " 衣服配置错误！");
    fields.clear();
  }
  return fields;
}

// Without parameters every piece is drawn; with them, the flag at index decides.
bool Drawn(const std::vector<std::string>& params, size_t index) { return params.empty() || params[index] == "1"; }

}  // namespace

// ---- set-up ----

void ClothingItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (model) {
    body = model->Find("Body");
    icon = model->Find("Icon");
  }
  if (!body || !icon) core::Trace::LogWarning("衣服缺少节点：Body/Icon");
  topsIconId = archiveData ? archiveData->topsIconId : 0;
  spriteAssets = GetNode()->GetComponent<core::SpriteAssets>();
  // The folded picture comes from a different id for each kind, and anything that isn't a top is
  // looked up as trousers.
  if (const scene::ItemData* kind = itemData()) SetFoldSprite(IsTops() ? kind->topsId : kind->pantsId);
}

void ClothingItem::SetFoldSprite(int32_t id) { ShowFoldSprite(icon.Get(), spriteAssets.Get(), id); }

bool ClothingItem::IsTops() const { return itemData() && itemData()->type == core::ItemTypeConst::TOPS; }

engine::SpriteRenderer* ClothingItem::BodySprite(const char* path) const { return SpriteAt(body.Get(), path); }

// ---- fold state ----

void ClothingItem::CheckState() {
  // While worn or packed the garment is only hidden. Its fold state stays as it was and is worked
  // out again by the next call that finds it attached in another way.
  if (attachType == AttachType::Wear || attachType == AttachType::Pack) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  SetState(KeepsUnfolded(parentItem.Get()) ? State::Unfold : State::Fold);
}

void ClothingItem::SetState(State val) {
  // A new garment already counts as folded, so a first call with Fold stops here and leaves the
  // nodes and colliders as they were set up.
  if (val == state) return;
  state = val;
  const bool unfold = val == State::Unfold;
  const bool tops = IsTops();
  if (icon) icon->SetActive(!unfold);
  // The sprites are filled in before the body is shown. This is also what puts off the loading
  // until a garment is first unfolded.
  if (unfold) InitBody();
  if (body) body->SetActive(unfold);
  if (coll) {
    if (unfold) {
      coll->SetOffset({0.0f, tops ? TOPS_UNFOLD_Y : PANTS_UNFOLD_Y});
      coll->SetSize(UNFOLD_SIZE);
    } else {
      coll->SetOffset({0.0f, tops ? TOPS_FOLD_Y : PANTS_FOLD_Y});
      coll->SetSize(tops ? TOPS_FOLD_SIZE : PANTS_FOLD_SIZE);
    }
  }
  // The platform is on only while folded, so an unfolded garment gives other items nothing to rest
  // on.
  SetPlatformColliderEnable(!unfold);
}

void ClothingItem::InitBody() {
  if (isInitBody) return;
  // Raised before the checks below, so the body is built at most once per garment.
  isInitBody = true;
  const scene::ItemData* kind = itemData();
  if (!kind || !body) return;
  const std::vector<std::string> params = GarmentParams(*kind);
  if (kind->type == core::ItemTypeConst::TOPS) {
    InitTopsBody(params);
  } else if (kind->type == core::ItemTypeConst::PANTS) {
    InitPantsBody(params);
  }
}

void ClothingItem::InitTopsBody(const std::vector<std::string>& params) {
  engine::Node* root = body.Get();
  // The depths are set before the table lookup, so they hold even when there is no row.
  // ChangeSprite later moves only x and y of the sprite nodes and leaves this layering alone.
  PlaceAt(root, "LeftHand/UpperArm", {0.0f, 0.0f, TOPS_ARM_Z});
  PlaceAt(root, "RightHand/UpperArm", {0.0f, 0.0f, TOPS_ARM_Z});
  SetLocalZ(root, "LeftHand/UpperArm/LowerArm", FRONT_PIECE_Z);
  SetLocalZ(root, "RightHand/UpperArm/LowerArm", FRONT_PIECE_Z);
  SetLocalZ(root, "Tops/Icon", FRONT_PIECE_Z);
  SetLocalZ(root, "Tops/Back", TOPS_BACK_Z);
  // itemData() is used unchecked here: InitBody, which calls this, has already made sure that it
  // and the body exist.
  std::shared_ptr<scene::TopsData> row = scene::SceneModel::Instance().GetTopsData(itemData()->topsId);
  if (!row) return;
  ChangeSprite(BodySprite("Tops/Sprite"), row->topsSprite, row->topsX, row->topsY);
  ChangeSprite(BodySprite("Tops/Back/Sprite"), row->topsBackSprite, row->topsBackX, row->topsBackY);
  ChangeSprite(BodySprite("LeftHand/UpperArm/Clothing/Sprite"), row->leftUpperSprite, row->leftUpperX,
               row->leftUpperY);
  // Flags 2, 3 and 4 stand for the left lower, right upper and right lower arm; the left upper arm
  // is always set. "1,1,0,1,1" therefore skips the left lower arm alone. A skipped piece isn't
  // cleared but keeps the sprite its node came with.
  if (Drawn(params, 2)) {
    ChangeSprite(BodySprite("LeftHand/UpperArm/LowerArm/Clothing/Sprite"), row->leftLowerSprite, row->leftLowerX,
                 row->leftLowerY);
  }
  if (Drawn(params, 3)) {
    ChangeSprite(BodySprite("RightHand/UpperArm/Clothing/Sprite"), row->rightUpperSprite, row->rightUpperX,
                 row->rightUpperY);
  }
  if (Drawn(params, 4)) {
    ChangeSprite(BodySprite("RightHand/UpperArm/LowerArm/Clothing/Sprite"), row->rightLowerSprite, row->rightLowerX,
                 row->rightLowerY);
  }
}

void ClothingItem::InitPantsBody(const std::vector<std::string>& params) {
  engine::Node* root = body.Get();
  PlaceAt(root, "LeftLeg/UpperLeg", {0.0f, 0.0f, PANTS_LEG_Z});
  PlaceAt(root, "RightLeg/UpperLeg", {0.0f, 0.0f, PANTS_LEG_Z});
  SetLocalZ(root, "LeftLeg/UpperLeg/LowerLeg", PANTS_LEG_Z);
  SetLocalZ(root, "RightLeg/UpperLeg/LowerLeg", PANTS_LEG_Z);
  SetLocalZ(root, "Pants/Back", PANTS_BACK_Z);
  std::shared_ptr<scene::PantsData> row = scene::SceneModel::Instance().GetPantsData(itemData()->pantsId);
  if (!row) return;
  ChangeSprite(BodySprite("Pants/Sprite"), row->pantsSprite, row->pantsX, row->pantsY);
  ChangeSprite(BodySprite("Pants/Back/Sprite"), row->pantsBackSprite, row->pantsBackX, row->pantsBackY);
  ChangeSprite(BodySprite("LeftLeg/UpperLeg/Clothing/Sprite"), row->leftUpperSprite, row->leftUpperX,
               row->leftUpperY);
  // Trousers read flags 2 and 4 only, so "1,1,1,0,1" still sets both legs in full.
  if (Drawn(params, 2)) {
    ChangeSprite(BodySprite("LeftLeg/UpperLeg/LowerLeg/Clothing/Sprite"), row->leftLowerSprite, row->leftLowerX,
                 row->leftLowerY);
  }
  // The right upper leg has no flag of its own.
  ChangeSprite(BodySprite("RightLeg/UpperLeg/Clothing/Sprite"), row->rightUpperSprite, row->rightUpperX,
               row->rightUpperY);
  if (Drawn(params, 4)) {
    ChangeSprite(BodySprite("RightLeg/UpperLeg/LowerLeg/Clothing/Sprite"), row->rightLowerSprite, row->rightLowerX,
                 row->rightLowerY);
  }
}

void ClothingItem::ChangeSprite(engine::SpriteRenderer* spriteRender, const std::string& name, float x, float y) {
  if (!spriteRender) return;
  // Clearing leaves the node where it is; the position is written only along with a named sprite.
  if (name.empty()) {
    spriteRender->SetSprite(nullptr);
    return;
  }
  spriteRender->SetSprite(core::AssetBundleManager::Instance().GetClothingSprite(name));
  if (engine::Node* node = spriteRender->GetNode()) {
    const engine::Vector3 p = node->GetLocalPosition();
    // z is carried over because it decides which piece lies in front.
    node->SetLocalPosition({x, y, p.z});
  }
}

void ClothingItem::ChangeSprite(engine::Node* targetTrans, engine::Node* spriteTrans) {
  auto* target = targetTrans ? targetTrans->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!target) return;
  auto* source = spriteTrans ? spriteTrans->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!source) {
    target->SetSprite(nullptr);
    return;
  }
  target->SetSprite(source->GetSprite());
  // The offset is copied as local x and y, so the sprite looks the same only if both nodes'
  // parents are laid out alike.
  const engine::Vector3 from = spriteTrans->GetLocalPosition();
  const engine::Vector3 p = targetTrans->GetLocalPosition();
  targetTrans->SetLocalPosition({from.x, from.y, p.z});
}

void ClothingItem::SetIcon(int32_t id) {
  if (id == topsIconId) return;
  // Stored before the renderer is looked up, so a garment without that node still reports and
  // saves the new id.
  topsIconId = id;
  engine::SpriteRenderer* renderer = BodySprite("Tops/Icon/Sprite");
  if (!renderer) return;
  renderer->SetSprite(id <= 0 ? nullptr : core::AssetBundleManager::Instance().GetTopsIcon(id));
}

// ---- touch and drop ----

void ClothingItem::OnTriggerEnter2D(engine::Collider2D* other) {
  if (IsCarriedHandContact(*this, state == State::Unfold, other)) return;
  BaseItem::OnTriggerEnter2D(other);
}

void ClothingItem::TouchDown(scene::TouchEventData& touchEventData) {
  // Unfolds ahead of the base handling, so that already works with the unfolded collider. A
  // garment with something lying on it is left folded.
  if (childItems.empty()) SetState(State::Unfold);
  BaseItem::TouchDown(touchEventData);
}

void ClothingItem::ResetState() {
  BaseItem::ResetState();
  // CheckState reads attachType and parentItem, so the base reset has to finish with them first.
  CheckState();
}

void ClothingItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<ClothingItem> self(this);
  BaseItem::TouchUp(touchEventData);
  // The release can end with trousers being put on and this item removed from the scene, hence the
  // self check.
  if (self) CheckState();
}

void ClothingItem::CheckColls() {
  engine::Ref<ClothingItem> self(this);
  const scene::ItemData* kind = itemData();
  if (kind && childItems.empty()) {
    const bool tops = IsTops();
    // A copy, because the calls made inside the loop can change the contact list.
    const std::vector<ColliderData> contacts = itemCompColls;
    for (const ColliderData& contact : contacts) {
      ItemComponentTrigger* trigger = contact.trigger.Get();
      if (!trigger || !IsCharacter(trigger->owner.Get())) continue;
      auto* character = dynamic_cast<characters::CharacterItem*>(trigger->owner.Get());
      if (!character) continue;
      if (tops) {
        // A top needs contact with the body and trousers with either leg. Contacts that don't fit
        // are passed over, and the first that fits ends the search.
        if (trigger->type != TriggerType::Body) continue;
        // The character gets the garment itself, so it can ask for the icon id and set the state
        // through ClothingPiece.
        character->ChangeTops(this);
        if (self) CheckState();
        return;
      }
      if (trigger->type != TriggerType::LeftLeg && trigger->type != TriggerType::RightLeg) continue;
      const int32_t pantsId = kind->pantsId;
      // Here the character gets only the id, so the item has served its purpose and leaves the
      // scene.
      character->ChangePants(pantsId);
      if (self) RemoveFromScene(this);
      return;
    }
  }
  // No character took it, or something lies on it: it is dropped like an ordinary item.
  if (self) BaseItem::CheckColls();
}

bool ClothingItem::CanPlaceOnItem(BaseItem* item) {
  // The garment rule and the base rule must both agree; the base isn't asked once the first has
  // refused.
  return GarmentHangsOn(*this, item) && BaseItem::CanPlaceOnItem(item);
}

bool ClothingItem::CanAttatchItem() { return childItems.empty() && BaseItem::CanAttatchItem(); }

bool ClothingItem::CanPlaceItem(BaseItem* item) {
  return GarmentTakesItem(*this, state == State::Unfold) && BaseItem::CanPlaceItem(item);
}

// ---- record ----

void ClothingItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // The fold state isn't stored, since CheckState can work it out from where the garment is.
  obj[core::AttributeName::TOPS_ICON_ID] = topsIconId;
}

}  // namespace items::care
