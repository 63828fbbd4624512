/*
 * Forwards event calls to the one EventPool that Awake() creates and this component owns. Without
 * a pool, the subscription and firing calls log an error through HasPool(), while the counts
 * return 0 and the tick and shutdown do nothing. Shutdown() empties the pool but keeps the object,
 * so HasPool() stays true afterwards.
 */
#include "platform/base/EventComponent.h"

#include "engine/Log.h"

namespace platform {

void EventComponent::Awake() { m_EventPool = std::make_unique<EventPool<GlobalEventArgs>>(); }

bool EventComponent::HasPool() const {
  if (m_EventPool) return true;
  engine::Log::Error("Event pool is invalid.");
  return false;
}

bool EventComponent::Check(int32_t id, const Handler& handler) const {
  return HasPool() && m_EventPool->Check(id, handler);
}

void EventComponent::Subscribe(int32_t id, const Handler& handler) {
  if (HasPool()) m_EventPool->Subscribe(id, handler);
}

void EventComponent::Unsubscribe(int32_t id, const Handler& handler) {
  if (HasPool()) m_EventPool->Unsubscribe(id, handler);
}

// The record is taken by value, so without a pool it is destroyed on return and does not go back
// to the reference pool.
void EventComponent::Fire(engine::Object* sender, std::unique_ptr<GlobalEventArgs> e) {
  if (HasPool()) m_EventPool->Fire(sender, std::move(e));
}

void EventComponent::FireNow(engine::Object* sender, std::unique_ptr<GlobalEventArgs> e) {
  if (HasPool()) m_EventPool->FireNow(sender, std::move(e));
}

int32_t EventComponent::GetEventCount() const { return m_EventPool ? m_EventPool->GetEventCount() : 0; }

int32_t EventComponent::Count(int32_t id) const { return m_EventPool ? m_EventPool->Count(id) : 0; }

void EventComponent::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  if (m_EventPool) m_EventPool->Update(elapseSeconds, realElapseSeconds);
}

void EventComponent::Shutdown() {
  if (m_EventPool) m_EventPool->Shutdown();
}

}  // namespace platform
