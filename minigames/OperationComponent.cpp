/*
 * Supplies what the display's screens have in common: hit testing, part lookup, the back button,
 * the blink effect and random placement. A game calls StartTouchDown first and goes on only if it
 * returns true. Blink records the effects it shows in efcs, and Leave returns them to the pool
 * before the screen's node is destroyed.
 */
#include "minigames/OperationComponent.h"

#include "core/AudioManager.h"
#include "core/EffectManager.h"
#include "core/GamePoolManager.h"
#include "core/Trace.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/LayerConst.h"
#include "core/consts/PathConst.h"
#include "core/consts/ZAxisConst.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "minigames/OperationDisplayerItem.h"
#include "scene/TouchEventData.h"

namespace minigames {

// Empty defaults let a screen override just the touches it uses.
void OperationComponent::TouchDown(scene::TouchEventData& /*touchEventData*/) {}
void OperationComponent::TouchMove(scene::TouchEventData& /*touchEventData*/) {}
void OperationComponent::TouchUp(scene::TouchEventData& /*touchEventData*/) {}
void OperationComponent::Leave() {}

engine::Node* OperationComponent::HitAt(const scene::TouchEventData& touchEventData) {
  // The zero direction makes the ray a test of the single point under the finger.
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(
      touchEventData.curPos, engine::Vector2(), RAY_LENGTH, engine::LayerMask::Layer(core::LayerConst::DEFAULT));
  engine::Collider2D* coll = hit.collider.Get();
  return coll ? coll->GetNode() : nullptr;
}

engine::Node* OperationComponent::FindPart(const std::string& name) const {
  engine::Node* self = GetNode();
  engine::Node* part = self ? self->FindChild(name) : nullptr;
  // A missing part is merely logged, so callers have to cope with null.
  if (!part) core::Trace::LogWarning((self ? self->GetName() : std::string()) + " 未配置" + name);
  return part;
}

void OperationGameComponent::Leave() { ReleaseEfcs(); }

bool OperationGameComponent::StartTouchDown(const scene::TouchEventData& touchEventData, engine::Node*& hit) {
  hit = nullptr;
  OperationDisplayerItem* display = displayer.Get();
  if (!display) return false;
  hit = HitAt(touchEventData);
  // The null test matters: without it, a touch on nothing would equal a missing back button and
  // leave the game.
  if (hit && hit == btnBack.Get()) {
    core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
    // This takes the current screen down, so the caller must stop handling the touch when it gets
    // false.
    display->ChangeType(OperationDisplayerItem::Type::Main);
    return false;
  }
  return true;
}

void OperationGameComponent::Blink(const engine::Vector3& position) {
  core::AudioManager::Instance().PlaySound(core::AudioConst::BLINK, 0);
  const engine::Vector3 at = position + engine::Vector3(0.0f, 0.0f, -core::ZAxisConst::ITEM_INSIDE_GAP);
  engine::Node* efc =
      core::EffectManager::Instance().ShowEffect(core::PathConst::EFFECT + core::EffectConst::BLINK_1, at, BLINK_TIME);
  if (!efc) return;
  // Being under the game's node is the mark by which ReleaseEfcs later tells that the effect is
  // still this game's.
  efc->SetParent(GetNode(), true);
  efcs.emplace_back(efc);
}

void OperationGameComponent::ReleaseEfcs() {
  engine::Node* self = GetNode();
  for (const engine::Ref<engine::Node>& ref : efcs) {
    engine::Node* efc = ref.Get();
    // The node itself is ruled out separately, so that the game's own node can never be handed to
    // the pool.
    if (efc && self && efc != self && efc->IsChildOf(self)) core::GamePoolManager::Instance().Despawn(efc);
  }
  efcs.clear();
}

// The integer range leaves out its upper end: a size of 3 gives 0, 1 or 2.
int32_t RandomIndex(size_t size) { return engine::Random::Range(0, static_cast<int32_t>(size)); }

engine::Vector2 RandomSlotPoint(std::span<const SlotArea> slots, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(slots.size())) return {};
  const SlotArea& s = slots[static_cast<size_t>(index)];
  const float x = engine::Random::Range(s.minX, s.maxX);
  const float y = engine::Random::Range(s.minY, s.maxY);
  return {x, y};
}

}  // namespace minigames
