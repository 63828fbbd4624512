/*
 * Adds a lid to the trash can behaviour. SetState swaps the two lid pictures and the collider
 * shape together, and CanDestroyItem consults the same state before the base rule.
 */
#include "items/home/ClosestoolItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace items {

void ClosestoolItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  TrashcanItem::Init(std::move(data));
  open = FindModelChild("Open");
  close = FindModelChild("Close");
  // A saved Close equals the initial state, so SetState returns at once and the model keeps its
  // authored look.
  SetState(static_cast<State>(archiveData->state));
}

void ClosestoolItem::SetState(State val) {
  if (val == state) return;
  state = val;
  engine::Node* openLid = open.Get();
  engine::Node* closeLid = close.Get();
  // The new state is already stored here, so a model lacking a lid picture still opens and closes
  // for CanDestroyItem.
  if (!openLid || !closeLid) return;
  const bool isOpen = state == State::Open;
  openLid->SetActive(isOpen);
  closeLid->SetActive(!isOpen);
  TakeColliderShape(isOpen ? openLid : closeLid, true);
}

void ClosestoolItem::QuicklyTouch(scene::TouchEventData&) {
  SetState(state == State::Open ? State::Close : State::Open);
  play::PlaySound("sound_closestool_open_close");
}

bool ClosestoolItem::CanDestroyItem(BaseItem* item) {
  return state == State::Open && TrashcanItem::CanDestroyItem(item);
}

void ClosestoolItem::LateUpdate() {
  if (anim != Anim::Shake) return;
  animTimer += engine::Time::GetDeltaTime();
  // The scale is written once more in the frame that ends the shake; later frames return at the
  // top.
  if (animTimer > 2.0f * SHAKE_HALF_TIME) anim = Anim::Static;
  const engine::Vector2 scale = ShakeScaleAt(animTimer);
  core::ZPTransform::SetLocalScaleXY(model.Get(), scale.x, scale.y);
}

void ClosestoolItem::PackData(nlohmann::ordered_json& obj) {
  TrashcanItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
