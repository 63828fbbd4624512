/*
 * Animates values over time, singly or grouped in sequences. Each factory builds a tween from a
 * getter and a setter and registers it with TweenSystem, which advances the registered tweens once
 * a frame after the updates. Tweener::GoTo is the core: it turns a position in time into loop
 * passes and hands each to PlayLoop, which writes a value or, in a sequence, moves the children
 * through their own GoTo. A tween added to a sequence leaves the system's list and is driven by
 * its parent alone. Killed tweens are only marked, and removed at the end of the system's step.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Tolerance of the tween clock against float rounding of the frame deltas.
constexpr double kTimeEpsilon = 1e-6;
// Most whole loops one step plays through (a tiny loop under a long frame).
constexpr int64_t kMaxLoopsPerStep = 64;

// Returns the ends untouched, because a + (b - a) * 1 can miss b by a rounding error and a
// finished tween must land on its exact target.
float LerpExact(float a, float b, float e) {
  if (e == 0.0f) return a;
  if (e == 1.0f) return b;
  return a + (b - a) * e;
}
Vector2 LerpExact(const Vector2& a, const Vector2& b, float e) { return {LerpExact(a.x, b.x, e), LerpExact(a.y, b.y, e)}; }
Vector3 LerpExact(const Vector3& a, const Vector3& b, float e) {
  return {LerpExact(a.x, b.x, e), LerpExact(a.y, b.y, e), LerpExact(a.z, b.z, e)};
}
Color LerpExact(const Color& a, const Color& b, float e) {
  return {LerpExact(a.r, b.r, e), LerpExact(a.g, b.g, e), LerpExact(a.b, b.b, e), LerpExact(a.a, b.a, e)};
}

// Call only from inside a catch block: the bare throw rethrows the exception being handled, and
// with none in flight the program terminates.
void LogCurrentException(const char* what) noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("tween %s threw: %s", what, e.what());
  } catch (...) {
    Log::Error("tween %s threw an unknown exception", what);
  }
}

// A value read by a getter at the start and written by a setter each step.
template <class T>
class ValueTween : public Tweener {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, const T& to, float seconds)
      : getter(std::move(get)), setter(std::move(set)), end(to) {
    // The comparison also turns a NaN into 0, so duration is never negative or NaN.
    duration = seconds > 0.0f ? seconds : 0.0f;
  }

 protected:
  // The start value is read when the tween first plays, not when it is made, so a tween that
  // follows another in a sequence begins where the earlier one left the value.
  void Startup() override { start = getter ? getter() : T{}; }
  // The value depends on the end time alone, so where the step came from does not matter, and a
  // silent pass writes the value like any other.
  void PlayLoop(float, float to, Pass) override {
    if (setter) setter(Evaluate(Eased(Fraction(to))));
  }
  virtual T Evaluate(float e) const { return LerpExact(start, end, e); }
  float Fraction(float local) const {
    // A zero duration counts as finished, so such a tween jumps to its end value in its first
    // step.
    if (duration <= 0.0f || local >= duration) return 1.0f;
    return local <= 0.0f ? 0.0f : local / duration;
  }

  std::function<T()> getter;
  std::function<void(T)> setter;
  T start{};
  T end{};
};

// Hops along the straight line; each hop is a parabola peaking `height` above it.
class JumpTween : public ValueTween<Vector3> {
 public:
  JumpTween(std::function<Vector3()> get, std::function<void(Vector3)> set, const Vector3& to, float h, int32_t n,
            float seconds)
      : ValueTween(std::move(get), std::move(set), to, seconds), height(h), jumps(n < 1 ? 1 : n) {}

 protected:
  Vector3 Evaluate(float e) const override {
    Vector3 p = LerpExact(start, end, e);
    // At the ends, and where an ease overshoots them, there is no hop: the point stays on the
    // line.
    if (e <= 0.0f || e >= 1.0f) return p;
    const float s = e * static_cast<float>(jumps);
    const float hop = s - std::floor(s);
    // The factor 4 makes the parabola peak at exactly `height`. With 2 jumps and e = 0.25, s is
    // 0.5 and hop 0.5, so 4 * 0.5 * 0.5 = 1, the top of the first hop; at e = 0.5 hop is 0 and the
    // point touches the line.
    p.y += height * 4.0f * hop * (1.0f - hop);
    return p;
  }

 private:
  float height;
  int32_t jumps;
};

// A z angle in degrees, the short way or as given.
class AngleTween : public ValueTween<float> {
 public:
  AngleTween(std::function<float()> get, std::function<void(float)> set, float to, float seconds, bool shortestWay)
      : ValueTween(std::move(get), std::move(set), to, seconds), shortest(shortestWay) {}

 protected:
  void Startup() override {
    ValueTween::Startup();
    // `through` may lie outside one turn so that plain interpolation takes the short way: from 350
    // to 10 the difference is 20, so it runs from 350 to 370.
    through = shortest ? start + Mathf::DeltaAngle(start, end) : end;
  }
  float Evaluate(float e) const override {
    // The last step writes the angle that was asked for, 10 in that example and not 370.
    if (e == 1.0f) return end;
    return LerpExact(start, through, e);
  }

 private:
  bool shortest;
  float through = 0.0f;
};

// Returned when a tween cannot be made, so that chained calls stay harmless.
TweenerPtr MakeDead(const char* why) {
  // The result is a real tween, so callers need no null check, but it is already killed: GoTo and
  // Advance return at once and a sequence refuses it.
  Log::Error("Tween: %s", why);
  auto dead = std::make_shared<ValueTween<float>>(nullptr, nullptr, 0.0f, 0.0f);
  dead->Kill();
  return dead;
}

}  // namespace

// ---- Tweener ----

Tweener::Tweener() = default;
Tweener::~Tweener() = default;

TweenerPtr Tweener::SetEase(Ease value) {
  ease = value;
  // Eased prefers a custom curve, so an old one must go or the named ease would have no effect.
  curve = nullptr;
  return shared_from_this();
}

TweenerPtr Tweener::SetEase(std::function<float(float)> value) {
  curve = std::move(value);
  return shared_from_this();
}

TweenerPtr Tweener::SetDelay(float seconds) {
  delay = seconds > 0.0f ? seconds : 0.0f;
  return shared_from_this();
}

TweenerPtr Tweener::SetLoops(int32_t count, LoopType type) {
  loops = count < 0 ? -1 : (count == 0 ? 1 : count);
  // An endless child would give its sequence an infinite length, so it is cut to one loop here, as
  // AddItem does for a tween made endless beforehand.
  if (loops < 0 && inSequence) {
    Log::Warning("Tween: an endless tween inside a sequence plays once");
    loops = 1;
  }
  loopType = type;
  return shared_from_this();
}

TweenerPtr Tweener::SetIgnoreTimeScale(bool value) {
  ignoreTimeScale = value;
  return shared_from_this();
}

TweenerPtr Tweener::SetTarget(Ref<Object> value) {
  target = value;
  // Remembered apart from the reference, so that a tween that never had a target can be told from
  // one whose target has been destroyed.
  hasTarget = static_cast<bool>(value);
  return shared_from_this();
}

TweenerPtr Tweener::OnUpdate(std::function<void()> fn) {
  onUpdate = std::move(fn);
  return shared_from_this();
}

TweenerPtr Tweener::OnComplete(std::function<void()> fn) {
  onComplete = std::move(fn);
  return shared_from_this();
}

// Includes the delay and all loops: delay 1, duration 2 and 3 loops give 7. An endless tween gives
// -1.
float Tweener::GetFullDuration() const {
  if (duration > 0.0f && loops < 0) return -1.0f;
  return static_cast<float>(Total());
}

float Tweener::Eased(float t) const {
  // Both ends are fixed here, so a custom curve is called only strictly between 0 and 1 and cannot
  // spoil the first or last value. The negated test also sends a NaN to 0.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return curve ? curve(t) : EvaluateEase(ease, t);
}

double Tweener::Total() const {
  // Without a duration there is nothing to repeat, so loops are ignored, even endless ones, and
  // the tween ends right after its delay.
  if (duration <= 0.0f) return delay;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

// Splits a time, counted from the end of the delay, into a loop number and a place in that loop.
// With duration 2 and Yoyo, t = 2.5 is loop 1, 0.5 in; odd loops run backwards, so the local time
// is 1.5.
Tweener::LoopPoint Tweener::At(double t) const {
  LoopPoint p;
  if (duration <= 0.0f) return p;
  double inLoop;
  int64_t loop;
  // The very end belongs to the last loop: with duration 2 and 3 loops, t = 6 must give loop 2 at
  // its end, while the plain division would give a fourth loop at its start.
  if (loops >= 0 && t + kTimeEpsilon >= static_cast<double>(duration) * loops) {
    loop = loops - 1;
    inLoop = duration;
  } else {
    loop = static_cast<int64_t>(std::floor(t / duration));
    inLoop = std::clamp(t - static_cast<double>(loop) * duration, 0.0, static_cast<double>(duration));
  }
  p.loop = loop;
  const bool backwards = loopType == LoopType::Yoyo && (loop % 2) == 1;
  p.local = static_cast<float>(backwards ? duration - inLoop : inLoop);
  return p;
}

float Tweener::LoopStart(int64_t loop) const {
  return (loopType == LoopType::Yoyo && loop % 2 == 1) ? duration : 0.0f;
}

float Tweener::LoopEnd(int64_t loop) const {
  return (loopType == LoopType::Yoyo && loop % 2 == 1) ? 0.0f : duration;
}

// An exception from a user callback is logged and swallowed here, so the tween carries on; one
// from a getter, setter or curve is not caught here and travels on to the caller of GoTo.
void Tweener::RunCallback(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (...) {
    LogCurrentException(what);
  }
}

// Moves to an absolute position, delay included, in either direction. A silent move still writes
// values but runs no callbacks. Setters and callbacks may kill this tween on the way, hence the
// repeated checks of `killed`.
void Tweener::GoTo(double position, bool silent) {
  if (killed) return;
  if (TargetLost()) {
    killed = true;
    return;
  }
  const double total = Total();
  position = std::clamp(position, 0.0, total);
  // Summed frame times can stop just short of the end: 0.9999995 of 1 second counts as 1, so
  // completion does not slip to the next frame.
  if (position + kTimeEpsilon >= total) position = total;
  // Still inside the delay: only the position is noted. Startup waits, so the start value is the
  // one found when the delay ends.
  if (!started && position + kTimeEpsilon < delay) {
    elapsed = position;
    return;
  }
  const bool fresh = !started;
  const double before = fresh ? 0.0 : std::max(0.0, elapsed - delay);
  const double now = std::max(0.0, position - delay);
  // A child that has finished is sent to its end again on each later step of its sequence.
  // Returning here keeps it from writing its end value over what a later child has done to the
  // same property.
  if (!fresh && now == before && elapsed == position) return;
  if (fresh) {
    started = true;
    Startup();
  }
  elapsed = position;
  const LoopPoint a = At(before);
  const LoopPoint b = At(now);
  if (now >= before) {
    const Pass first = silent ? Pass::Silent : (fresh ? Pass::FromStart : Pass::Continue);
    const Pass restart = silent ? Pass::Silent : (loopType == LoopType::Restart ? Pass::FromStart : Pass::Continue);
    if (a.loop == b.loop) {
      PlayLoop(a.local, b.local, first);
    } else {
      PlayLoop(a.local, LoopEnd(a.loop), first);
      // Limits the work of a huge step. Going from loop 0 to loop 1000, `from` is 936: loops 1 to
      // 935 are skipped, 936 to 999 play whole, and loop 1000 plays up to the current time.
      const int64_t from = std::max<int64_t>(a.loop + 1, b.loop - kMaxLoopsPerStep);
      for (int64_t l = from; l < b.loop && !killed; ++l) PlayLoop(LoopStart(l), LoopEnd(l), restart);
      if (!killed) PlayLoop(LoopStart(b.loop), b.local, restart);
    }
  } else if (a.loop == b.loop) {
    PlayLoop(a.local, b.local, silent ? Pass::Silent : Pass::Continue);
  } else {
    // Stepping back over a loop boundary does not replay the loops between; the tween is placed at
    // its new point without the callbacks of sequence items.
    PlayLoop(b.local, b.local, Pass::Silent);
  }
  if (killed) return;
  if (!silent) RunCallback(onUpdate, "OnUpdate");
  const bool atEnd = position >= total;
  // The flag makes OnComplete fire once per arrival at the end. Moving back from the end clears
  // it, so a child in a repeating sequence can complete again in the next loop.
  if (atEnd && !completed) {
    completed = true;
    if (!silent && !killed) RunCallback(onComplete, "OnComplete");
  } else if (!atEnd) {
    completed = false;
  }
}

void Tweener::Advance(double dt) {
  if (killed) return;
  if (TargetLost()) {
    killed = true;
    return;
  }
  GoTo(elapsed + dt, false);
  // Only tweens driven by the system die on completion. Children are moved through GoTo, so they
  // stay usable for the next loop or a backward pass.
  if (completed) killed = true;
}

void Tweener::Kill(bool complete) {
  if (killed) return;
  if (inSequence) {
    Log::Warning("Tween: a tween inside a sequence cannot be killed alone");
    return;
  }
  if (complete && !TargetLost()) {
    // The target's setter or getter may throw; the exception is logged here, so the tween is still
    // marked killed below.
    try {
      if (duration <= 0.0f || loops >= 0) {
        GoTo(Total(), false);
      } else if (!killed) {
        // Endless: finish the loop it is in.
        if (!started) {
          // Not started means the start value was never read, and PlayLoop needs it.
          started = true;
          Startup();
        }
        const LoopPoint p = At(std::max(0.0, elapsed - delay));
        // The end depends on the direction: an endless Yoyo of duration 2 killed at 2.5 is in its
        // backward loop, so it finishes at the start value.
        PlayLoop(p.local, LoopEnd(p.loop), Pass::Continue);
        completed = true;
        if (!killed) RunCallback(onUpdate, "OnUpdate");
        if (!killed) RunCallback(onComplete, "OnComplete");
      }
    } catch (...) {
      LogCurrentException("completion");
    }
  }
  killed = true;
}

// ---- TweenSequence ----

TweenSequence::TweenSequence() { ease = Ease::Linear; }

// The downcast holds because the object is a TweenSequence. Like the other chained calls, it needs
// the object to be owned by a shared pointer.
SequencePtr TweenSequence::Self() { return std::static_pointer_cast<TweenSequence>(shared_from_this()); }

// Decides whether a tween may join, logging the reason if not. The order matters: null is ruled
// out before the later tests look inside the tween.
bool TweenSequence::CanAdd(const TweenerPtr& tween, const char* what) {
  const char* why = nullptr;
  if (started || killed) {
    why = "the sequence is already playing";
  } else if (!tween) {
    why = "the tween is null";
  } else if (tween.get() == this) {
    why = "a sequence cannot hold itself";
  } else if (tween->inSequence) {
    why = "the tween is already in a sequence";
  } else if (tween->started || tween->elapsed > 0.0 || tween->killed) {
    why = "the tween has already played";
  } else {
    // Climbs the chain of enclosing sequences. If A holds B, adding A to B would make a cycle and
    // PlayLoop would recurse without end; A itself is in no sequence, so the test above does not
    // catch it.
    for (TweenerPtr p = parent.lock(); p; p = p->parent.lock()) {
      if (p == tween) why = "a sequence cannot hold the sequence it is in";
    }
  }
  if (why) Log::Error("TweenSequence::%s: %s", what, why);
  return why == nullptr;
}

void TweenSequence::AddItem(Item item) {
  float length = 0.0f;
  if (item.tween) {
    Tweener& t = *item.tween;
    if (t.loops < 0 && t.duration > 0.0f) {
      Log::Warning("TweenSequence: an endless tween inside a sequence plays once");
      t.loops = 1;
    }
    // The tween was registered with the system when it was made; this flag makes the system skip
    // it and drop it from its list, leaving this sequence to drive it.
    t.inSequence = true;
    t.parent = weak_from_this();
    // The length is read once, here. Set the delay and loops of a child before adding it, since
    // later changes do not move the sequence's end.
    length = static_cast<float>(t.Total());
  }
  duration = std::max(duration, item.at + length);
  // Join starts at this time. After appending 2 s and then 1 s, lastStart is 2 and the duration 3;
  // joining 0.5 s starts at 2 and leaves the duration at 3. Callbacks move lastStart too.
  lastStart = item.at;
  // Items stay sorted by start time, and upper_bound puts a new one after those with the same
  // time, so ties play in the order they were added.
  auto pos = std::upper_bound(items.begin(), items.end(), item.at, [](float at, const Item& i) { return at < i.at; });
  items.insert(pos, std::move(item));
}

SequencePtr TweenSequence::Append(TweenerPtr tween) {
  if (CanAdd(tween, "Append")) AddItem({duration, std::move(tween), nullptr});
  return Self();
}

SequencePtr TweenSequence::Join(TweenerPtr tween) {
  if (CanAdd(tween, "Join")) AddItem({lastStart, std::move(tween), nullptr});
  return Self();
}

SequencePtr TweenSequence::Insert(float atSeconds, TweenerPtr tween) {
  if (CanAdd(tween, "Insert")) AddItem({std::max(0.0f, atSeconds), std::move(tween), nullptr});
  return Self();
}

// A pause is just extra duration: after a 1 s tween and a 0.5 s interval, the next Append starts
// at 1.5. lastStart is unchanged, so Join still lines up with the item before the pause.
SequencePtr TweenSequence::AppendInterval(float seconds) {
  if (started || killed) {
    Log::Error("TweenSequence::AppendInterval: the sequence is already playing");
  } else if (seconds > 0.0f) {
    duration += seconds;
  }
  return Self();
}

SequencePtr TweenSequence::AppendCallback(std::function<void()> fn) { return InsertCallback(duration, std::move(fn)); }

SequencePtr TweenSequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (started || killed) {
    Log::Error("TweenSequence::InsertCallback: the sequence is already playing");
  } else if (fn) {
    AddItem({std::max(0.0f, atSeconds), nullptr, std::move(fn)});
  }
  return Self();
}

// This and the setters below repeat those of Tweener only to return a SequencePtr, so that Append
// and its kin can still follow in the chain.
SequencePtr TweenSequence::SetEase(Ease value) {
  Tweener::SetEase(value);
  return Self();
}
SequencePtr TweenSequence::SetDelay(float seconds) {
  Tweener::SetDelay(seconds);
  return Self();
}
SequencePtr TweenSequence::SetLoops(int32_t count, LoopType type) {
  Tweener::SetLoops(count, type);
  return Self();
}
SequencePtr TweenSequence::SetIgnoreTimeScale(bool value) {
  Tweener::SetIgnoreTimeScale(value);
  return Self();
}
SequencePtr TweenSequence::SetTarget(Ref<Object> value) {
  Tweener::SetTarget(value);
  return Self();
}
SequencePtr TweenSequence::OnUpdate(std::function<void()> fn) {
  Tweener::OnUpdate(std::move(fn));
  return Self();
}
SequencePtr TweenSequence::OnComplete(std::function<void()> fn) {
  Tweener::OnComplete(std::move(fn));
  return Self();
}

// Eases the sequence's clock as a whole. With duration 4 and an ease giving 0.25 at half time, t =
// 2 maps to 1. Clamping keeps an overshooting ease from pushing the children's clock outside the
// sequence.
float TweenSequence::MapTime(float t) const {
  if (duration <= 0.0f || (!curve && ease == Ease::Linear)) return t;
  return duration * Mathf::Clamp01(Eased(t / duration));
}

// Plays one stretch of a single loop. Silent places the children without callbacks, FromStart
// first rewinds them and includes items at the starting time, and Continue carries on from a
// moment already played.
void TweenSequence::PlayLoop(float from, float to, Pass pass) {
  const float a = MapTime(from);
  const float b = MapTime(to);
  // Puts a played child back before its start, so that it starts afresh next time.
  auto reset = [](Tweener& t) {
    if (!t.started) return;
    // Rewinds while the recorded start value is still there; the flags are cleared afterwards, so
    // the next play calls Startup again.
    t.GoTo(0.0, true);
    t.started = false;
    t.completed = false;
    t.elapsed = 0.0;
  };

  if (pass == Pass::Silent) {
    // Undone last to first. If one child moved a value from 0 to 5 and the next from 5 to 9, the
    // second writes 5 and then the first writes 0; in the other order the value would be left at
    // 5.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (it->tween && it->at >= b) reset(*it->tween);
    }
    for (Item& item : items) {
      if (item.tween && item.at < b) item.tween->GoTo(b - item.at, true);
    }
    return;
  }

  if (pass == Pass::FromStart) {
    // Restarting a loop: every child goes back to where it stands at `a`.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!it->tween || !it->tween->started) continue;
      if (it->at >= a) {
        reset(*it->tween);
      } else {
        it->tween->GoTo(a - it->at, true);
      }
    }
  }

  // The direction is judged on the eased times, so an ease that swings back plays the children
  // backwards even while the sequence moves forward.
  if (b >= a) {
    // A step leaves out its starting time, which the previous step covered: a callback at 0.5
    // fires in the step 0 to 0.5 and not again in 0.5 to 1. The first step has none before it, so
    // it must include callbacks at 0.
    const bool inclusive = pass == Pass::FromStart;
    // A callback may kill the sequence, which stops the items after it. It cannot change the list,
    // because adding is refused once the sequence has started.
    for (size_t i = 0; i < items.size() && !killed; ++i) {
      Item& item = items[i];
      if (item.callback) {
        if ((inclusive ? item.at >= a : item.at > a) && item.at <= b) RunCallback(item.callback, "callback");
      } else if (item.tween && item.at <= b) {
        item.tween->GoTo(b - item.at, false);
      }
    }
  } else {
    for (size_t i = items.size(); i-- > 0 && !killed;) {
      Item& item = items[i];
      if (item.callback) {
        // Backwards, the starting time is again the one left out. When a Yoyo turns at the end, a
        // callback placed there has just fired in the forward loop and is not repeated.
        if (item.at >= b && item.at < a) RunCallback(item.callback, "callback");
      } else if (item.tween && item.tween->started) {
        // Clamped to 0, so a child passed on the way back is put at its start. Children that never
        // started have nothing to undo.
        item.tween->GoTo(std::max(0.0f, b - item.at), false);
      }
    }
  }
}

// ---- Tween ----

void Tween::Register(const TweenerPtr& tween) {
  Engine* engine = Engine::TryGet();
  if (!engine) {
    Log::Error("Tween: no engine is running");
    tween->killed = true;
    return;
  }
  // A tween made during a frame waits for the next one, so its first step does not use time that
  // passed before it existed. The -1 matches no frame number, so a tween made between frames
  // starts in the coming frame.
  tween->madeInFrame = engine->IsInFrame() ? Time::GetFrameCount() : -1;
  engine->GetSystem<TweenSystem>().playing.push_back(tween);
}

namespace {

template <class T>
TweenerPtr MakeValue(Ref<Object> target, std::function<T()> getter, std::function<void(T)> setter, const T& to,
                     float duration) {
  if (!getter || !setter) return MakeDead("To needs a getter and a setter");
  if (target) {
    // The target is checked before every step too; this keeps the closures harmless.
    getter = [target, g = std::move(getter)] { return target ? g() : T{}; };
    setter = [target, s = std::move(setter)](T v) {
      if (target) s(v);
    };
  }
  auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to, duration);
  if (target) t->SetTarget(target);
  return t;
}

}  // namespace

// Defines both To overloads for one value type. A tween that comes back dead is returned to the
// caller but not registered.
#define SP_TWEEN_TO(T, ParamT)                                                                                    \
  TweenerPtr Tween::To(std::function<T()> getter, std::function<void(T)> setter, ParamT to, float duration) {  \
    TweenerPtr t = MakeValue<T>(nullptr, std::move(getter), std::move(setter), to, duration);                 \
    if (t->IsActive()) Register(t);                                                                           \
    return t;                                                                                                 \
  }                                                                                                           \
  TweenerPtr Tween::To(Ref<Object> target, std::function<T()> getter, std::function<void(T)> setter, ParamT to, \
                       float duration) {                                                                      \
    if (!target) return MakeDead("the target of To is null or destroyed");                                     \
    TweenerPtr t = MakeValue<T>(target, std::move(getter), std::move(setter), to, duration);                  \
    if (t->IsActive()) Register(t);                                                                           \
    return t;                                                                                                 \
  }

SP_TWEEN_TO(float, float)
SP_TWEEN_TO(Vector2, const Vector2&)
SP_TWEEN_TO(Vector3, const Vector3&)
SP_TWEEN_TO(Color, const Color&)

#undef SP_TWEEN_TO

namespace {

// Builds the tween without registering it; the public functions do that. The closures hold a Ref
// and use it unchecked, because MakeValue wraps them in a check of the target.
TweenerPtr Position(Node* node, const Vector3& to, float duration, bool world, const char* what) {
  if (!node) return MakeDead(what);
  Ref<Node> n(node);
  std::function<Vector3()> get = [n, world] { return world ? n->GetPosition() : n->GetLocalPosition(); };
  std::function<void(Vector3)> set = [n, world](Vector3 v) {
    if (world) {
      n->SetPosition(v);
    } else {
      n->SetLocalPosition(v);
    }
  };
  return MakeValue<Vector3>(n, std::move(get), std::move(set), to, duration);
}

TweenerPtr JumpTo(Node* node, const Vector3& to, float height, int32_t jumps, float duration, bool world,
                  const char* what) {
  if (!node) return MakeDead(what);
  Ref<Node> n(node);
  // JumpTween is built directly, without MakeValue, so these closures must check the node
  // themselves.
  std::function<Vector3()> get = [n, world] { return n ? (world ? n->GetPosition() : n->GetLocalPosition()) : Vector3{}; };
  std::function<void(Vector3)> set = [n, world](Vector3 v) {
    if (!n) return;
    if (world) {
      n->SetPosition(v);
    } else {
      n->SetLocalPosition(v);
    }
  };
  auto t = std::make_shared<JumpTween>(std::move(get), std::move(set), to, height, jumps, duration);
  t->SetTarget(n);
  return t;
}

TweenerPtr RotateTo(Node* node, float toZ, float duration, bool shortest, bool world, const char* what) {
  if (!node) return MakeDead(what);
  Ref<Node> n(node);
  std::function<float()> get = [n, world] {
    if (!n) return 0.0f;
    return world ? n->GetEulerAngles().z : n->GetLocalEulerAngles().z;
  };
  std::function<void(float)> set = [n, world](float z) {
    if (!n) return;
    // The angles are read afresh at each step and only z is replaced, so changes made to x and y
    // meanwhile are kept.
    Vector3 e = world ? n->GetEulerAngles() : n->GetLocalEulerAngles();
    e.z = z;
    if (world) {
      n->SetEulerAngles(e);
    } else {
      n->SetLocalEulerAngles(e);
    }
  };
  auto t = std::make_shared<AngleTween>(std::move(get), std::move(set), toZ, duration, shortest);
  t->SetTarget(n);
  return t;
}

}  // namespace

TweenerPtr Tween::Move(Node* node, const Vector3& to, float duration) {
  TweenerPtr t = Position(node, to, duration, true, "Move of a null node");
  if (t->IsActive()) Register(t);
  return t;
}

TweenerPtr Tween::MoveLocal(Node* node, const Vector3& to, float duration) {
  TweenerPtr t = Position(node, to, duration, false, "MoveLocal of a null node");
  if (t->IsActive()) Register(t);
  return t;
}

TweenerPtr Tween::Jump(Node* node, const Vector3& to, float height, int32_t jumps, float duration) {
  TweenerPtr t = JumpTo(node, to, height, jumps, duration, true, "Jump of a null node");
  if (t->IsActive()) Register(t);
  return t;
}

TweenerPtr Tween::JumpLocal(Node* node, const Vector3& to, float height, int32_t jumps, float duration) {
  TweenerPtr t = JumpTo(node, to, height, jumps, duration, false, "JumpLocal of a null node");
  if (t->IsActive()) Register(t);
  return t;
}

TweenerPtr Tween::Scale(Node* node, const Vector3& to, float duration) {
  if (!node) return MakeDead("Scale of a null node");
  Ref<Node> n(node);
  TweenerPtr t = MakeValue<Vector3>(
      n, [n] { return n->GetLocalScale(); }, [n](Vector3 v) { n->SetLocalScale(v); }, to, duration);
  if (t->IsActive()) Register(t);
  return t;
}

TweenerPtr Tween::Scale(Node* node, float to, float duration) { return Scale(node, Vector3(to, to, to), duration); }

TweenerPtr Tween::Rotate(Node* node, float toZ, float duration, bool shortest) {
  TweenerPtr t = RotateTo(node, toZ, duration, shortest, true, "Rotate of a null node");
  if (t->IsActive()) Register(t);
  return t;
}

TweenerPtr Tween::RotateLocal(Node* node, float toZ, float duration, bool shortest) {
  TweenerPtr t = RotateTo(node, toZ, duration, shortest, false, "RotateLocal of a null node");
  if (t->IsActive()) Register(t);
  return t;
}

// Writes all four channels, alpha included, so a Fade running on the same renderer competes with
// it for the alpha.
TweenerPtr Tween::ToColor(SpriteRenderer* renderer, const Color& to, float duration) {
  if (!renderer) return MakeDead("ToColor of a null sprite renderer");
  Ref<SpriteRenderer> r(renderer);
  TweenerPtr t = MakeValue<Color>(
      r, [r] { return r->GetColor(); }, [r](Color c) { r->SetColor(c); }, to, duration);
  if (t->IsActive()) Register(t);
  return t;
}

TweenerPtr Tween::Fade(SpriteRenderer* renderer, float toAlpha, float duration) {
  if (!renderer) return MakeDead("Fade of a null sprite renderer");
  Ref<SpriteRenderer> r(renderer);
  TweenerPtr t = MakeValue<float>(
      r, [r] { return r->GetColor().a; }, [r](float a) { r->SetAlpha(a); }, toAlpha, duration);
  if (t->IsActive()) Register(t);
  return t;
}

// Registered while still empty. Fill it before its first step: an empty sequence without a delay
// is complete in that step, and adding is refused from then on.
SequencePtr Tween::NewSequence() {
  auto s = std::make_shared<TweenSequence>();
  Register(s);
  return s;
}

int32_t Tween::Kill(Object* target, bool complete) {
  Engine* engine = Engine::TryGet();
  if (!engine || !target) return 0;
  TweenSystem* system = engine->FindSystem<TweenSystem>();
  if (!system) return 0;
  // Collected first, because completing a tween runs callbacks that may make new tweens, and
  // growing `playing` would break the loop over it. Children of sequences are passed over, since
  // they cannot be killed alone.
  std::vector<TweenerPtr> doomed;
  for (const TweenerPtr& t : system->playing) {
    if (!t->killed && !t->inSequence && t->hasTarget && t->target.Get() == target) doomed.push_back(t);
  }
  for (const TweenerPtr& t : doomed) t->Kill(complete);
  return static_cast<int32_t>(doomed.size());
}

bool Tween::IsTweening(Object* target) {
  Engine* engine = Engine::TryGet();
  if (!engine || !target) return false;
  TweenSystem* system = engine->FindSystem<TweenSystem>();
  if (!system) return false;
  // Killed tweens stay in the list until the system's next step, so they are filtered out here.
  // Paused and delayed ones count as tweening.
  for (const TweenerPtr& t : system->playing) {
    if (!t->killed && !t->inSequence && t->hasTarget && t->target.Get() == target) return true;
  }
  return false;
}

int32_t Tween::CountPlaying() {
  Engine* engine = Engine::TryGet();
  if (!engine) return 0;
  TweenSystem* system = engine->FindSystem<TweenSystem>();
  if (!system) return 0;
  int32_t count = 0;
  for (const TweenerPtr& t : system->playing) {
    if (!t->killed && !t->inSequence) ++count;
  }
  return count;
}

// ---- TweenSystem ----

TweenSystem::~TweenSystem() = default;

void TweenSystem::OnAfterUpdate() {
  const int32_t frame = Time::GetFrameCount();
  const double scaled = Time::GetDeltaTime();
  const double real = Time::GetUnscaledDeltaTime();
  // Tweens made by callbacks below start next frame.
  const size_t count = playing.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy of the pointer, and a loop by index: a callback may add tweens and make the vector
    // move its storage while this one is still running.
    TweenerPtr t = playing[i];
    if (t->killed || t->inSequence || t->paused || t->madeInFrame == frame) continue;
    try {
      t->Advance(t->ignoreTimeScale ? real : scaled);
    } catch (...) {
      LogCurrentException("step");
      // A tween whose getter, setter or curve throws is stopped, so that it does not fail again
      // each frame; the others still get their step.
      t->killed = true;
    }
  }
  // Removed only after the loop, so the indices stay valid. A child dropped here lives on through
  // the pointer in its sequence's item.
  playing.erase(std::remove_if(playing.begin(), playing.end(),
                               [](const TweenerPtr& t) { return t->killed || t->inSequence; }),
                playing.end());
}

}  // namespace engine
