/*
 * Runs an on/off state and a frame timer that grows the mounds in rotation. Switching on restarts
 * the timer with a freshly drawn wait and, the first time, gathers the mounds. LateUpdate counts
 * only while open and hands each elapsed wait to WaterNextMound.
 */
#include "items/play/SprinklerItem.h"

#include "core/consts/AudioConst.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/play/MoundItem.h"
#include "items/play/PlayItemSupport.h"

namespace play {

namespace {
// The area the sprinkler reaches, from its position.
const engine::Vector2 SPRAY_SIZE{7.22f, 1.86f};
const engine::Vector2 SPRAY_OFFSET{0.0f, 1.0f};
constexpr float SPRAY_Z = -0.0004f;
}  // namespace

void SprinklerItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  PlaySound(core::AudioConst::BTN_1);
  if (state == State::Open) {
    state = State::Close;
    StopDragEffect();
    return;
  }
  state = State::Open;
  timer = 0.0f;
  ResetWaitTimer();
  if (!moundsCollected) CollectMounds();
  PlayDragEffect(SPRAY_Z, 0);
}

void SprinklerItem::ResetWaitTimer() { waitTimer = engine::Random::Range(MIN_WAIT, MAX_WAIT); }

void SprinklerItem::CollectMounds() {
  moundsCollected = true;
  const engine::Vector3 pos = GetPosition();
  for (const ItemHit& hit : ItemsInBox(engine::Vector2(pos.x, pos.y) + SPRAY_OFFSET, SPRAY_SIZE)) {
    if (auto* mound = dynamic_cast<MoundItem*>(hit.item.Get())) mounds.emplace_back(mound);
  }
}

void SprinklerItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (state != State::Open) return;
  timer += engine::Time::GetDeltaTime();
  if (timer < waitTimer) return;
  // Time beyond the wait is dropped, so a long frame still waters only once.
  timer = 0.0f;
  ResetWaitTimer();
  WaterNextMound();
}

void SprinklerItem::WaterNextMound() {
  for (auto it = mounds.begin(); it != mounds.end(); ++it) {
    MoundItem* mound = it->Get();
    // A mound that cannot grow keeps its place: of A, B, C with only B able, the order becomes A,
    // C, B.
    if (!mound || !mound->GrowUp()) continue;
    // Copied first because the erase destroys the element; the loop must then end, as its iterator
    // is no longer valid.
    engine::Ref<MoundItem> grown = *it;
    mounds.erase(it);
    mounds.push_back(grown);
    return;
  }
}

}  // namespace play
