/*
 * Runs coroutines bound to a host component, a stretch at a time on the engine's frame callbacks.
 * Starting one runs it at once to its first unfinished wait; the awaiter records that wait in the
 * routine's state, and the after-update or end-of-frame pass resumes it when the wait is over. A
 * frame on the call stack must not be destroyed, so a stop made then only sets a flag that is
 * acted on later. Finished states stay in the list until it is compacted, which keeps the indices
 * of a running pass valid.
 */
#include "engine/Routine.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace engine {

namespace detail {

// The system's list owns the state; handles, waiters and inlineParent are weak, so parent and
// child form no ownership cycle.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  uint64_t id = 0;
  Routine::Handle handle;
  Ref<Component> host;
  std::string hostType;
  RoutineSystem::Impl* owner = nullptr;

  RoutineWait wait;
  bool waiting = false;
  // First frame in which the wait may end (and from which time waits count).
  int32_t resumeFrame = 0;
  // Seconds counted by a time wait; double so that long waits do not drift.
  double elapsed = 0.0;

  // True while the coroutine is on the call stack; its handle must not be resumed or destroyed
  // then.
  bool executing = false;
  bool stopRequested = false;
  bool finished = false;

  std::shared_ptr<RoutineState> inlineChild;
  std::weak_ptr<RoutineState> inlineParent;
  std::vector<std::weak_ptr<RoutineState>> waiters;
};

}  // namespace detail

using detail::RoutineState;
using StatePtr = std::shared_ptr<RoutineState>;

namespace {

// Tolerance of time waits against float rounding of the frame deltas.
constexpr double kTimeEpsilon = 1e-6;

// Set while a routine system is being torn down: nothing new may start then.
int32_t tearingDown = 0;

// Rethrows the exception in flight to learn its type, so call it only while one is being handled;
// otherwise the bare throw terminates the program.
void LogRoutineError(const RoutineState& s, const char* what) noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine %llu on %s: %s threw: %s", static_cast<unsigned long long>(s.id), s.hostType.c_str(), what,
               e.what());
  } catch (...) {
    Log::Error("routine %llu on %s: %s threw an unknown exception", static_cast<unsigned long long>(s.id),
               s.hostType.c_str(), what);
  }
}

bool InFrame() {
  Engine* e = Engine::TryGet();
  return e && e->IsInFrame();
}

}  // namespace

struct RoutineSystem::Impl {
  std::vector<StatePtr> states;
  uint64_t nextId = 1;
  int32_t endPassFrame = -1;

  // A suspended parent counts as busy while its nested routine runs, because ending the parent
  // would destroy the child's executing frame.
  static bool Busy(const RoutineState& s) { return s.executing || (s.inlineChild && Busy(*s.inlineChild)); }

  // Takes over the coroutine frame, destroying it when there is no host. The state returned may
  // already be finished, since the first step runs here.
  StatePtr Start(Component* host, Routine::Handle handle, const StatePtr& parent) {
    if (!host) {
      if (handle) handle.destroy();
      return nullptr;
    }
    auto s = std::make_shared<RoutineState>();
    s->id = nextId++;
    s->handle = handle;
    s->host = host;
    s->hostType = host->GetType().name;
    s->owner = this;
    s->inlineParent = parent;
    handle.promise().state = s.get();
    states.push_back(s);
    Step(s);
    return s;
  }

  void Step(const StatePtr& s) {
    if (s->finished || s->executing) return;
    if (s->stopRequested || !s->host) {
      if (!Busy(*s)) Finish(s, false);
      return;
    }
    if (s->inlineChild && s->inlineChild->finished) s->inlineChild.reset();
    // Cleared before resuming, because the next co_await fills these in during resume().
    s->waiting = false;
    s->wait = RoutineWait{};
    s->executing = true;
    try {
      s->handle.resume();
    } catch (...) {
      LogRoutineError(*s, "resume");
    }
    s->executing = false;
    // A body that threw is also done here, after unhandled_exception logged it, so its waiters
    // wake as after a normal end. A stop suppresses that wake.
    if (s->handle.done() || s->stopRequested) Finish(s, !s->stopRequested);
  }

  // Ends a routine that is not executing: nested routine first, then its own frame, then
  // the routines waiting for it (only when it ran to its end).
  void Finish(const StatePtr& s, bool wake) {
    if (s->finished) return;
    // Set first, since destroying the frame runs the destructors of its locals, which may stop
    // this same routine again; the child's Finish also sees it and leaves this parent alone.
    s->finished = true;
    if (StatePtr child = std::move(s->inlineChild)) {
      if (!child->finished) {
        child->stopRequested = true;
        Finish(child, false);
      }
    }
    Routine::Handle h = s->handle;
    s->handle = {};
    s->waiting = false;
    s->wait = RoutineWait{};
    if (h) h.destroy();
    if (StatePtr parent = s->inlineParent.lock()) {
      // A stop of the parent that was put off because this child was running is carried out now.
      if (!parent->finished && parent->stopRequested && !Busy(*parent)) Finish(parent, false);
    }
    std::vector<std::weak_ptr<RoutineState>> waiting = std::move(s->waiters);
    // Waiters of a stopped routine are not resumed here, but IsDue accepts any finished routine,
    // so a later after-update check resumes them.
    if (!wake || tearingDown > 0) return;
    for (auto& weak : waiting) {
      StatePtr w = weak.lock();
      if (!w || w->finished || !w->waiting || w->wait.kind != RoutineWait::Kind::Routine || w->wait.routine != s) continue;
      Step(w);
    }
  }

  void Stop(const StatePtr& s) {
    if (!s || s->finished) return;
    // A routine that stops itself gets only the flag: it runs on to its next co_await, which
    // suspends, or to its end, and Step then finishes it.
    s->stopRequested = true;
    if (!Busy(*s)) Finish(s, false);
  }

  // Routines of destroyed hosts end here.
  void Sweep() {
    // Walks by index with a copied pointer, as destructors run by Finish may start routines and
    // reallocate the list.
    for (size_t i = 0; i < states.size(); ++i) {
      StatePtr s = states[i];
      if (!s->finished && !s->host && !Busy(*s)) Finish(s, false);
    }
  }

  void Compact() {
    size_t out = 0;
    for (size_t i = 0; i < states.size(); ++i) {
      if (!states[i]->finished) states[out++] = std::move(states[i]);
    }
    states.resize(out);
  }

  // Adds the frame's delta to time waits, so call it once per frame. A WaitSeconds(0.1) begun in
  // frame 10 counts from frame 11; with deltas of 0.05 it stands at 0.05 there and is due in frame
  // 12.
  bool IsDue(RoutineState& s, int32_t frame) {
    using Kind = RoutineWait::Kind;
    const RoutineWait& w = s.wait;
    if (w.kind == Kind::Routine) return !w.routine || w.routine->finished;
    if (w.kind == Kind::EndOfFrame || frame < s.resumeFrame) return false;
    switch (w.kind) {
      case Kind::NextFrame:
        return true;
      case Kind::ScaledSeconds:
        s.elapsed += Time::GetDeltaTime();
        return s.elapsed + kTimeEpsilon >= w.seconds;
      case Kind::RealSeconds:
        s.elapsed += Time::GetUnscaledDeltaTime();
        return s.elapsed + kTimeEpsilon >= w.seconds;
      case Kind::Until:
        return w.until && w.until();
      case Kind::Async:
        return !w.operation || w.operation->IsDone();
      default:
        return false;
    }
  }

  void AfterUpdatePass() {
    Sweep();
    const int32_t frame = Time::GetFrameCount();
    // Routines started during this pass have run their first step already.
    const size_t count = states.size();
    for (size_t i = 0; i < count; ++i) {
      StatePtr s = states[i];
      if (s->finished || !s->waiting || s->executing) continue;
      bool due = false;
      try {
        due = IsDue(*s, frame);
      } catch (...) {
        // A throwing condition ends the routine, so it is not asked again next frame.
        LogRoutineError(*s, "wait condition");
        Stop(s);
        continue;
      }
      if (due) Step(s);
    }
    Compact();
  }

  void EndOfFramePass() {
    const int32_t frame = Time::GetFrameCount();
    // Recorded before stepping, so a routine that awaits EndOfFrame again during this pass gets
    // the next frame.
    endPassFrame = frame;
    Sweep();
    const size_t count = states.size();
    for (size_t i = 0; i < count; ++i) {
      StatePtr s = states[i];
      if (s->finished || !s->waiting || s->executing) continue;
      if (s->wait.kind == RoutineWait::Kind::EndOfFrame && frame >= s->resumeFrame) Step(s);
    }
    Compact();
  }
};

// ---- waits ----

RoutineWait NextFrame() { return RoutineWait{}; }

RoutineWait EndOfFrame() {
  RoutineWait w;
  w.kind = RoutineWait::Kind::EndOfFrame;
  return w;
}

RoutineWait WaitSeconds(float seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::ScaledSeconds;
  w.seconds = seconds;
  return w;
}

RoutineWait WaitRealSeconds(float seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::RealSeconds;
  w.seconds = seconds;
  return w;
}

RoutineWait WaitUntil(std::function<bool()> condition) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Until;
  w.until = std::move(condition);
  return w;
}

RoutineWait WaitFor(AsyncOperationPtr operation) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Async;
  w.operation = std::move(operation);
  return w;
}

// ---- coroutine plumbing ----

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = other.handle;
    other.handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

void Routine::promise_type::unhandled_exception() noexcept {
  if (state) {
    LogRoutineError(*state, "step");
  } else {
    try {
      throw;
    } catch (...) {
      Log::Error("a routine threw before it was started");
    }
  }
}

// An expired handle yields a null routine, which await_ready treats as finished.
Routine::Awaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Routine;
  w.routine = other.state.lock();
  return Awaiter{this, std::move(w)};
}

Routine::Awaiter Routine::promise_type::await_transform(Routine&& nested) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Routine;
  // Owned locally, so the early return below destroys the unused frame.
  Routine owned = std::move(nested);
  RoutineState* s = state;
  if (!s || s->stopRequested || !owned.IsValid() || tearingDown > 0) return Awaiter{this, std::move(w)};
  StatePtr self = s->shared_from_this();
  // The child runs its first step inside this call, on the same host; if it finishes there, the
  // parent goes on without suspending.
  StatePtr child = s->owner->Start(s->host.Get(), owned.Release(), self);
  if (child && !child->finished) s->inlineChild = child;
  w.routine = std::move(child);
  return Awaiter{this, std::move(w)};
}

bool Routine::Awaiter::await_ready() {
  RoutineState* s = promise->state;
  // Suspending on a stop hands control back to Step, which can then destroy the frame.
  if (!s || s->stopRequested) return false;
  if (wait.kind == RoutineWait::Kind::Routine) return !wait.routine || wait.routine->finished;
  return false;
}

void Routine::Awaiter::await_suspend(std::coroutine_handle<>) {
  RoutineState* s = promise->state;
  if (!s) return;
  const int32_t frame = Time::GetFrameCount();
  const bool inFrame = InFrame();
  if (wait.kind == RoutineWait::Kind::EndOfFrame) {
    // In frame 20 this gives 20 before the end-of-frame pass and 21 once that pass has begun;
    // other waits begun in the frame get 21.
    s->resumeFrame = (inFrame && s->owner->endPassFrame == frame) ? frame + 1 : frame;
  } else {
    s->resumeFrame = inFrame ? frame + 1 : frame;
  }
  s->elapsed = 0.0;
  if (wait.kind == RoutineWait::Kind::Routine && wait.routine && !s->stopRequested) {
    wait.routine->waiters.push_back(s->weak_from_this());
  }
  s->wait = std::move(wait);
  s->waiting = true;
}

// ---- handles and the free functions ----

bool RoutineHandle::IsRunning() const {
  StatePtr s = state.lock();
  return s && !s->finished;
}

void RoutineHandle::Stop() const { StopRoutine(*this); }

uint64_t RoutineHandle::GetId() const {
  StatePtr s = state.lock();
  return s ? s->id : 0;
}

RoutineHandle StartRoutine(Component* host, Routine routine) {
  if (!routine.IsValid()) {
    Log::Error("StartRoutine: the routine is empty");
    return {};
  }
  Ref<Component> hostRef(host);
  if (!hostRef) {
    Log::Error("StartRoutine: the host is null or destroyed");
    return {};
  }
  Engine* engine = Engine::TryGet();
  if (!engine || tearingDown > 0) {
    Log::Error("StartRoutine: no engine is running");
    return {};
  }
  RoutineSystem& system = engine->GetSystem<RoutineSystem>();
  StatePtr s = system.impl->Start(host, routine.Release(), nullptr);
  return RoutineHandle(s);
}

void StopRoutine(const RoutineHandle& handle) {
  StatePtr s = handle.state.lock();
  if (!s || s->finished || !s->owner) return;
  s->owner->Stop(s);
}

void StopAllRoutines(Component* host) {
  Engine* engine = Engine::TryGet();
  if (!host || !engine) return;
  RoutineSystem* system = engine->FindSystem<RoutineSystem>();
  if (!system || !system->impl) return;
  // Collected first, because Stop can run destructors that change the list.
  std::vector<StatePtr> doomed;
  for (const StatePtr& s : system->impl->states) {
    if (!s->finished && s->host.Get() == host) doomed.push_back(s);
  }
  for (const StatePtr& s : doomed) system->impl->Stop(s);
}

// Nested routines share the host and are counted separately.
int32_t CountRoutines(Component* host) {
  Engine* engine = Engine::TryGet();
  if (!host || !engine) return 0;
  RoutineSystem* system = engine->FindSystem<RoutineSystem>();
  if (!system || !system->impl) return 0;
  int32_t count = 0;
  for (const StatePtr& s : system->impl->states) {
    if (!s->finished && s->host.Get() == host) ++count;
  }
  return count;
}

// ---- the system ----

RoutineSystem::RoutineSystem() : impl(std::make_unique<Impl>()) {}

RoutineSystem::~RoutineSystem() {
  // Blocks new starts and wakes from destructors run while the frames are destroyed.
  ++tearingDown;
  // Latest first, so nested routines go before the routines that wait for them.
  std::vector<StatePtr> all = impl->states;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    (*it)->stopRequested = true;
    impl->Finish(*it, false);
  }
  // States still held elsewhere must not reach the freed Impl.
  for (const StatePtr& s : impl->states) s->owner = nullptr;
  impl.reset();
  --tearingDown;
}

void RoutineSystem::OnAfterUpdate() { impl->AfterUpdatePass(); }

void RoutineSystem::OnEndOfFrame() { impl->EndOfFramePass(); }

void RoutineSystem::OnAfterDestroy() {
  impl->Sweep();
  impl->Compact();
}

}  // namespace engine
