#pragma once
// Calls scheduled on the game clock: once after a delay, or repeating with a period. They
// count scaled time, so they stand still while the time scale is 0, and they belong to a
// host component: destroying the host cancels them. Due calls fire after Update, after the
// routines of the frame. A call scheduled before that point of a frame with delay 0 fires in
// the same frame.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/System.h"

namespace engine {

class Component;

enum class InvokeId : uint64_t { None = 0 };

class Scheduler {
 public:
  // Calls fn once, `delay` scaled seconds from now (a negative delay counts as 0). Returns
  // InvokeId::None (logged) when the host is null or destroyed or fn is empty.
  static InvokeId Invoke(Component* host, float delay, std::function<void()> fn);
  // Calls fn after `delay`, then every `period` seconds. A repeating call fires at most once
  // a frame; a period shorter than a frame fires every frame.
  static InvokeId InvokeRepeating(Component* host, float delay, float period, std::function<void()> fn);
  // Cancels every call of the host.
  static void CancelInvoke(Component* host);
  static void CancelInvoke(InvokeId id);
  static bool IsInvoking(Component* host);
  static bool IsInvoking(InvokeId id);
};

// Fires the due calls; created on first use.
class SchedulerSystem : public EngineSystem {
 public:
  SchedulerSystem();
  ~SchedulerSystem() override;
  int32_t Order() const override { return 10; }
  void OnAfterUpdate() override;
  void OnAfterDestroy() override;

  // Opaque to callers.
  struct Impl;
  Impl* GetImpl() const { return impl.get(); }

 private:
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
