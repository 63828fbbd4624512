#pragma once
// Resumable per-frame routines (C++20 coroutines) started on a host component.
//
//   engine::Routine Blink(Lamp* self) {
//     co_await engine::WaitSeconds(0.5f);
//     self->SetOn(false);
//     co_await engine::NextFrame();
//     ...
//   }
//   engine::RoutineHandle h = engine::StartRoutine(this, Blink(this));
//
// The first step runs at once, inside StartRoutine, up to the first co_await. Later steps
// run from the RoutineSystem: routines waiting for the next frame, for time, for a condition
// or for an asynchronous request resume after every Update of a frame; those waiting for the
// end of the frame resume after rendering. A routine never resumes in the frame in which it
// last waited, except for EndOfFrame() awaited before the end of that frame, and for waits on
// another routine, which go on as soon as that routine runs to its end (in the next frame
// when it was stopped instead).
//
// Write routines as free or member functions taking their inputs by value: a capturing
// lambda's captures live in the lambda object, not in the routine's frame.
//
// A routine belongs to its host: it stops when the host is destroyed (its frame is destroyed
// by the end of that frame, so the destructors of its locals run, and it never resumes). Routines keep running
// while the host is disabled or its node inactive. An exception that escapes a routine is
// logged and ends that routine only.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/Async.h"
#include "engine/System.h"

namespace engine {

class Component;
class Routine;
class RoutineHandle;

namespace detail {
struct RoutineState;
}  // namespace detail

// What a routine waits for; made by NextFrame(), WaitSeconds() and the other functions
// below, and consumed by co_await.
struct RoutineWait {
  enum class Kind : int32_t { NextFrame = 0, EndOfFrame, ScaledSeconds, RealSeconds, Until, Async, Routine };
  Kind kind = Kind::NextFrame;
  float seconds = 0.0f;
  std::function<bool()> until;
  AsyncOperationPtr operation;
  std::shared_ptr<detail::RoutineState> routine;
};

// Resume in the next frame, after Update.
RoutineWait NextFrame();
// Resume at the end of this frame (after rendering), or of the next one when this frame's
// end has already been handled.
RoutineWait EndOfFrame();
// Resume once this many seconds of game time have passed (frozen while the time scale is 0).
RoutineWait WaitSeconds(float seconds);
// Resume once this many seconds of real time have passed, whatever the time scale.
RoutineWait WaitRealSeconds(float seconds);
// Resume in the first frame, from the next one on, in which the condition holds. A condition
// that throws ends the routine.
RoutineWait WaitUntil(std::function<bool()> condition);
// Resume once the request is done, at the earliest in the next frame. A null request counts
// as done.
RoutineWait WaitFor(AsyncOperationPtr operation);

// The return type of a routine coroutine. Move-only; it does nothing until it is started,
// and a routine that is never started is simply freed.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Awaiter {
    promise_type* promise;
    RoutineWait wait;
    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() {}
  };

  struct promise_type {
    detail::RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;

    Awaiter await_transform(RoutineWait wait) { return Awaiter{this, std::move(wait)}; }
    template <class T, class = std::enable_if_t<std::is_base_of_v<AsyncOperation, T>>>
    Awaiter await_transform(const std::shared_ptr<T>& operation) {
      return Awaiter{this, WaitFor(operation)};
    }
    // Waits for a routine started elsewhere; goes on at once when it has already finished.
    Awaiter await_transform(const RoutineHandle& other);
    // Starts a nested routine on the same host (its first step runs at once) and waits for
    // it to finish. Stopping the outer routine stops the nested one too.
    Awaiter await_transform(Routine&& nested);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool IsValid() const { return static_cast<bool>(handle); }

 private:
  friend RoutineHandle StartRoutine(Component* host, Routine routine);
  explicit Routine(Handle h) : handle(h) {}
  Handle Release() {
    Handle h = handle;
    handle = {};
    return h;
  }
  Handle handle;
};

// A weak link to a started routine. Default-constructed, or once the routine has finished
// or stopped, it reads done.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  bool IsDone() const { return !IsRunning(); }
  // Stops the routine; a routine that stops itself runs on until its next co_await.
  void Stop() const;
  // 0 for an empty handle.
  uint64_t GetId() const;

 private:
  friend RoutineHandle StartRoutine(Component* host, Routine routine);
  friend void StopRoutine(const RoutineHandle& handle);
  friend struct Routine::promise_type;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state(std::move(s)) {}
  std::weak_ptr<detail::RoutineState> state;
};

// Starts a routine on a live host and runs its first step now. With a null or destroyed
// host, or an invalid routine, nothing runs (logged) and the handle reads done.
RoutineHandle StartRoutine(Component* host, Routine routine);
void StopRoutine(const RoutineHandle& handle);
// Stops every routine started on the host (scheduled calls are not touched).
void StopAllRoutines(Component* host);
// Routines of the host that are still running.
int32_t CountRoutines(Component* host);

// Resumes the waiting routines; created on first use.
class RoutineSystem : public EngineSystem {
 public:
  RoutineSystem();
  ~RoutineSystem() override;
  int32_t Order() const override { return 0; }
  void OnAfterUpdate() override;
  void OnEndOfFrame() override;
  void OnAfterDestroy() override;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl;
  friend RoutineHandle StartRoutine(Component* host, Routine routine);
  friend void StopRoutine(const RoutineHandle& handle);
  friend void StopAllRoutines(Component* host);
  friend int32_t CountRoutines(Component* host);
};

}  // namespace engine
