#pragma once
// Steps a sprite through the frames of an AtlasData at a fixed interval, forwards or
// backwards, once or in a loop: doors, lamps, machine lights, slot reels, screens.
// FrameAnimation drives the SpriteRenderer of its node; UIFrameAnimation (its twin) the UI
// image of its node. Both take their picture component and the last frame index when they
// are created, so frames added to the list later are never reached.
//
// Each frame while playing, `timer` gathers the frame time; once it reaches `interval` it
// is reset (the overshoot is dropped, so at most one frame advances per rendered frame) and
// the frame moves one step. A one-shot run stops on the last frame (forwards) or the first
// (backwards); a looping run wraps around until Stop.
//
// A list without frames cannot be played or jumped: those calls are refused with a log
// line, as is showing a frame outside the list.
#include <cstdint>
#include <memory>
#include <string>

#include "core/AtlasData.h"
#include "engine/Component.h"
#include "core/Trace.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"

namespace core {

namespace detail {

// The stepping shared by FrameAnimation and UIFrameAnimation. `Self` is the component,
// `Target` the component on its node that shows the picture (anything with SetSprite).
template <class Self, class Target>
class FrameStepper {
 public:
  // curFrame = 0, playing forwards; the first step, one interval later, shows frame 1.
  void Play(bool loop) {
    if (!CanPlay("Play")) return;
    curFrame = 0;
    timer = 0.0f;
    isLoop = loop;
    isReversed = false;
    isPlaying = true;
  }
  // Playing backwards from the current frame; isLoop unchanged.
  void PlayReversed() {
    if (!CanPlay("PlayReversed")) return;
    isReversed = true;
    isPlaying = true;
  }
  // The current frame stays shown.
  void Stop() { isPlaying = false; }
  // Playing again in the current direction from the current frame.
  void Continue() {
    if (!CanPlay("Continue")) return;
    isPlaying = true;
  }
  // Shows frame `val` clamped to the list at once; the playing state is kept.
  void JumpToFrame(int32_t val) {
    if (!CanPlay("JumpToFrame")) return;
    curFrame = engine::Mathf::Clamp(val, 0, maxFrame);
    UpdateFrame();
  }
  void GotoFirstFrame() {
    if (!CanPlay("GotoFirstFrame")) return;
    curFrame = 0;
    UpdateFrame();
  }
  void GotoLastFrame() {
    if (!CanPlay("GotoLastFrame")) return;
    curFrame = maxFrame;
    UpdateFrame();
  }
  void IsLoop(bool val) { isLoop = val; }

  // Shows the sprite at index curFrame of the list.
  void UpdateFrame() {
    TakeCreationState();
    if (!assets || curFrame < 0 || static_cast<size_t>(curFrame) >= assets->sprites.size()) {
      Report("frame " + std::to_string(curFrame) + " is not in its list of " +
             std::to_string(assets ? assets->GetCount() : 0) + "; not shown");
      return;
    }
    if (!sprite) sprite = Owner().GetNode()->template GetComponent<Target>();
    Target* target = sprite.Get();
    if (!target) {
      if (!reportedNoTarget) {
        reportedNoTarget = true;
        Report("no picture component to show frames on");
      }
      return;
    }
    target->SetSprite(assets->sprites[static_cast<size_t>(curFrame)]);
  }

  // ---- fields, in the order of the art ----
  engine::Ref<Target> sprite;  // taken at creation
  int32_t curFrame = 0;
  int32_t maxFrame = -1;  // list size - 1, taken at creation
  bool isReversed = false;
  float timer = 0.0f;
  std::shared_ptr<AtlasData> assets;
  float interval = 0.2f;
  bool isLoop = false;
  bool isPlaying = false;

 protected:
  // Takes the picture component and the last frame index, once (at Awake, or at the first
  // call when something drives the animation before its node was ever active).
  void TakeCreationState() {
    if (created) return;
    created = true;
    sprite = Owner().GetNode()->template GetComponent<Target>();
    maxFrame = assets ? assets->GetCount() - 1 : -1;
  }

  // One frame of playing.
  void Step(float deltaTime) {
    if (!isPlaying) return;
    TakeCreationState();
    if (maxFrame < 0) {
      isPlaying = false;
      Report("no frames to play; stopped");
      return;
    }
    timer += deltaTime;
    if (timer < interval) return;
    timer = 0.0f;
    // The art may leave curFrame outside the list.
    curFrame = engine::Mathf::Clamp(curFrame, 0, maxFrame);
    if (!isReversed) {
      ++curFrame;
      if (isLoop) {
        if (curFrame > maxFrame) curFrame = 0;
      } else if (curFrame >= maxFrame) {
        curFrame = maxFrame;
        isPlaying = false;
      }
    } else {
      --curFrame;
      if (isLoop) {
        if (curFrame < 0) curFrame = maxFrame;
      } else if (curFrame <= 0) {
        curFrame = 0;
        isPlaying = false;
      }
    }
    UpdateFrame();
  }

 private:
  Self& Owner() { return static_cast<Self&>(*this); }
  // Through the game's switchable log: a fault of the art.
  void Report(const std::string& what) {
    engine::Node* node = Owner().GetNode();
    Trace::LogWarning(Self::StaticType().name + " on '" + (node ? node->GetName() : std::string("?")) + "': " + what);
  }

  bool CanPlay(const char* operation) {
    TakeCreationState();
    if (maxFrame >= 0) {
      curFrame = engine::Mathf::Clamp(curFrame, 0, maxFrame);
      return true;
    }
    Report(std::string(operation) + " refused, the list has no frames");
    return false;
  }

  bool created = false;
  bool reportedNoTarget = false;
};

}  // namespace detail

class FrameAnimation : public engine::Behaviour,
                       public detail::FrameStepper<FrameAnimation, engine::SpriteRenderer> {
  ENGINE_COMPONENT(FrameAnimation, engine::Behaviour)

 public:
  FrameAnimation() = default;

  void Awake() override { TakeCreationState(); }
  void Update() override { Step(engine::Time::GetDeltaTime()); }
};

}  // namespace core
