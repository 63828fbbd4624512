/*
 * Blends a car's paint towards the can's colour while the can is dragged over it. In each frame of
 * a drag, LateUpdate has FindTarget pick the frontmost paint area under the nozzle and note its
 * colour. The blend then runs from that colour by `stayTime` and is applied through
 * CarItem::ChangeColor. A different area starts it afresh; leaving the paint or letting go drops
 * the target, and the car keeps the colour reached so far.
 */
#include "items/play/CarSprayItem.h"

#include <algorithm>
#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "items/framework/ItemComponentTrigger.h"
#include "items/play/CarItem.h"

namespace play {

namespace {
// The nozzle's box, relative to the can, and the query's length.
const engine::Vector2 NOZZLE_OFFSET(-1.5f, 1.17f);
const engine::Vector2 NOZZLE_SIZE(3.0f, 0.8f);
constexpr float NOZZLE_DISTANCE = 15.0f;

float NodeZ(const engine::RaycastHit2D& hit) {
  const engine::Collider2D* collider = hit.collider.Get();
  return collider && collider->GetNode() ? collider->GetNode()->GetPosition().z : 0.0f;
}

// The car owning a paint-area trigger on `collider`; null for any other collider.
CarItem* PaintOwner(const engine::Collider2D* collider) {
  engine::Node* node = collider ? collider->GetNode() : nullptr;
  auto* trigger = node ? node->GetComponent<items::ItemComponentTrigger>() : nullptr;
  if (!trigger || trigger->type != items::ItemComponentTrigger::Type::CarColor) return nullptr;
  items::BaseItem* owner = trigger->owner.Get();
  if (!owner || !owner->itemData() || owner->itemData()->scriptType != core::ItemScriptTypeConst::CAR) return nullptr;
  return dynamic_cast<CarItem*>(owner);
}
}  // namespace

void CarSprayItem::ClearTarget() {
  targetObject = nullptr;
  targetItem = nullptr;
  stayTime = 0.0f;
}

void CarSprayItem::FindTarget() {
  const engine::Vector3 pos = GetPosition();
  std::vector<engine::RaycastHit2D> hits = engine::Physics2D::BoxCastAll(
      engine::Vector2(pos.x, pos.y) + NOZZLE_OFFSET, NOZZLE_SIZE, 0.0f, engine::Vector2(), NOZZLE_DISTANCE,
      engine::LayerMask::Layer(core::LayerConst::ITEM_COMPONENT));
  // A smaller z lies nearer the front, so the first hit that belongs to a car's paint wins.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const engine::RaycastHit2D& a, const engine::RaycastHit2D& b) { return NodeZ(a) < NodeZ(b); });
  for (const engine::RaycastHit2D& hit : hits) {
    engine::Collider2D* area = hit.collider.Get();
    CarItem* car = PaintOwner(area);
    if (!car) continue;
    // The start colour and time are taken only when the area changes. Taken every frame, the
    // half-blended paint would become the new start and the blend would never finish.
    if (area != targetObject.Get()) {
      targetObject = area;
      targetItem = car;
      originalColor = car->GetColor(area->GetNode());
      stayTime = 0.0f;
    }
    return;
  }
  if (targetObject || targetItem) ClearTarget();
}

void CarSprayItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (isDrag) FindTarget();
  // A car or paint area destroyed while sprayed ends the blend.
  CarItem* car = targetItem.Get();
  engine::Collider2D* area = targetObject.Get();
  if (!car || !area) {
    if (car || area || stayTime != 0.0f) ClearTarget();
    return;
  }
  // Tested before the time is added, so the last step still lands on the full colour: 2.99 s plus
  // 0.02 s gives 3.01, `t` is clamped to 1, and the next frame returns here.
  if (stayTime > SPRAY_TIME) return;
  stayTime += engine::Time::GetDeltaTime();
  const scene::ItemData* kind = itemData();
  const engine::Color32 canColor = kind ? kind->color : engine::Color32(255, 255, 255, 255);
  const float t = std::clamp(stayTime / SPRAY_TIME, 0.0f, 1.0f);
  const engine::Color32 blend = engine::Color32::Lerp(originalColor, canColor, t);
  // Only red, green and blue come from the blend; alpha carries over from `newColor`, which starts
  // at 255.
  newColor = engine::Color32(blend.r, blend.g, blend.b, newColor.a);
  car->ChangeColor(area->GetNode(), newColor);
}

void CarSprayItem::PlayDragEffect(float z, int32_t sortType) {
  BaseItem::PlayDragEffect(z, sortType);
  engine::Node* efc = dragEfc.Get();
  const scene::ItemData* kind = itemData();
  if (!efc || !kind) return;
  for (engine::ParticleSystem* fx : efc->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    fx->SetStartColor(engine::ParticleColor::RandomBetween(kind->color, engine::Color::White()));
  }
}

void CarSprayItem::TouchUp(scene::TouchEventData& touchEventData) {
  // LateUpdate goes on blending whenever a target is set, even without a drag, so the release has
  // to clear it.
  ClearTarget();
  BaseItem::TouchUp(touchEventData);
}

}  // namespace play
