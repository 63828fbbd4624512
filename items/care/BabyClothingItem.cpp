/*
 * Switches a garment between a folded icon and an unfolded body, and hands it to a baby when
 * dropped on one. Touch down unfolds it; touch up and ResetState go through CheckState, which
 * picks the fold from the parent item. CheckColls handles the drop: the first baby body in contact
 * takes the garment, which then leaves the scene, and other drops go to the base item. The
 * unfolded sprite is fetched the first time it is needed.
 */
#include "items/care/BabyClothingItem.h"

#include <nlohmann/json.hpp>

#include "characters/BabyItem.h"
#include "core/AssetBundleManager.h"
#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/SpriteRenderer.h"
#include "items/care/GarmentSteps.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

// ---- set-up ----

void BabyClothingItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (model) {
    body = model->Find("Body");
    icon = model->Find("Icon");
  }
  if (!body || !icon) core::Trace::LogWarning("婴儿衣服缺少节点：Body/Icon");
  spriteAssets = GetNode()->GetComponent<core::SpriteAssets>();
  if (const scene::ItemData* kind = itemData()) SetFoldSprite(kind->topsId);
}

void BabyClothingItem::SetFoldSprite(int32_t id) { ShowFoldSprite(icon.Get(), spriteAssets.Get(), id); }

// ---- fold state ----

// Not hidden while worn: a baby garment is used up when it is put on.
void BabyClothingItem::CheckState() {
  GetNode()->SetActive(true);
  SetState(KeepsUnfolded(parentItem.Get()) ? State::Unfold : State::Fold);
}

void BabyClothingItem::SetState(State val) {
  // The state starts as Fold, so setting Fold on a new garment returns here and leaves the nodes
  // and the platform collider as the model has them.
  if (val == state) return;
  state = val;
  const bool unfold = val == State::Unfold;
  if (icon) icon->SetActive(!unfold);
  if (unfold) InitBody();
  if (body) body->SetActive(unfold);
  SetPlatformColliderEnable(!unfold);
}

void BabyClothingItem::InitBody() {
  if (isInitBody) return;
  // Set before the lookups, so there is one attempt per garment even when its kind, body or
  // template is missing.
  isInitBody = true;
  const scene::ItemData* kind = itemData();
  if (!kind || !body) return;
  engine::Node* resModel = core::AssetBundleManager::Instance().characterResModel.Get();
  // The template's "Sprite" child, as the baby's own top takes it.
  engine::Node* source =
      resModel ? resModel->Find("Model/Body/BabyClothing/" + std::to_string(kind->topsId) + "/Sprite") : nullptr;
  ChangeSprite(body->FindChild("Sprite"), source);
}

void BabyClothingItem::ChangeSprite(engine::Node* targetTrans, engine::Node* spriteTrans) {
  auto* target = targetTrans ? targetTrans->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!target) return;
  auto* source = spriteTrans ? spriteTrans->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!source) {
    // The old sprite is cleared here, but the node keeps its position.
    target->SetSprite(nullptr);
    return;
  }
  target->SetSprite(source->GetSprite());
  targetTrans->SetLocalPosition(spriteTrans->GetLocalPosition());
}

// ---- touch and drop ----

void BabyClothingItem::OnTriggerEnter2D(engine::Collider2D* other) {
  if (IsCarriedHandContact(*this, state == State::Unfold, other)) return;
  BaseItem::OnTriggerEnter2D(other);
}

void BabyClothingItem::TouchDown(scene::TouchEventData& touchEventData) {
  // A garment with items attached keeps its present fold when picked up.
  if (childItems.empty()) SetState(State::Unfold);
  BaseItem::TouchDown(touchEventData);
}

void BabyClothingItem::ResetState() {
  BaseItem::ResetState();
  CheckState();
}

void BabyClothingItem::TouchUp(scene::TouchEventData& touchEventData) {
  // The garment may be gone after the base call; the reference is then null and CheckState, which
  // uses its nodes, is skipped.
  engine::Ref<BabyClothingItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (self) CheckState();
}

void BabyClothingItem::CheckColls() {
  engine::Ref<BabyClothingItem> self(this);
  if (childItems.empty()) {
    // The loop runs over a copy, so it doesn't depend on itemCompColls staying unchanged.
    const std::vector<ColliderData> contacts = itemCompColls;
    for (const ColliderData& contact : contacts) {
      ItemComponentTrigger* trigger = contact.trigger.Get();
      if (!trigger || trigger->type != ItemComponentTrigger::Type::Body) continue;
      BaseItem* owner = trigger->owner.Get();
      const scene::ItemData* ownerData = owner ? owner->itemData() : nullptr;
      if (!ownerData || ownerData->scriptType != core::ItemScriptTypeConst::BABY) continue;
      auto* baby = dynamic_cast<characters::BabyItem*>(owner);
      if (!baby) continue;
      // The baby is given this garment as the source of its new top, so the removal has to come
      // afterwards. The check on self covers a garment that is already gone by then.
      baby->ChangeTops(this);
      if (self) RemoveFromScene(this);
      return;
    }
  }
  if (self) BaseItem::CheckColls();
}

bool BabyClothingItem::CanPlaceOnItem(BaseItem* item) {
  return GarmentHangsOn(*this, item) && BaseItem::CanPlaceOnItem(item);
}

bool BabyClothingItem::CanAttatchItem() { return childItems.empty(); }

bool BabyClothingItem::CanPlaceItem(BaseItem* item) {
  return GarmentTakesItem(*this, state == State::Unfold) && BaseItem::CanPlaceItem(item);
}

// ---- record ----

void BabyClothingItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // An ordered_json object keeps its keys in insertion order, so this key follows those the base
  // writes.
  obj[core::AttributeName::TOPS_ICON_ID] = topsIconId;
}

}  // namespace items::care
