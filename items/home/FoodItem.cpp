/*
 * Handles food that can be stacked, tinted by burning and exchanged for another kind. ChangeSelf
 * is the common step: stacking, a double tap and a long fall each use it, then go on with the item
 * it returns, placing it and showing a burst. Stacks are chains of food children, so the ground
 * check climbs the parents while burning passes down through the children. The tint lives in
 * bodyColor, which SetColor also gives to the sprite and PackData saves.
 */
#include "items/home/FoodItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/ItemTypeConst.h"
#include "engine/ParticleSystem.h"
#include "items/framework/DepthSystem.h"
#include "items/framework/NewItemBurst.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace items {

namespace {

constexpr float BURST_RISE = 0.2f;
constexpr float DOUBLE_TAP_BURST_RISE = 0.4f;
// In front of the item, and of its drag effect.
constexpr float BURST_Z = -0.001f - 0.0004f;

bool IsFood(const BaseItem* item) {
  return item && item->itemData() && item->itemData()->scriptType == core::ItemScriptTypeConst::FOOD;
}

bool IsHandTake(BaseItem::AttachType type) {
  return type == BaseItem::AttachType::LeftHandTake || type == BaseItem::AttachType::RightHandTake;
}

bool HasChildren(const BaseItem& item) {
  for (const engine::Ref<BaseItem>& child : item.childItems) {
    if (child) return true;
  }
  return false;
}

void SortDepth(BaseItem* item) {
  if (item && item->depthSystem) item->depthSystem->SortBaseNode();
}

}  // namespace

void FoodItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  modelSprite = model ? model->GetComponent<engine::SpriteRenderer>() : nullptr;
  const engine::Color32 saved = archiveData ? archiveData->bodyColor : engine::Color32{};
  // A record without the keys (or with a channel at 0) keeps the white tint.
  if (saved.r != 0 && saved.g != 0 && saved.b != 0) SetColor({saved.r, saved.g, saved.b, 255});
  stackPoint = FindModelChild("StackPoint");
}

void FoodItem::SetColor(engine::Color32 color) {
  bodyColor = color;
  if (engine::SpriteRenderer* sprite = modelSprite.Get()) sprite->SetColor32(color);
}

bool FoodItem::IsStackFood() const {
  const scene::ItemData* data = itemData();
  return data && data->type == core::ItemTypeConst::STACK_FOOD;
}

// Only the top piece of a stack accepts another, and only when the lowest piece has no parent or a
// character as its parent.
bool FoodItem::CanStackUp() const { return !HasChildren(*this) && InGroundOrHand(); }

// Climbs past food parents to the lowest piece: two pieces in a hand end at the character and
// pass, the same two on a plate end at the plate and fail.
bool FoodItem::InGroundOrHand() const {
  const BaseItem* bottom = this;
  while (IsFood(bottom->parentItem.Get())) bottom = bottom->parentItem.Get();
  const BaseItem* under = bottom->parentItem.Get();
  return !under || IsCharacter(under);
}

// Null when the kind names no replacement; only the first of several ids is used.
const std::string* FoodItem::ChangeId() const {
  const scene::ItemData* data = itemData();
  return data && !data->changeIds.empty() ? &data->changeIds.front() : nullptr;
}

// Null means that nothing was exchanged and this item stays in use; otherwise callers must go on
// with the returned item.
BaseItem* FoodItem::ChangeSelf() {
  const std::string* id = ChangeId();
  return id ? scene::Scene::Instance().ChangeItem(this, *id) : nullptr;
}

bool FoodItem::ScriptCheckCollsEnd() {
  if (!IsStackFood()) return false;
  FoodItem* target = nullptr;
  for (const ColliderData& contact : itemColls) {
    auto* food = dynamic_cast<FoodItem*>(contact.item.Get());
    // ContainsChild keeps a stack from being put on a piece it carries itself, which would close a
    // loop of parents.
    if (!food || food == this || ContainsChild(food) || !IsFood(food)) continue;
    if (food->IsStackFood() && food->CanStackUp()) {
      target = food;
      break;
    }
  }
  if (!target) return false;

  // From here the piece may be another item: this one then only waits for its end.
  BaseItem* dropped = this;
  // A piece that carries others is not exchanged, and a failed exchange stacks the piece as it is.
  if (ChangeId() && !HasChildren(*this)) {
    if (BaseItem* changed = ChangeSelf()) dropped = changed;
  }

  BaseItem* stack = target;
  if (target->ChangeId()) {
    // Holder, hand, depth and position are read before the exchange, because afterwards the target
    // is no longer the item in use.
    BaseItem* holder = target->parentItem.Get();
    const bool inHand = IsCharacter(holder) && IsHandTake(target->attachType);
    const DepthType depthType = target->depthSystem ? target->depthSystem->depthType : DepthType::Front;
    const AttachType handType = target->attachType;
    const engine::Vector3 oldPosition = target->GetPosition();
    if (BaseItem* changed = target->ChangeSelf()) {
      // A stack held in a hand goes back to the same hand; any other is dropped at its old
      // position.
      if (inHand && holder) {
        holder->AttachItem(changed, depthType, handType, true);
      } else {
        changed->DropDown(oldPosition, true);
      }
      stack = changed;
    }
  }

  // Attached only after both exchanges, so that the link joins the two items that remain.
  stack->AttachItem(dropped, DepthType::Front, AttachType::StackUp, true);
  SortDepth(stack);
  const engine::Vector3 at = dropped->GetPosition();
  // x and y follow the dropped piece, but z follows the stack.
  ShowNewItemBurst({at.x, at.y + BURST_RISE, stack->GetPosition().z + BURST_Z});
  return true;
}

bool FoodItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  // An item that still has a parent is refused, so it must be released first.
  if (!item || item->parentItem) return false;
  if (attachType == AttachType::StackUp) {
    // The parent is set before the position, as 0, 0 is meant relative to the stack point.
    item->SetParent(GetStackPoint());
    if (updatePosition) item->SetLocalPosition(0.0f, 0.0f);
  }
  return BaseItem::AttachItem(item, depthType, attachType, updatePosition);
}

void FoodItem::DoubleTouch(scene::TouchEventData& touchEventData) {
  BaseItem::DoubleTouch(touchEventData);
  if (!ChangeId() || HasChildren(*this)) return;
  const engine::Vector3 at = GetPosition();
  BaseItem* changed = ChangeSelf();
  if (!changed) return;
  changed->DropDown(at, true);
  SortDepth(changed);
  const engine::Vector3 now = changed->GetPosition();
  ShowNewItemBurst({now.x, now.y + DOUBLE_TAP_BURST_RISE, now.z - 0.0004f});
}

void FoodItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  // Changed during the release (stacked or double-tapped): the new item acts now.
  if (isDestroy) return;
  const scene::ItemData* data = itemData();
  // Only a kind with parameters "1" changes by falling, and only when the release has started a
  // free fall.
  if (!data || data->scriptParams != "1" || CurMoveAnimType() != MoveAnimType::FreeFall) return;
  if (!ChangeId() || HasChildren(*this)) return;
  // A fall of exactly CHANGE_FALL_HEIGHT does not count. The mark waits for FreeFallComplete,
  // which makes the exchange on landing.
  if (GetPosition().y - moveEndPoint.y > CHANGE_FALL_HEIGHT) {
    needRebound = false;
    isChangeWhenFall = true;
  }
}

void FoodItem::FreeFallComplete() {
  BaseItem::FreeFallComplete();
  if (!isChangeWhenFall || isDestroy) return;
  // Cleared before the exchange, so that a failed one is not tried again after a later, shorter
  // fall.
  isChangeWhenFall = false;
  BaseItem* changed = ChangeSelf();
  if (!changed) return;
  changed->DropDown(changed->GetPosition(), true);
  const engine::Vector3 at = changed->GetPosition();
  ShowNewItemBurst({at.x, at.y + BURST_RISE, at.z + BURST_Z});
}

void FoodItem::StartBurn() {
  BaseItem::StartBurn();
  burnTime = 0.0f;
  // Goes through a copy of the list, so that a child added or removed during the calls cannot
  // invalidate the loop.
  for (const engine::Ref<BaseItem>& ref : std::vector<engine::Ref<BaseItem>>(childItems)) {
    BaseItem* child = ref.Get();
    if (child && child->itemData() && child->itemData()->canBurn) child->StartBurn();
  }
}

void FoodItem::Burn(float time) {
  burnTime += time;
  // The excess over a step is dropped, and one call makes at most one colour step however large
  // the time is.
  if (burnTime > BURN_STEP_TIME) {
    burnTime = 0.0f;
    // Red stays as it is during the steps and green decides when they end: once it reaches
    // TOASTED_GREEN or less, the whole colour becomes TOASTED.
    if (bodyColor.g > TOASTED_GREEN) {
      engine::Color32 next = bodyColor;
      next.g = static_cast<uint8_t>(next.g - BURN_GREEN_STEP);
      // Compared before subtracting because an 8-bit channel would wrap: with a step of 5, blue 3
      // would become 254 instead of 0.
      next.b = static_cast<uint8_t>(next.b > BURN_BLUE_STEP ? next.b - BURN_BLUE_STEP : 0);
      if (next.g <= TOASTED_GREEN) next = TOASTED;
      SetColor(next);
    }
  }
  for (const engine::Ref<BaseItem>& ref : std::vector<engine::Ref<BaseItem>>(childItems)) {
    BaseItem* child = ref.Get();
    if (child && child->itemData() && child->itemData()->canBurn) child->Burn(time);
  }
}

void FoodItem::SetEfcColor(engine::Node* efc, engine::Color32 color) {
  if (!efc) return;
  for (engine::ParticleSystem* system : efc->GetComponentsInChildren<engine::ParticleSystem>()) {
    system->SetStartColor(engine::Color(color));
  }
}

void FoodItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // White writes no colour keys, and Init keeps the white tint when they are absent. Alpha is not
  // saved; Init sets it to 255.
  if (bodyColor.r == 255 && bodyColor.g == 255 && bodyColor.b == 255) return;
  obj[core::AttributeName::BODY_COLOR_R] = static_cast<int32_t>(bodyColor.r);
  obj[core::AttributeName::BODY_COLOR_G] = static_cast<int32_t>(bodyColor.g);
  obj[core::AttributeName::BODY_COLOR_B] = static_cast<int32_t>(bodyColor.b);
}

}  // namespace items
