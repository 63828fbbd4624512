// Tweens: eases, exact end values, delay, loops, sequences, killing, targets and time.
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "tests/support/EngineErrorsTest.h"

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Time;
using engine::Tween;
using engine::TweenerPtr;
using engine::Vector3;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Values worked out by hand from the curves' formulas.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InCirc, 0.6f, 0.2f},
    {Ease::OutCirc, 0.4f, 0.8f},         {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f}, {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

// Gives the tests here their own suite name. They rely on the base for Frames(n), which advances
// the engine at 60 frames a second, and for errors, the list of logged messages.
class TweenTest : public testsupport::EngineErrorsTest {};

}  // namespace

TEST(EaseTest, SamplePoints) {
  for (const EaseCase& c : kEaseCases) {
    // The message names the ease and its time, since one loop covers the whole table and a bare
    // number would not tell which row failed.
    EXPECT_NEAR(engine::EvaluateEase(c.ease, c.t), c.expected, 2e-6f) << engine::EaseName(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  // Walks the enum by number from 0 up to InOutBounce, so the values must stay contiguous. An ease
  // added after InOutBounce is not reached until this bound is moved.
  for (int32_t i = 0; i <= static_cast<int32_t>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_EQ(engine::EvaluateEase(e, 0.0f), 0.0f) << engine::EaseName(e);
    EXPECT_EQ(engine::EvaluateEase(e, 1.0f), 1.0f) << engine::EaseName(e);
    // A time past the end is clamped, so a frame that overshoots the duration still gives exactly
    // 1 and not an extrapolated value.
    EXPECT_EQ(engine::EvaluateEase(e, 1.5f), 1.0f) << engine::EaseName(e);
    // Continuous at the ends: just inside is close to the end value.
    EXPECT_NEAR(engine::EvaluateEase(e, 1e-6f), 0.0f, 0.01f) << engine::EaseName(e);
    EXPECT_NEAR(engine::EvaluateEase(e, 1.0f - 1e-6f), 1.0f, 0.01f) << engine::EaseName(e);
  }
}

// Checks with EXPECT_EQ, not a tolerance, that each kind of tween lands on the very value it was
// given. Computing start + (end - start) * 1 in floats can miss the end by a rounding step, so the
// last frame has to yield the end value itself.
TEST_F(TweenTest, EndValuesAreExactAtTheEndTime) {
  Node* a = Node::Create("A");
  a->SetLocalPosition({0.1f, 0.2f, 0.3f});
  Node* b = Node::Create("B");
  // Starting at 350 and ending at 10.3 crosses zero. The short way is +20.3, which adds up to
  // 370.3, yet the angle read back at the end must be exactly 10.3.
  b->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
  auto* sprite = Node::Create("S")->AddComponent<engine::SpriteRenderer>();
  float value = 0.7f;
  int32_t completedAt = -1;

  const Vector3 to{0.7f, -1.3f, 2.9f};
  const Vector3 scale{0.2f, 0.2f, 1.0f};
  const Color tint{0.2f, 0.4f, 0.6f, 0.8f};
  // All five tweens last 0.35 s, which is 21 frames, so they finish in the same frame whatever
  // their ease.
  Tween::MoveLocal(a, to, 0.35f)->OnComplete([&] { completedAt = Time::GetFrameCount(); });
  Tween::Scale(a, scale, 0.35f)->SetEase(Ease::OutBack);
  Tween::RotateLocal(b, 10.3f, 0.35f)->SetEase(Ease::InOutSine);
  Tween::ToColor(sprite, tint, 0.35f)->SetEase(Ease::OutElastic);
  Tween::To([&] { return value; }, [&](float v) { value = v; }, 0.1f, 0.35f)->SetEase(Ease::InOutBounce);

  Frames(20);  // one frame short of 0.35 s
  EXPECT_NE(a->GetLocalPosition(), to);
  EXPECT_EQ(completedAt, -1);
  Frames(1);
  EXPECT_EQ(a->GetLocalPosition(), to);
  EXPECT_EQ(a->GetLocalScale(), scale);
  EXPECT_EQ(b->GetLocalEulerAngles().z, 10.3f);
  EXPECT_EQ(sprite->GetColor(), tint);
  EXPECT_EQ(value, 0.1f);
  // Frames are numbered from 0 in these tests, so the 21st frame reports 20. The other frame
  // numbers expected from callbacks are one below the count of frames run for the same reason.
  EXPECT_EQ(completedAt, 20);
  EXPECT_EQ(Tween::CountPlaying(), 0);
}

// Samples tweens at half their duration. OutQuad gives 0.75 at 0.5, so a move from 0 to 2 stands
// at 1.5 and not at 1.
TEST_F(TweenTest, MidwayValuesFollowTheEase) {
  Node* n = Node::Create("N");
  Node* parent = Node::Create("P");
  parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
  Node* child = Node::Create("C", parent);
  Node* spin = Node::Create("Spin");
  spin->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
  Tween::MoveLocal(n, {2.0f, 0.0f, 0.0f}, 0.5f)->SetEase(Ease::OutQuad);
  // Move works in world space while the child hangs under a parent at x = 10. It starts at world
  // 10 and heads for 12, so half way is world 11, which is local 1.
  Tween::Move(child, {12.0f, 4.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear);
  Tween::RotateLocal(spin, 30.0f, 0.5f)->SetEase(Ease::Linear);  // the short way: +40
  Frames(15);  // half way
  EXPECT_NEAR(n->GetLocalPosition().x, 1.5f, 1e-5f);
  EXPECT_NEAR(child->GetPosition().x, 11.0f, 1e-5f);
  EXPECT_NEAR(child->GetPosition().y, 2.0f, 1e-5f);
  EXPECT_NEAR(child->GetLocalPosition().x, 1.0f, 1e-5f);
  // Half of +40 from 350 is 370, read back as 10. Going the long way round, from 350 down to 30,
  // would give 190 here.
  EXPECT_NEAR(spin->GetLocalEulerAngles().z, 10.0f, 1e-3f);
  Frames(15);
  EXPECT_NEAR(child->GetPosition().x, 12.0f, 1e-5f);
  EXPECT_EQ(spin->GetLocalEulerAngles().z, 30.0f);
}

TEST_F(TweenTest, RotateTheLongWayAroundWhenAsked) {
  Node* n = Node::Create("N");
  // The final false turns off the shortest-way rule. With it on, 720 degrees would be the same
  // direction as 0 and the node would not turn.
  Tween::RotateLocal(n, 720.0f, 1.0f, false)->SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(n->GetLocalEulerAngles().z, 180.0f, 1e-2f);
  Frames(15);
  // At 360 degrees the angle may read back as a hair above 0 or a hair below 360. DeltaAngle
  // treats both as nearly equal to 0, where a plain difference would fail for the second.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, n->GetLocalEulerAngles().z), 0.0f, 1e-2f);  // one full turn
  Frames(30);
  EXPECT_EQ(n->GetLocalEulerAngles().z, 0.0f);
}

// The delay of 0.25 s takes 15 frames. The node is moved to x = 5 after 10 of them, so the tween
// has to run from 5 to 1 and stand at 3 half way. A start value stored at creation would give 0.5.
TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  Node* n = Node::Create("N");
  Tween::MoveLocal(n, {1.0f, 0.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.25f);
  Frames(10);
  EXPECT_EQ(n->GetLocalPosition().x, 0.0f);
  n->SetLocalPosition({5.0f, 0.0f, 0.0f});  // moved during the delay
  Frames(5 + 15);                           // delay over, then half of the tween
  EXPECT_NEAR(n->GetLocalPosition().x, 3.0f, 1e-5f);
  Frames(15);
  EXPECT_EQ(n->GetLocalPosition().x, 1.0f);
}

namespace {

// One looping set-up with its expected values. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores and must differ from the others.
struct LoopCase {
  const char* name;
  LoopType type;
  int32_t loops;
  // (frames since the start, expected value); the last entry is the end.
  std::vector<std::pair<int32_t, float>> samples;
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

}  // namespace

// A 0.5 s linear tween of 0 -> 1.
TEST_P(TweenLoopTest, ValuesAtSampleTimes) {
  // A loop lasts 30 frames. After 36 frames the second loop is 6 / 30 = 0.2 through, so Restart
  // shows 0.2 and Yoyo, running backwards, shows 0.8. After 66 frames the third loop is forwards
  // in both, hence 0.2 twice.
  const LoopCase& c = GetParam();
  float value = 0.0f;
  int32_t completions = 0;
  // The lambdas hold references to locals of this test, so the tween has to be finished or killed
  // before the body returns.
  Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
      ->SetEase(Ease::Linear)
      ->SetLoops(c.loops, c.type)
      ->OnComplete([&] { ++completions; });
  int32_t done = 0;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    // Sample frames count from the start, so only the difference to the previous sample is run.
    // The samples must therefore be in rising order.
    Frames(c.samples[i].first - done);
    done = c.samples[i].first;
    // The last sample must match exactly, because a finished tween lands on its end value. For a
    // Yoyo with two loops that is the start, 0, and not the target of 1.
    if (i + 1 == c.samples.size()) {
      EXPECT_EQ(value, c.samples[i].second) << "at the end";
    } else {
      EXPECT_NEAR(value, c.samples[i].second, 1e-5f) << "after " << done << " frames";
    }
  }
  EXPECT_EQ(completions, 1);
  // Another second of frames shows that a finished tween no longer writes its value.
  Frames(30);
  EXPECT_EQ(value, c.samples.back().second);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{"RestartThree", LoopType::Restart, 3,
                                                    {{15, 0.5f}, {36, 0.2f}, {66, 0.2f}, {90, 1.0f}}},
                                           LoopCase{"YoyoThree", LoopType::Yoyo, 3,
                                                    {{15, 0.5f}, {36, 0.8f}, {66, 0.2f}, {90, 1.0f}}},
                                           LoopCase{"YoyoTwoEndsAtTheStart", LoopType::Yoyo, 2,
                                                    {{15, 0.5f}, {36, 0.8f}, {60, 0.0f}}}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndlessLoopRunsUntilKilledWithCompletion) {
  float value = 0.0f;
  int32_t completions = 0;
  TweenerPtr t = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                     ->SetEase(Ease::Linear)
                     ->SetLoops(-1, LoopType::Restart)
                     ->OnComplete([&] { ++completions; });
  // An endless tween has no total length, and -1 stands for that.
  EXPECT_EQ(t->GetFullDuration(), -1.0f);
  // 10.25 s is 20 whole loops of 0.5 s plus 0.25 s, so the value is half way through the 21st
  // loop. OnComplete has to stay silent at each restart, as the count of 1 after the kill
  // confirms.
  Frames(615);  // 10.25 s
  EXPECT_TRUE(t->IsActive());
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  // Killing with completion jumps to the end of a loop, writes 1 and calls OnComplete once, even
  // though the tween would never have ended by itself.
  t->Kill(true);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, SequencePlacesItsItemsOnOneTimeline) {
  Node* n = Node::Create("N");
  float extra = 0.0f;
  std::vector<int32_t> calls;
  int32_t completedAt = -1;
  auto seq = Tween::NewSequence();
  // Append places an item at the current end, Join starts it together with the last appended one,
  // and Insert uses an absolute time. The first move takes 0 to 0.5 s with the extra value over 0
  // to 0.25 s, the interval lasts until 0.75 s, where the callback sits, and the second move ends
  // at 1.25 s. The scale at 0.1 s does not lengthen anything.
  seq->Append(Tween::MoveLocal(n, {1.0f, 0.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear))
      ->Join(Tween::To([&] { return extra; }, [&](float v) { extra = v; }, 2.0f, 0.25f)->SetEase(Ease::Linear))
      ->AppendInterval(0.25f)
      ->AppendCallback([&] { calls.push_back(Time::GetFrameCount()); })
      ->Append(Tween::MoveLocal(n, {3.0f, 2.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear))
      ->Insert(0.1f, Tween::Scale(n, 2.0f, 0.1f))
      ->OnComplete([&] { completedAt = Time::GetFrameCount(); });
  EXPECT_FLOAT_EQ(seq->GetFullDuration(), 1.25f);
  EXPECT_EQ(Tween::CountPlaying(), 1);  // the children play inside the sequence

  Frames(15);  // 0.25 s
  EXPECT_NEAR(n->GetLocalPosition().x, 0.5f, 1e-5f);
  EXPECT_EQ(extra, 2.0f);
  EXPECT_EQ(n->GetLocalScale(), Vector3(2.0f, 2.0f, 2.0f));
  Frames(21);  // 0.6 s: in the interval
  EXPECT_EQ(n->GetLocalPosition().x, 1.0f);
  EXPECT_TRUE(calls.empty());
  Frames(24);  // 1.0 s: the callback at 0.75 s ran, the last move is half way
  // The callback is due at 0.75 s, the 45th frame, which is numbered 44.
  EXPECT_EQ(calls, (std::vector<int32_t>{44}));
  // The second move reads its start when its turn comes: from x = 1 to 3, half way is 2. Had it
  // read 0 when it was created, this would be 1.5.
  EXPECT_NEAR(n->GetLocalPosition().x, 2.0f, 1e-5f);
  Frames(15);  // 1.25 s
  EXPECT_EQ(n->GetLocalPosition(), Vector3(3.0f, 2.0f, 0.0f));
  EXPECT_EQ(completedAt, 74);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, LoopingSequenceRestartsItsChildrenAndCallbacks) {
  Node* n = Node::Create("N");
  int32_t calls = 0;
  auto seq = Tween::NewSequence()
                 ->AppendCallback([&] { ++calls; })
                 ->Append(Tween::MoveLocal(n, {1.0f, 0.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear))
                 ->Append(Tween::MoveLocal(n, {1.0f, 1.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear))
                 ->SetLoops(2, LoopType::Restart);
  // A callback placed at time 0 runs in the very first frame and must not be skipped for lying on
  // the starting edge.
  Frames(1);
  EXPECT_EQ(calls, 1);
  Frames(74);  // 1.25 s: a quarter into the second loop
  EXPECT_EQ(calls, 2);
  // A quarter of a second into the second loop, the first move is half done again. The y of 0
  // shows that the second move's effect was undone at the restart.
  EXPECT_NEAR(n->GetLocalPosition().x, 0.5f, 1e-5f);
  EXPECT_EQ(n->GetLocalPosition().y, 0.0f);
  Frames(45);
  EXPECT_EQ(n->GetLocalPosition(), Vector3(1.0f, 1.0f, 0.0f));
  // The end of the last loop must not count as the start of a third one, so the callback stays at
  // two calls.
  EXPECT_EQ(calls, 2);
}

// On the way back the children run in reverse order, each from its end to its own start. The
// forward pass takes 60 frames, so frame 75 is half way back through the second move and frame 105
// half way back through the first.
TEST_F(TweenTest, YoyoSequencePlaysBackToTheStart) {
  Node* n = Node::Create("N");
  Tween::NewSequence()
      ->Append(Tween::MoveLocal(n, {1.0f, 0.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear))
      ->Append(Tween::MoveLocal(n, {1.0f, 1.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear))
      ->SetLoops(2, LoopType::Yoyo);
  Frames(75);  // 1.25 s: back through the second move
  EXPECT_NEAR(n->GetLocalPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(n->GetLocalPosition().y, 0.5f, 1e-5f);
  Frames(30);  // 1.75 s: back through the first move
  EXPECT_NEAR(n->GetLocalPosition().x, 0.5f, 1e-5f);
  EXPECT_EQ(n->GetLocalPosition().y, 0.0f);
  Frames(15);
  EXPECT_EQ(n->GetLocalPosition(), Vector3(0.0f, 0.0f, 0.0f));
}

// Each refused item logs one error and leaves the sequence as it was. The four are a tween that
// has already played, a null pointer, a child that already belongs to another sequence, and the
// sequence itself. The one accepted child accounts for the duration of 1 s.
TEST_F(TweenTest, SequenceRefusesPlayedAndNestedTweens) {
  Node* n = Node::Create("N");
  TweenerPtr played = Tween::MoveLocal(n, {1.0f, 0.0f, 0.0f}, 1.0f);
  Frames(1);
  auto seq = Tween::NewSequence();
  seq->Append(played);
  seq->Append(nullptr);
  TweenerPtr child = Tween::MoveLocal(n, {2.0f, 0.0f, 0.0f}, 1.0f);
  seq->Append(child);
  Tween::NewSequence()->Append(child);
  seq->Append(seq);
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_FLOAT_EQ(seq->GetDuration(), 1.0f);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
  Node* a = Node::Create("A");
  Node* b = Node::Create("B");
  int32_t aDone = 0;
  int32_t bDone = 0;
  TweenerPtr ta = Tween::MoveLocal(a, {1.0f, 0.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { ++aDone; });
  TweenerPtr tb = Tween::MoveLocal(b, {1.0f, 0.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { ++bDone; });
  Frames(15);
  // A plain Kill leaves the node where it stands, at 0.5, and skips OnComplete. Kill(true) first
  // jumps to the end value and then reports completion.
  ta->Kill();
  tb->Kill(true);
  EXPECT_NEAR(a->GetLocalPosition().x, 0.5f, 1e-5f);
  EXPECT_EQ(b->GetLocalPosition().x, 1.0f);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);
  EXPECT_TRUE(tb->IsComplete());
  EXPECT_FALSE(ta->IsComplete());
  Frames(30);
  EXPECT_NEAR(a->GetLocalPosition().x, 0.5f, 1e-5f);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);

  // All tweens of one target; others are left alone.
  Tween::MoveLocal(a, {5.0f, 0.0f, 0.0f}, 1.0f);
  Tween::Scale(a, 3.0f, 1.0f)->OnComplete([&] { ++aDone; });
  Tween::MoveLocal(b, {5.0f, 0.0f, 0.0f}, 1.0f);
  // The count covers live tweens only: the move and the scale just made, not the one killed
  // earlier on the same node. Each one is completed, hence the exact end values.
  EXPECT_EQ(Tween::Kill(a, true), 2);
  EXPECT_EQ(a->GetLocalPosition().x, 5.0f);
  EXPECT_EQ(a->GetLocalScale(), Vector3(3.0f, 3.0f, 3.0f));
  EXPECT_EQ(aDone, 1);
  EXPECT_FALSE(Tween::IsTweening(a));
  EXPECT_TRUE(Tween::IsTweening(b));
}

// Destroying the node after 10 frames ends its own move and the fade of the sprite on it, with no
// further update, no completion call and no logged error.
TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
  Node* n = Node::Create("N");
  auto* sprite = n->AddComponent<engine::SpriteRenderer>();
  Node* other = Node::Create("Other");
  int32_t updates = 0;
  int32_t completions = 0;
  std::vector<int32_t> seqCalls;
  Tween::MoveLocal(n, {1.0f, 0.0f, 0.0f}, 0.5f)->OnUpdate([&] { ++updates; })->OnComplete([&] { ++completions; });
  Tween::Fade(sprite, 0.0f, 0.5f)->OnComplete([&] { ++completions; });
  // A sequence goes on without its destroyed child.
  Tween::NewSequence()
      ->Append(Tween::MoveLocal(n, {2.0f, 0.0f, 0.0f}, 0.5f))
      ->Join(Tween::MoveLocal(other, {2.0f, 0.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear))
      ->AppendCallback([&] { seqCalls.push_back(Time::GetFrameCount()); });
  Frames(10);
  EXPECT_EQ(updates, 10);
  engine::Object::DestroyImmediate(n);
  Frames(40);
  EXPECT_EQ(updates, 10);
  EXPECT_EQ(completions, 0);
  // The dead child keeps its place on the timeline, so the callback still comes at 0.5 s, the 30th
  // frame, numbered 29.
  EXPECT_EQ(seqCalls, (std::vector<int32_t>{29}));
  EXPECT_EQ(other->GetLocalPosition().x, 2.0f);
  EXPECT_EQ(Tween::CountPlaying(), 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
  Node* scaled = Node::Create("Scaled");
  Node* real = Node::Create("Real");
  // A scale of 0 makes scaled time stand still while frames go on, so only the tween that ignores
  // the scale finishes in these 30 frames.
  Time::SetTimeScale(0.0f);
  Tween::MoveLocal(scaled, {1.0f, 0.0f, 0.0f}, 0.5f);
  Tween::MoveLocal(real, {1.0f, 0.0f, 0.0f}, 0.5f)->SetIgnoreTimeScale();
  Frames(30);
  EXPECT_EQ(scaled->GetLocalPosition().x, 0.0f);
  EXPECT_EQ(real->GetLocalPosition().x, 1.0f);
  Time::SetTimeScale(1.0f);
  // The scaled tween made no progress while stopped, so it needs its full 30 frames from here.
  Frames(30);
  EXPECT_EQ(scaled->GetLocalPosition().x, 1.0f);
}

TEST_F(TweenTest, JumpRisesToItsHeightAtTheMidpoint) {
  Node* one = Node::Create("One");
  Node* two = Node::Create("Two");
  // The arguments after the target are the height, the number of jumps and the total duration. Two
  // jumps in 1 s take 0.5 s each, so the double jump peaks after 15 frames and touches the ground
  // after 30, half way along x.
  Tween::Jump(one, {2.0f, 0.0f, 0.0f}, 0.6f, 1, 0.5f)->SetEase(Ease::Linear);
  Tween::JumpLocal(two, {2.0f, 0.0f, 0.0f}, 0.6f, 2, 1.0f)->SetEase(Ease::Linear);
  Frames(15);  // half of the single jump, a quarter of the double one
  EXPECT_NEAR(one->GetPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(one->GetPosition().y, 0.6f, 1e-5f);
  EXPECT_NEAR(two->GetLocalPosition().y, 0.6f, 1e-5f);
  Frames(15);  // end of the single jump, the middle of the double one
  EXPECT_EQ(one->GetPosition(), Vector3(2.0f, 0.0f, 0.0f));
  EXPECT_NEAR(two->GetLocalPosition().y, 0.0f, 1e-5f);
  EXPECT_NEAR(two->GetLocalPosition().x, 1.0f, 1e-5f);
}

// The swallow of an item: scale down and jump into the destroyer together, then report.
TEST_F(TweenTest, SwallowJumpEndsAtTheDestroyPoint) {
  Node* item = Node::Create("Item");
  item->SetPosition({-1.0f, 0.5f, -0.2f});
  const Vector3 destroyPoint{1.5f, 2.0f, -0.101f};
  int32_t reportedAt = -1;
  // Two tweens act on one node at once, one on scale and one on position. They have equal lengths,
  // so the jump's callback can stand for both.
  Tween::Scale(item, {0.2f, 0.2f, 1.0f}, 0.35f);
  Tween::Jump(item, destroyPoint, 0.6f, 1, 0.35f)->OnComplete([&] { reportedAt = Time::GetFrameCount(); });
  Frames(21);
  EXPECT_EQ(item->GetPosition(), destroyPoint);
  EXPECT_EQ(item->GetLocalScale(), Vector3(0.2f, 0.2f, 1.0f));
  EXPECT_EQ(reportedAt, 20);
}

TEST_F(TweenTest, FadeChangesTheAlphaAlone) {
  auto* sprite = Node::Create("S")->AddComponent<engine::SpriteRenderer>();
  Tween::Fade(sprite, 0.0f, 0.5f)->SetEase(Ease::Linear);
  Frames(15);
  // Changes red, green and blue while the fade runs and keeps the current alpha. A fade that wrote
  // back a whole colour stored at its start would undo this in the next frame.
  sprite->SetColor({1.0f, 0.0f, 0.0f, sprite->GetColor().a});
  Frames(1);
  EXPECT_EQ(sprite->GetColor().r, 1.0f);
  EXPECT_EQ(sprite->GetColor().g, 0.0f);
  // 16 of 30 frames have passed, so alpha is 1 - 16 / 30, about 0.467.
  EXPECT_NEAR(sprite->GetColor().a, 1.0f - 16.0f / 30.0f, 1e-5f);
  Frames(14);
  EXPECT_EQ(sprite->GetColor(), Color(1.0f, 0.0f, 0.0f, 0.0f));
}

namespace {

// Runs a function given by a test once, from inside its own Update, so that a tween can be created
// in the middle of a frame.
class Starter : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(Starter, engine::Behaviour)

 public:
  std::function<void()> once;
  void Update() override {
    if (once) {
      // Moves the function out and clears the member before calling it. A moved-from std::function
      // has an unspecified content, so without the reset it might run again, and a function that
      // sets once anew keeps its new value.
      auto fn = std::move(once);
      once = nullptr;
      fn();
    }
  }
};

}  // namespace

TEST_F(TweenTest, TweenMadeDuringUpdateStartsNextFrame) {
  Node* n = Node::Create("N");
  auto* starter = n->AddComponent<Starter>();
  Frames(3);
  starter->once = [n] { Tween::MoveLocal(n, {1.0f, 0.0f, 0.0f}, 0.5f)->SetEase(Ease::Linear); };
  Frames(1);  // made in this frame: not moved yet
  EXPECT_EQ(n->GetLocalPosition().x, 0.0f);
  // Progress counts from the frame after creation, so 15 more frames give exactly half. Counting
  // the creating frame too would give 16 / 30, about 0.533.
  Frames(15);
  EXPECT_NEAR(n->GetLocalPosition().x, 0.5f, 1e-5f);
  Frames(15);
  EXPECT_EQ(n->GetLocalPosition().x, 1.0f);
}

TEST_F(TweenTest, ThrowingCallbackOrSetterIsLoggedAndContained) {
  Node* n = Node::Create("N");
  float value = 0.0f;
  Tween::MoveLocal(n, {1.0f, 0.0f, 0.0f}, 0.1f)->OnComplete([] { throw std::runtime_error("complete failed"); });
  // This setter throws at its first write, in the first frame. The tween is then ended, which is
  // why 12 frames log its error only once.
  TweenerPtr bad = Tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter failed"); }, 1.0f, 1.0f);
  Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.2f);
  Frames(12);
  EXPECT_EQ(n->GetLocalPosition().x, 1.0f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(bad->IsActive());
  // ASSERT stops the test here if the count is wrong, since the next lines index the list. The
  // setter's error comes first because the move completes only at 0.1 s, the sixth frame.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("setter failed"), std::string::npos);
  EXPECT_NE(errors[1].find("complete failed"), std::string::npos);
}

TEST_F(TweenTest, NullTargetsGiveHarmlessTweens) {
  // A null target logs an error but still returns a tweener, so chained calls such as SetEase need
  // no null check. It is inactive from the start.
  TweenerPtr t = Tween::MoveLocal(nullptr, {1.0f, 0.0f, 0.0f}, 1.0f)->SetEase(Ease::Linear)->OnComplete([] {});
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(Tween::Fade(nullptr, 0.0f, 1.0f)->IsActive(), false);
  EXPECT_EQ(errors.size(), 2u);
  Frames(2);
}
