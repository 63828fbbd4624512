#pragma once
// The service component that owns the layer's event pool; reached as GameEntry::Event().
// Queued events are delivered in its per-frame tick.
#include <cstdint>
#include <memory>

#include "platform/base/ComponentBase.h"
#include "platform/base/EventPool.h"
#include "platform/base/GlobalEventArgs.h"

namespace platform {

class EventComponent : public ComponentBase {
  ENGINE_COMPONENT_NO_FIELDS(EventComponent, ComponentBase)

 public:
  using Handler = EventHandler<GlobalEventArgs>;

  bool Check(int32_t id, const Handler& handler) const;
  void Subscribe(int32_t id, const Handler& handler);
  void Unsubscribe(int32_t id, const Handler& handler);
  // Queues the event for the next tick; safe from any thread.
  void Fire(engine::Object* sender, std::unique_ptr<GlobalEventArgs> e);
  // Delivers the event before returning.
  void FireNow(engine::Object* sender, std::unique_ptr<GlobalEventArgs> e);

  // Events waiting for delivery, and handlers of one id.
  int32_t GetEventCount() const;
  int32_t Count(int32_t id) const;

  void Awake() override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

 private:
  bool HasPool() const;

  std::unique_ptr<EventPool<GlobalEventArgs>> m_EventPool;
};

}  // namespace platform
