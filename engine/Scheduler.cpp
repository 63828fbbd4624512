/*
 * Keeps a list of delayed and repeating calls and fires the due ones in a pass after Update. The
 * static Scheduler functions check their arguments and reach the list through the engine's
 * SchedulerSystem: adding uses GetSystem, while cancelling and querying use FindSystem and treat a
 * missing system as nothing scheduled. Cancelling only sets a flag, as does firing a one-shot
 * call; Compact erases flagged entries and those of dead hosts after the pass and after
 * destruction. Because of that split, a running call can schedule or cancel others without
 * disturbing the loop.
 */
#include "engine/Scheduler.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Tolerance against float rounding of the frame deltas.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

struct SchedulerSystem::Impl {
  struct Entry {
    InvokeId id = InvokeId::None;
    Ref<Component> host;
    // Copied when scheduling, so Fire can name the host in its log even if the call has just
    // destroyed it.
    std::string hostType;
    std::function<void()> fn;
    // Scaled seconds counted since the call was scheduled, and when it is due next.
    double elapsed = 0.0;
    double due = 0.0;
    double period = 0.0;
    bool repeating = false;
    bool cancelled = false;
    // The frame in which it was scheduled: that frame's delta had already passed.
    int32_t skipFrame = -1;
  };

  std::vector<std::shared_ptr<Entry>> entries;
  uint64_t nextId = 1;

  InvokeId Add(Component* host, float delay, float period, bool repeating, std::function<void()> fn) {
    auto e = std::make_shared<Entry>();
    e->id = static_cast<InvokeId>(nextId++);
    e->host = host;
    e->hostType = host->GetType().name;
    e->fn = std::move(fn);
    // Written as a "greater than" test so that a NaN delay also becomes 0, like a negative one.
    e->due = delay > 0.0f ? delay : 0.0;
    e->period = period > 0.0f ? period : 0.0;
    e->repeating = repeating;
    Engine* engine = Engine::TryGet();
    // Inside a frame the first delta is skipped, so a delay of 0.1 starts counting in the next
    // frame, while a delay of 0 is already due in this frame's pass. Outside a frame, -1 lets the
    // next delta count.
    e->skipFrame = (engine && engine->IsInFrame()) ? Time::GetFrameCount() : -1;
    entries.push_back(e);
    return e->id;
  }

  // An exception ends only this call: the rest of the pass goes on, and a repeating call stays
  // scheduled.
  void Fire(Entry& e) {
    try {
      e.fn();
    } catch (const std::exception& ex) {
      Log::Error("scheduled call %llu on %s threw: %s", static_cast<unsigned long long>(e.id), e.hostType.c_str(),
                 ex.what());
    } catch (...) {
      Log::Error("scheduled call %llu on %s threw an unknown exception", static_cast<unsigned long long>(e.id),
                 e.hostType.c_str());
    }
  }

  void Pass() {
    const int32_t frame = Time::GetFrameCount();
    const double dt = Time::GetDeltaTime();
    // Calls scheduled by the calls below wait for the next frame.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
      // The shared copy keeps the entry alive and in place while it runs, since fn may add calls
      // and make the vector reallocate.
      std::shared_ptr<Entry> e = entries[i];
      if (e->cancelled) continue;
      if (!e->host) {
        e->cancelled = true;
        continue;
      }
      if (frame != e->skipFrame) e->elapsed += dt;
      if (e->elapsed + kTimeEpsilon < e->due) continue;
      if (e->repeating) {
        // Stepping from the old due time, not from elapsed, keeps the rhythm from drifting: due
        // 1.0 with period 0.5, fired at 1.2, is next due at 1.5. Fired at 2.3 instead, 1.5 is
        // already past, so due becomes 2.3 and the missed calls are dropped.
        e->due += e->period;
        // Behind by more than a period (a period shorter than a frame): next frame again.
        if (e->due + kTimeEpsilon < e->elapsed) e->due = e->elapsed;
      } else {
        e->cancelled = true;
      }
      // Runs after the entry's state is updated, so a repeating call that cancels itself stays
      // cancelled and a one-shot call no longer counts as invoking.
      Fire(*e);
    }
    Compact();
  }

  // Moves the kept entries forward in place, which preserves their firing order. It must not run
  // while Pass is looping, because the indices would shift.
  void Compact() {
    size_t out = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (!entries[i]->cancelled && entries[i]->host) entries[out++] = std::move(entries[i]);
    }
    entries.resize(out);
  }
};

SchedulerSystem::SchedulerSystem() : impl(std::make_unique<Impl>()) {}
SchedulerSystem::~SchedulerSystem() = default;

void SchedulerSystem::OnAfterUpdate() { impl->Pass(); }

// Calls of hosts destroyed this frame let go of their closures now.
void SchedulerSystem::OnAfterDestroy() { impl->Compact(); }

InvokeId Scheduler::Invoke(Component* host, float delay, std::function<void()> fn) {
  Engine* engine = Engine::TryGet();
  if (!engine || !host || !fn) {
    Log::Error("Scheduler::Invoke: %s", !engine ? "no engine is running" : (!host ? "the host is null" : "empty call"));
    return InvokeId::None;
  }
  return engine->GetSystem<SchedulerSystem>().GetImpl()->Add(host, delay, 0.0f, false, std::move(fn));
}

InvokeId Scheduler::InvokeRepeating(Component* host, float delay, float period, std::function<void()> fn) {
  Engine* engine = Engine::TryGet();
  if (!engine || !host || !fn) {
    Log::Error("Scheduler::InvokeRepeating: %s",
               !engine ? "no engine is running" : (!host ? "the host is null" : "empty call"));
    return InvokeId::None;
  }
  return engine->GetSystem<SchedulerSystem>().GetImpl()->Add(host, delay, period, true, std::move(fn));
}

namespace {

// Looks the system up without creating it; null means there is nothing to cancel or report.
SchedulerSystem::Impl* FindImpl() {
  Engine* engine = Engine::TryGet();
  if (!engine) return nullptr;
  SchedulerSystem* system = engine->FindSystem<SchedulerSystem>();
  return system ? system->GetImpl() : nullptr;
}

}  // namespace

void Scheduler::CancelInvoke(Component* host) {
  SchedulerSystem::Impl* impl = FindImpl();
  if (!impl || !host) return;
  for (auto& e : impl->entries) {
    if (e->host.Get() == host) e->cancelled = true;
  }
}

void Scheduler::CancelInvoke(InvokeId id) {
  SchedulerSystem::Impl* impl = FindImpl();
  if (!impl || id == InvokeId::None) return;
  for (auto& e : impl->entries) {
    if (e->id == id) e->cancelled = true;
  }
}

bool Scheduler::IsInvoking(Component* host) {
  SchedulerSystem::Impl* impl = FindImpl();
  if (!impl || !host) return false;
  for (auto& e : impl->entries) {
    if (!e->cancelled && e->host.Get() == host) return true;
  }
  return false;
}

bool Scheduler::IsInvoking(InvokeId id) {
  SchedulerSystem::Impl* impl = FindImpl();
  if (!impl || id == InvokeId::None) return false;
  for (auto& e : impl->entries) {
    // The host is tested too, as an entry whose host has died stays unflagged in the list until
    // the next pass or Compact.
    if (!e->cancelled && e->id == id && e->host) return true;
  }
  return false;
}

}  // namespace engine
