#pragma once
// Tweens: values animated over time, in a fluent style.
//
//   engine::Tween::MoveLocal(node, {1, 2, 0}, 0.3f)
//       ->SetEase(engine::Ease::OutQuad)->SetDelay(0.1f)->OnComplete([] { ... });
//
// A tween plays as soon as it is made; the TweenSystem advances it once a frame after Update
// (after routines and scheduled calls), from the frame after the one it was made in. The
// start value is read when the tween starts, after its delay. The end value is set exactly
// when the tween ends; then OnComplete runs and the tween is done. The default ease is
// OutQuad (Linear for sequences).
//
// A tween made with a target (every node and sprite shortcut has one) is killed when the
// target is destroyed: no callback runs after that. Other shortcuts (UI images, canvas
// groups) build on To() with a target.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/System.h"

namespace engine {

class Node;
class SpriteRenderer;
class Tweener;
class TweenSequence;

using TweenerPtr = std::shared_ptr<Tweener>;
using SequencePtr = std::shared_ptr<TweenSequence>;

enum class LoopType : int32_t {
  Restart = 0,  // each loop starts again from the start value
  Yoyo = 1,     // every second loop plays backwards
};

class Tweener : public std::enable_shared_from_this<Tweener> {
 public:
  virtual ~Tweener();
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  TweenerPtr SetEase(Ease value);
  // A custom curve from [0, 1] progress to eased progress; it should map 1 to 1.
  TweenerPtr SetEase(std::function<float(float)> curve);
  // Seconds before the tween starts (before the first loop only).
  TweenerPtr SetDelay(float seconds);
  // Number of loops, -1 for endless; 0 counts as 1.
  TweenerPtr SetLoops(int32_t count, LoopType type = LoopType::Restart);
  // Advance by real time, so the tween runs while the time scale is 0.
  TweenerPtr SetIgnoreTimeScale(bool value = true);
  // Killed when the target is destroyed; Tween::Kill(target) finds it.
  TweenerPtr SetTarget(Ref<Object> target);
  // After every step that changed the values.
  TweenerPtr OnUpdate(std::function<void()> fn);
  TweenerPtr OnComplete(std::function<void()> fn);

  // Stops the tween for good. With complete, the end values are set first and OnComplete
  // runs (for an endless tween: the end of its current loop). A tween inside a sequence is
  // controlled by the sequence and cannot be killed alone.
  void Kill(bool complete = false);
  void Pause() { paused = true; }
  void Play() { paused = false; }

  // Not yet done: neither completed nor killed.
  bool IsActive() const { return !killed; }
  bool IsPlaying() const { return !killed && !paused; }
  // Reached its end (by playing or by Kill(true)).
  bool IsComplete() const { return completed; }
  // Seconds of one loop.
  float GetDuration() const { return duration; }
  // Delay plus all loops; -1 when endless.
  float GetFullDuration() const;
  // Seconds played, delay included.
  float GetElapsed() const { return static_cast<float>(elapsed); }
  Object* GetTarget() const { return target.Get(); }
  bool IsInSequence() const { return inSequence; }

 protected:
  Tweener();

  // Reads the start values; called once, when the tween starts.
  virtual void Startup() {}
  enum class Pass : int32_t { Continue = 0, FromStart, Silent };
  // Plays one loop from `from` to `to` (seconds into the loop, already turned for yoyo).
  // FromStart: the loop restarted (callbacks at `from` count); Silent: set the state, no
  // callbacks.
  virtual void PlayLoop(float from, float to, Pass pass) = 0;
  // Eased progress for linear progress t in [0, 1].
  float Eased(float t) const;

  Ease ease = Ease::OutQuad;
  float duration = 0.0f;

 private:
  friend class TweenSequence;
  friend class TweenSystem;
  friend class Tween;

  struct LoopPoint {
    int64_t loop = 0;
    float local = 0.0f;  // seconds into the loop, turned for yoyo
  };
  double Total() const;
  LoopPoint At(double t) const;
  float LoopStart(int64_t loop) const;
  float LoopEnd(int64_t loop) const;
  bool TargetLost() const { return hasTarget && !target; }
  // Moves to `position` seconds (delay included); silent: no callbacks.
  void GoTo(double position, bool silent);
  void Advance(double dt);
  void RunCallback(const std::function<void()>& fn, const char* what);

  std::function<float(float)> curve;
  float delay = 0.0f;
  int32_t loops = 1;
  LoopType loopType = LoopType::Restart;
  bool ignoreTimeScale = false;
  Ref<Object> target;
  bool hasTarget = false;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  double elapsed = 0.0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool paused = false;
  bool inSequence = false;
  std::weak_ptr<Tweener> parent;
  // The frame it was made in; it first advances in the next one.
  int32_t madeInFrame = -1;
};

// Tweens and callbacks placed on one timeline. Add everything before the sequence starts
// playing (that is, in the frame it is made in), and set each tween's options before adding
// it: the timeline is laid out as items are added.
class TweenSequence : public Tweener {
 public:
  // At the end of the timeline.
  SequencePtr Append(TweenerPtr tween);
  // At the start of the item added last (0 when empty), to play along with it.
  SequencePtr Join(TweenerPtr tween);
  SequencePtr Insert(float atSeconds, TweenerPtr tween);
  SequencePtr AppendInterval(float seconds);
  SequencePtr AppendCallback(std::function<void()> fn);
  SequencePtr InsertCallback(float atSeconds, std::function<void()> fn);

  // The setters again, returning the sequence.
  SequencePtr SetEase(Ease value);
  SequencePtr SetDelay(float seconds);
  SequencePtr SetLoops(int32_t count, LoopType type = LoopType::Restart);
  SequencePtr SetIgnoreTimeScale(bool value = true);
  SequencePtr SetTarget(Ref<Object> target);
  SequencePtr OnUpdate(std::function<void()> fn);
  SequencePtr OnComplete(std::function<void()> fn);

  TweenSequence();

 protected:
  void PlayLoop(float from, float to, Pass pass) override;

 private:
  struct Item {
    float at = 0.0f;
    TweenerPtr tween;
    std::function<void()> callback;
  };
  SequencePtr Self();
  bool CanAdd(const TweenerPtr& tween, const char* what);
  void AddItem(Item item);
  float MapTime(float t) const;

  std::vector<Item> items;  // ordered by start time, then by adding order
  float lastStart = 0.0f;
};

class Tween {
 public:
  // ---- nodes ----
  static TweenerPtr Move(Node* node, const Vector3& to, float duration);
  static TweenerPtr MoveLocal(Node* node, const Vector3& to, float duration);
  // Moves along `jumps` hops of the given height (world units above the straight line).
  static TweenerPtr Jump(Node* node, const Vector3& to, float height, int32_t jumps, float duration);
  static TweenerPtr JumpLocal(Node* node, const Vector3& to, float height, int32_t jumps, float duration);
  // Local scale.
  static TweenerPtr Scale(Node* node, const Vector3& to, float duration);
  static TweenerPtr Scale(Node* node, float to, float duration);
  // The z angle in degrees, world or local. With shortest the turn takes the short way
  // (350 to 10 turns by +20); otherwise it goes from the current angle, read in [0, 360),
  // to `toZ` as given (0 to 720 turns twice).
  static TweenerPtr Rotate(Node* node, float toZ, float duration, bool shortest = true);
  static TweenerPtr RotateLocal(Node* node, float toZ, float duration, bool shortest = true);

  // ---- sprite renderers ----
  static TweenerPtr ToColor(SpriteRenderer* renderer, const Color& to, float duration);
  // The alpha alone; the colour may change meanwhile.
  static TweenerPtr Fade(SpriteRenderer* renderer, float toAlpha, float duration);

  // ---- any value ----
  static TweenerPtr To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  static TweenerPtr To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& to,
                       float duration);
  static TweenerPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& to,
                       float duration);
  static TweenerPtr To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
                       float duration);
  // The same with a target: killed when it is destroyed, and the getter and setter are not
  // called once it is gone.
  static TweenerPtr To(Ref<Object> target, std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration);
  static TweenerPtr To(Ref<Object> target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       const Vector2& to, float duration);
  static TweenerPtr To(Ref<Object> target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const Vector3& to, float duration);
  static TweenerPtr To(Ref<Object> target, std::function<Color()> getter, std::function<void(Color)> setter,
                       const Color& to, float duration);

  static SequencePtr NewSequence();

  // Kills every playing tween whose target is `target` (tweens inside sequences are left to
  // their sequence). Returns how many.
  static int32_t Kill(Object* target, bool complete = false);
  static bool IsTweening(Object* target);
  // Playing tweens, sequences counted once.
  static int32_t CountPlaying();

 private:
  static void Register(const TweenerPtr& tween);
};

// Advances the playing tweens; created on first use.
class TweenSystem : public EngineSystem {
 public:
  ~TweenSystem() override;
  int32_t Order() const override { return 20; }
  void OnAfterUpdate() override;

 private:
  friend class Tween;
  std::vector<TweenerPtr> playing;
};

}  // namespace engine
