// Frame stepping of FrameAnimation (world sprites) and UIFrameAnimation (UI images), read
// back as the sprite the player sees on the renderer after each frame.
#include "core/FrameAnimation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ClientConfig.h"
#include "core/CoreTypes.h"
#include "core/UIFrameAnimation.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "engine/UIImage.h"
#include "tests/core/CoreTest.h"

namespace {

using core::AtlasData;
using core::FrameAnimation;
using engine::Node;
using engine::Sprite;
using engine::SpriteRenderer;

std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
  auto texture = engine::Texture::Create(1, 1);
  return Sprite::Create(texture, engine::Rect(0, 0, 1, 1), {0.5f, 0.5f}, 100.0f, name);
}

std::shared_ptr<AtlasData> MakeFrames(int32_t count) {
  auto atlas = std::make_shared<AtlasData>();
  for (int32_t i = 0; i < count; ++i) atlas->sprites.push_back(MakeSprite("f" + std::to_string(i)));
  return atlas;
}

// Log lines written while it lives, with the game's log switched on.
class LogLines : public coretest::LogCapture {
 public:
  LogLines() { core::ClientConfig::SetShowLog(true); }
  ~LogLines() { core::ClientConfig::ResetDefaults(); }
  bool Has(const std::string& part) const { return Contains(part); }
};

// Two frames of 0.1 s make one interval of 0.2 s exactly (0.1f + 0.1f == 0.2f).
class FrameAnimationTest : public coretest::CoreEngineTest {
 protected:
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = 0.1f; }

  // A sprite renderer showing the art's own sprite, and a FrameAnimation made with `frames`
  // before its node first becomes active (as a prefab makes it).
  FrameAnimation* Make(std::shared_ptr<AtlasData> frames, float interval = 0.2f) {
    node = Node::Create("Door");
    node->SetActive(false);
    renderer = node->AddComponent<SpriteRenderer>();
    renderer->SetSprite(art);
    auto* anim = node->AddComponent<FrameAnimation>();
    anim->assets = std::move(frames);
    anim->interval = interval;
    node->SetActive(true);
    return anim;
  }

  // The frame index shown, -1 for the art's own sprite, -2 for anything else.
  int Shown() const {
    const std::shared_ptr<Sprite>& s = renderer->GetSprite();
    if (s == art) return -1;
    for (const auto& anim : node->GetComponents<FrameAnimation>()) {
      if (!anim->assets) continue;
      for (size_t i = 0; i < anim->assets->sprites.size(); ++i) {
        if (anim->assets->sprites[i] == s) return static_cast<int>(i);
      }
    }
    return -2;
  }

  std::shared_ptr<Sprite> art = MakeSprite("art");
  Node* node = nullptr;
  SpriteRenderer* renderer = nullptr;
};

TEST_F(FrameAnimationTest, StepsForwardsAndBackwardsOnceAndLooping) {
  using Op = std::function<void(FrameAnimation&)>;
  struct Case {
    const char* name;
    int32_t frameCount;
    Op before;                  // before the first frame
    std::vector<int> shown;     // after each frame of 0.1 s
    bool playingAtEnd;
    int32_t curFrameAtEnd;
  };
  const Case cases[] = {
      // Frames 1..4 at 0.2, 0.4, 0.6, 0.8 s; the start is not shown at once.
      {"one-shot forwards stops on the last frame", 5, [](FrameAnimation& a) { a.Play(false); },
       {-1, 1, 1, 2, 2, 3, 3, 4, 4, 4}, false, 4},
      {"one-shot backwards from the last frame stops on 0", 5,
       [](FrameAnimation& a) {
         a.GotoLastFrame();
         a.PlayReversed();
       },
       {4, 3, 3, 2, 2, 1, 1, 0, 0, 0}, false, 0},
      {"looping forwards wraps to 0", 3, [](FrameAnimation& a) { a.Play(true); },
       {-1, 1, 1, 2, 2, 0, 0, 1, 1, 2}, true, 2},
      {"looping backwards wraps to the last frame", 3,
       [](FrameAnimation& a) {
         a.IsLoop(true);
         a.GotoFirstFrame();
         a.PlayReversed();
       },
       {0, 2, 2, 1, 1, 0, 0, 2, 2, 1}, true, 1},
      {"a single frame ends at once", 1, [](FrameAnimation& a) { a.Play(false); },
       {-1, 0, 0, 0}, false, 0},
      {"not playing shows nothing new", 5, [](FrameAnimation&) {}, {-1, -1, -1, -1}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameAnimation* anim = Make(MakeFrames(c.frameCount));
    c.before(*anim);
    std::vector<int> shown;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      eng->RunFrame();
      shown.push_back(Shown());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(anim->isPlaying, c.playingAtEnd);
    EXPECT_EQ(anim->curFrame, c.curFrameAtEnd);
    engine::Object::Destroy(node);
    eng->RunFrame();
  }
}

TEST_F(FrameAnimationTest, OpenThenCloseLikeADoor) {
  FrameAnimation* anim = Make(MakeFrames(5));
  anim->Play(false);
  Frames(8);
  EXPECT_EQ(Shown(), 4);
  EXPECT_FALSE(anim->isPlaying);

  anim->PlayReversed();
  std::vector<int> shown;
  for (int i = 0; i < 8; ++i) {
    eng->RunFrame();
    shown.push_back(Shown());
  }
  EXPECT_EQ(shown, (std::vector<int>{4, 3, 3, 2, 2, 1, 1, 0}));
  EXPECT_FALSE(anim->isPlaying);
}

TEST_F(FrameAnimationTest, StopKeepsTheFrameAndContinueGoesOnInTheSameDirection) {
  FrameAnimation* anim = Make(MakeFrames(5));
  anim->GotoLastFrame();
  anim->PlayReversed();
  Frames(2);
  EXPECT_EQ(Shown(), 3);
  anim->Stop();
  Frames(6);
  EXPECT_EQ(Shown(), 3);
  anim->Continue();
  Frames(2);
  EXPECT_EQ(Shown(), 2);
  EXPECT_TRUE(anim->isReversed);
  EXPECT_TRUE(anim->isPlaying);
}

TEST_F(FrameAnimationTest, PlayRestartsFromTheFirstFrameAfterAFullInterval) {
  FrameAnimation* anim = Make(MakeFrames(5));
  anim->Play(true);
  Frames(5);  // frame 2 shown, half an interval gathered
  EXPECT_EQ(Shown(), 2);
  anim->Play(false);
  eng->RunFrame();
  EXPECT_EQ(Shown(), 2);  // a full interval must pass again
  eng->RunFrame();
  EXPECT_EQ(Shown(), 1);
  EXPECT_FALSE(anim->isLoop);
}

TEST_F(FrameAnimationTest, JumpsAreClampedToTheListAndKeepThePlayingState) {
  struct Case {
    int32_t target;
    int shown;
  };
  const Case cases[] = {{-3, 0}, {99, 4}, {2, 2}, {0, 0}, {4, 4}};
  FrameAnimation* anim = Make(MakeFrames(5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    anim->JumpToFrame(c.target);
    EXPECT_EQ(Shown(), c.shown);  // at once, before any frame
    EXPECT_EQ(anim->curFrame, c.shown);
    EXPECT_FALSE(anim->isPlaying);
  }
  anim->Play(true);
  anim->JumpToFrame(3);
  EXPECT_TRUE(anim->isPlaying);
  Frames(2);
  EXPECT_EQ(Shown(), 4);
}

// Half a second a frame against an interval of 0.2 s: still one step per frame.
class SlowFrameAnimationTest : public FrameAnimationTest {
 protected:
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = 0.5f; }
};

TEST_F(SlowFrameAnimationTest, ALongFrameAdvancesOnlyOneStep) {
  FrameAnimation* anim = Make(MakeFrames(5));
  anim->Play(true);
  std::vector<int> shown;
  for (int i = 0; i < 6; ++i) {
    eng->RunFrame();
    shown.push_back(Shown());
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 0, 1}));
  EXPECT_FLOAT_EQ(anim->timer, 0.0f);  // the overshoot is dropped
}

TEST_F(FrameAnimationTest, TheLastFrameIsFixedWhenTheAnimationIsCreated) {
  FrameAnimation* anim = Make(MakeFrames(3));
  EXPECT_EQ(anim->maxFrame, 2);
  EXPECT_EQ(anim->sprite.Get(), renderer);
  anim->assets->sprites.push_back(MakeSprite("late"));
  anim->GotoLastFrame();
  EXPECT_EQ(Shown(), 2);
  anim->Play(true);
  Frames(6);
  EXPECT_EQ(Shown(), 0);  // 1, 2, then wraps without reaching the added frame
}

TEST_F(FrameAnimationTest, DrivenBeforeItsNodeWasEverActive) {
  // An item restored from the archive while its model is hidden.
  Node* hidden = Node::Create("Hidden");
  hidden->SetActive(false);
  node = Node::Create("Lamp", hidden);
  renderer = node->AddComponent<SpriteRenderer>();
  renderer->SetSprite(art);
  auto* anim = node->AddComponent<FrameAnimation>();
  anim->assets = MakeFrames(4);
  anim->GotoLastFrame();
  EXPECT_EQ(Shown(), 3);
  hidden->SetActive(true);
  EXPECT_EQ(anim->maxFrame, 3);
  EXPECT_EQ(Shown(), 3);
}

TEST_F(FrameAnimationTest, ACloneAnimatesItsOwnRenderer) {
  FrameAnimation* anim = Make(MakeFrames(4));
  anim->interval = 0.1f;
  anim->isLoop = true;
  Node* copy = node->Clone();
  auto* copyAnim = copy->GetComponent<FrameAnimation>();
  auto* copyRenderer = copy->GetComponent<SpriteRenderer>();
  ASSERT_NE(copyAnim, nullptr);
  EXPECT_EQ(copyAnim->sprite.Get(), copyRenderer);
  EXPECT_EQ(copyAnim->maxFrame, 3);
  EXPECT_EQ(copyAnim->assets, anim->assets);  // the art's list is shared
  EXPECT_FLOAT_EQ(copyAnim->interval, 0.1f);

  copyAnim->Play(true);
  Frames(2);
  EXPECT_EQ(copyRenderer->GetSprite(), anim->assets->sprites[2]);
  EXPECT_EQ(Shown(), -1);  // the original was not touched
}

// Faults: an empty or missing list, and a list that no longer holds the current frame, are
// refused (nothing shown, nothing read out of range) with a log line.
TEST_F(FrameAnimationTest, AListWithoutFramesIsRefused) {
  using Op = std::function<void(FrameAnimation&)>;
  struct Case {
    const char* name;
    Op op;
  };
  const Case cases[] = {
      {"Play once", [](FrameAnimation& a) { a.Play(false); }},
      {"Play looping", [](FrameAnimation& a) { a.Play(true); }},
      {"PlayReversed", [](FrameAnimation& a) { a.PlayReversed(); }},
      {"Continue", [](FrameAnimation& a) { a.Continue(); }},
      {"JumpToFrame", [](FrameAnimation& a) { a.JumpToFrame(0); }},
      {"JumpToFrame below", [](FrameAnimation& a) { a.JumpToFrame(-1); }},
      {"GotoFirstFrame", [](FrameAnimation& a) { a.GotoFirstFrame(); }},
      {"GotoLastFrame", [](FrameAnimation& a) { a.GotoLastFrame(); }},
      {"UpdateFrame", [](FrameAnimation& a) { a.UpdateFrame(); }},
      {"playing set by the art", [](FrameAnimation& a) { a.isPlaying = true; }},
  };
  const std::shared_ptr<AtlasData> lists[] = {std::make_shared<AtlasData>(), nullptr};
  for (const auto& list : lists) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (list ? " (empty list)" : " (no list)"));
      LogLines log;
      FrameAnimation* anim = Make(list);
      EXPECT_EQ(anim->maxFrame, -1);
      c.op(*anim);
      if (std::string(c.name) != "playing set by the art") {
        EXPECT_FALSE(anim->isPlaying) << "refused at once";
      }
      EXPECT_EQ(anim->curFrame, 0);
      Frames(3);
      EXPECT_EQ(Shown(), -1);
      EXPECT_FALSE(anim->isPlaying);
      EXPECT_TRUE(log.Has("FrameAnimation on 'Door'")) << (log.lines.empty() ? "no log line" : log.lines[0].text);
      engine::Object::DestroyImmediate(node);
    }
  }
}

TEST_F(FrameAnimationTest, AFrameOutsideAShortenedListIsNotRead) {
  FrameAnimation* anim = Make(MakeFrames(5));
  anim->GotoLastFrame();
  ASSERT_EQ(Shown(), 4);
  const std::shared_ptr<Sprite> last = renderer->GetSprite();
  // The art's list is swapped for a shorter one after creation.
  anim->assets = MakeFrames(2);
  LogLines log;
  anim->GotoLastFrame();
  anim->JumpToFrame(3);
  EXPECT_EQ(renderer->GetSprite(), last);
  EXPECT_TRUE(log.Has("frame 4 is not in its list of 2"));

  anim->curFrame = -7;  // set from outside
  anim->UpdateFrame();
  EXPECT_EQ(renderer->GetSprite(), last);
  anim->PlayReversed();  // clamped back into the frames of creation
  EXPECT_EQ(anim->curFrame, 0);
}

TEST_F(FrameAnimationTest, WithoutARendererNothingIsShownAndNothingFails) {
  node = Node::Create("Bare");
  node->SetActive(false);
  auto* anim = node->AddComponent<FrameAnimation>();
  anim->assets = MakeFrames(3);
  node->SetActive(true);
  LogLines log;
  anim->Play(true);
  Frames(6);
  EXPECT_EQ(anim->curFrame, 0);
  EXPECT_EQ(log.lines.size(), 1u);  // reported once, not every step

  // A renderer added later is found.
  renderer = node->AddComponent<SpriteRenderer>();
  Frames(2);
  EXPECT_EQ(Shown(), 1);
}

// The UI twin, set up entirely by the art in a prefab.
TEST_F(FrameAnimationTest, UIFrameAnimationRunsFromThePrefabsValues) {
  core::RegisterCoreTypes();
  auto prefab = engine::Prefab::Parse("test/reel", std::string(R"({
    "name": "Reel",
    "components": [
      {"type": "RectTransform"},
      {"type": "Image"},
      {"type": "UIFrameAnimation", "fields": {
        "assets": ["StreamingAssets/assets/test/shapes/ball", "StreamingAssets/assets/test/shapes/box",
                   "StreamingAssets/assets/test/shapes/star"],
        "interval": 0.2, "isLoop": true, "isPlaying": true}}
    ]
  })"));
  ASSERT_NE(prefab, nullptr);
  Node* reel = prefab->Instantiate();
  ASSERT_NE(reel, nullptr);
  auto* anim = reel->GetComponent<core::UIFrameAnimation>();
  auto* image = reel->GetComponent<engine::ui::Image>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(anim->sprite.Get(), image);
  EXPECT_EQ(anim->maxFrame, 2);

  std::vector<std::string> shown;
  for (int i = 0; i < 8; ++i) {
    eng->RunFrame();
    shown.push_back(image->GetSprite() ? image->GetSprite()->name : "none");
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"none", "box", "box", "star", "star", "ball", "ball", "box"}));
}

}  // namespace
