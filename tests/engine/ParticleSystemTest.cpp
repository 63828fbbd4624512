// Particle systems: emission, looping, stopping, limits, colours, seeds, spaces, shapes,
// prefabs, clones and pools, on a headless engine with a 60 Hz test clock.
#include "engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Pool.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Ties frame counts to seconds in the expectations below: 30 frames are half a second.
constexpr float kDt = 1.0f / 60.0f;

// The fixed default seed makes tests that draw random values repeat the same run each time.
EngineOptions TestOptions(uint64_t seed = 1) {
  EngineOptions opts;
  opts.fixedDeltaTime = kDt;
  opts.seed = seed;
  return opts;
}

// A quiet one-shot effect: no rate, particles standing still at the node, one second cycle.
void QuietOneShot(ParticleSystem& ps) {
  ps.SetRateOverTime(0.0f);
  ps.SetLooping(false);
  ps.SetDuration(1.0f);
  ps.SetStartLifetime(10.0f);
  ps.SetStartSpeed(0.0f);
  ps.SetShapeType(ParticleShapeType::Point);
}

// Builds the effect on an inactive node, configures it, then activates it so it plays on
// awake with the given settings (the way a prefab or a pool brings an effect in).
ParticleSystem* MakeEffect(const std::function<void(ParticleSystem&)>& configure, Vector3 position = {},
                           const std::string& name = "Fx") {
  Node* node = Node::Create(name);
  node->SetPosition(position);
  node->SetActive(false);
  auto* ps = node->AddComponent<ParticleSystem>();
  // The quiet settings go in first, so whatever `configure` sets wins where both touch the same
  // value.
  QuietOneShot(*ps);
  configure(*ps);
  // Playing starts here but nothing is emitted until a frame runs, so a test can still turn or
  // scale the node after this returns and before the first particles appear.
  node->SetActive(true);
  return ps;
}

// Keeps the order of GetParticles and returns copies, so a snapshot can be compared index by index
// with a later one as long as no particle died in between.
std::vector<Vector2> WorldPositions(const ParticleSystem& ps) {
  std::vector<Vector2> out;
  for (const Particle& p : ps.GetParticles()) out.push_back(ps.GetWorldPosition(p));
  return out;
}

// Gives each test a fresh engine before its body creates nodes. Some tests read the engine-wide
// count of running systems, which effects left over from another test would distort.
class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { engine = std::make_unique<Engine>(TestOptions()); }
  void TearDown() override { engine.reset(); }

  void Frames(int32_t count) { engine->RunFrames(count); }

  std::unique_ptr<Engine> engine;
};

// ---- emission and lifetime ----

TEST_F(ParticleSystemTest, BurstAppearsAtOnceAndIsGoneAfterItsLifetime) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetStartLifetime(0.5f);
    p.SetBursts({{0.0f, 30}});
  });
  // Activation alone emits nothing; the burst at time 0 is fired by the first frame.
  EXPECT_EQ(ps->GetParticleCount(), 0);
  Frames(1);
  EXPECT_EQ(ps->GetParticleCount(), 30);
  EXPECT_TRUE(ps->IsPlaying());
  // The emitting frame leaves new particles at age 0, so the age is counted from the frames after
  // it: 24 / 60 = 0.4 s, then 34 / 60 = 0.57 s, on either side of the 0.5 s lifetime.
  Frames(24);  // 0.4 s old
  EXPECT_EQ(ps->GetParticleCount(), 30);
  Frames(10);  // 0.57 s old
  EXPECT_EQ(ps->GetParticleCount(), 0);
  // Still in its one-second cycle: emitting, so still playing.
  EXPECT_TRUE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());
  // 65 frames in total are 1.08 s, past the one-second cycle. With no live particles left either,
  // the system stops playing and drops out of the running count.
  Frames(30);
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_EQ(engine->GetSystem<ParticleSimulationSystem>().GetRunningCount(), 0);
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBurstEveryCycle) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetLooping(true);
    p.SetDuration(0.5f);
    p.SetStartLifetime(0.2f);
    p.SetBursts({{0.0f, 10}});
  });
  int32_t frame = 0;
  for (int32_t cycle = 0; cycle < 6; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    const int32_t start = cycle * 30;  // each cycle is 30 frames
    // Frames takes a relative count, so the frames already run are subtracted: cycle 1 starts at
    // 30 and the last check was at 20, giving 30 + 5 - 20 = 15 more.
    Frames(start + 5 - frame);
    frame = start + 5;
    // Five frames into a cycle the burst is about 0.08 s old, and at twenty about 0.33 s. Both
    // stay well clear of the 0.2 s lifetime, so a frame of rounding cannot flip the result.
    EXPECT_EQ(ps->GetParticleCount(), 10);
    Frames(start + 20 - frame);
    frame = start + 20;
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
  }
}

TEST_F(ParticleSystemTest, LoopingOffLetsTheCycleEndAndLiveParticlesRunOut) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetLooping(true);
    p.SetDuration(1.0f);
    p.SetRateOverTime(20.0f);
    p.SetStartLifetime(1.0f);
  });
  Frames(90);  // halfway through the second cycle
  ps->SetLooping(false);
  // 115 frames are 1.92 s, still inside the second cycle, so turning looping off must not cut
  // emission short.
  Frames(25);
  EXPECT_TRUE(ps->IsEmitting()) << "the current cycle finishes";
  Frames(10);  // 2.08 s: the cycle ended
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());
  int32_t last = ps->GetParticleCount();
  EXPECT_GT(last, 0);
  // Emission ended at 2 s and particles live 1 s, so the last one is gone by 3 s. This loop runs
  // to frame 185, or 3.08 s.
  for (int32_t i = 0; i < 60; ++i) {
    Frames(1);
    ASSERT_LE(ps->GetParticleCount(), last) << "no new particles after the last cycle";
    last = ps->GetParticleCount();
  }
  EXPECT_EQ(ps->GetParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsRateTimesTime) {
  struct Case {
    float rate;
    float seconds;
  };
  // The rates cover several particles per frame (240 is 4 a frame) and one particle over many
  // frames (0.5 is one every 120), so fractions must carry over between frames.
  const Case cases[] = {{5.0f, 2.0f}, {50.0f, 2.0f}, {240.0f, 0.5f}, {0.5f, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.rate));
    ParticleSystem* ps = MakeEffect([&](ParticleSystem& p) {
      p.SetRateOverTime(c.rate);
      // Cycle and lifetime both outlast the longest run of 4 s, so the live count equals
      // everything emitted so far.
      p.SetDuration(100.0f);
      p.SetStartLifetime(100.0f);
    });
    Frames(static_cast<int32_t>(std::lround(c.seconds * 60.0f)));
    // One particle of slack covers an emission that falls right on the last frame's edge.
    EXPECT_NEAR(ps->GetParticleCount(), c.rate * c.seconds, 1.0);
    Object::DestroyImmediate(ps->GetNode());
  }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  struct Case {
    float rate;
    int32_t burst;
    int32_t max;
    int32_t expected;
  };
  // At 1000 a second, 30 frames would give 500 particles, so the cap decides. A burst of 100 is
  // cut to the 25 that fit rather than dropped, a burst of 10 under the cap is untouched, and a
  // limit of 0 or below allows none.
  const Case cases[] = {{1000.0f, 0, 25, 25}, {0.0f, 100, 25, 25}, {0.0f, 100, 0, 0}, {0.0f, 10, 25, 10}, {0.0f, 10, -3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.rate) + " burst " + std::to_string(c.burst) + " max " +
                 std::to_string(c.max));
    ParticleSystem* ps = MakeEffect([&](ParticleSystem& p) {
      p.SetRateOverTime(c.rate);
      if (c.burst > 0) p.SetBursts({{0.0f, c.burst}});
      p.SetMaxParticles(c.max);
    });
    Frames(30);
    EXPECT_EQ(ps->GetParticleCount(), c.expected);
    Object::DestroyImmediate(ps->GetNode());
  }
}

TEST_F(ParticleSystemTest, MaxParticlesFreesRoomAsParticlesDie) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetLooping(true);
    // 600 a second is 10 per frame and a lifetime of 0.1 s is 6 frames, so about 60 would be alive
    // without the limit.
    p.SetRateOverTime(600.0f);
    p.SetStartLifetime(0.1f);
    p.SetMaxParticles(5);
  });
  Frames(120);
  // After 2 s the first five are long dead, so a full count shows that their places were filled
  // again.
  EXPECT_EQ(ps->GetParticleCount(), 5);
  // Expired particles must be removed, not merely hidden, or they would keep occupying the limit.
  for (const Particle& p : ps->GetParticles()) EXPECT_LT(p.age, 0.1f);
}

TEST_F(ParticleSystemTest, StartDelayHoldsTheFirstCycleBack) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetStartDelay(0.5f);
    p.SetBursts({{0.0f, 4}});
  });
  // 25 frames are 0.42 s, inside the delay, and 35 are 0.58 s, just after it. The burst time
  // counts from the end of the delay, and waiting already counts as playing.
  Frames(25);
  EXPECT_EQ(ps->GetParticleCount(), 0);
  EXPECT_TRUE(ps->IsPlaying());
  Frames(10);
  EXPECT_EQ(ps->GetParticleCount(), 4);
}

TEST_F(ParticleSystemTest, LaterBurstsFireOnceAtTheirTimeAndNotPastTheCycle) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetBursts({{0.25f, 3}, {0.75f, 5}, {1.5f, 100}});
  });
  // The checks fall at 0.17, 0.33, 0.83 and 1.83 s, between the burst times. The counts add up as
  // 0, 3 and 3 + 5 = 8, because the 10 s lifetime lets nothing die meanwhile.
  Frames(10);
  EXPECT_EQ(ps->GetParticleCount(), 0);
  Frames(10);
  EXPECT_EQ(ps->GetParticleCount(), 3);
  Frames(30);
  EXPECT_EQ(ps->GetParticleCount(), 8);
  Frames(60);
  EXPECT_EQ(ps->GetParticleCount(), 8) << "a burst past the duration never fires";
}

// ---- stop, pause, clear, simulate ----

TEST_F(ParticleSystemTest, StopEndsEmissionAndKeepsOrClearsTheLiveParticles) {
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "stop and clear" : "stop");
    ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
      p.SetLooping(true);
      p.SetRateOverTime(60.0f);
      p.SetStartLifetime(0.5f);
    });
    Frames(20);
    const int32_t before = ps->GetParticleCount();
    // Guards the checks that follow: with no live particles, both stop modes would look the same.
    ASSERT_GT(before, 10);
    ps->Stop(clear ? ParticleStopBehavior::StopEmittingAndClear : ParticleStopBehavior::StopEmitting);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_EQ(ps->GetParticleCount(), clear ? 0 : before);
    // Playing covers emitting or having live particles, so a plain stop still plays until the last
    // one dies, while a stop that clears ends at once.
    EXPECT_EQ(ps->IsPlaying(), !clear);
    Frames(1);
    // Only an upper bound holds here, since the oldest particle may die in this very frame.
    EXPECT_LE(ps->GetParticleCount(), clear ? 0 : before);
    // 40 frames are 0.67 s, longer than the 0.5 s lifetime of even the newest particle.
    Frames(40);
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    // Playing again starts a fresh cycle.
    ps->Play();
    Frames(30);
    // 30 frames at 60 a second give 30 particles, and the first of them is only now reaching its
    // 0.5 s lifetime, hence the slack of one.
    EXPECT_NEAR(ps->GetParticleCount(), 30, 1);
    Object::DestroyImmediate(ps->GetNode());
  }
}

TEST_F(ParticleSystemTest, PauseFreezesAndPlayResumes) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetLooping(true);
    p.SetRateOverTime(30.0f);
    p.SetStartSpeed(2.0f);
    p.SetStartLifetime(5.0f);
  });
  Frames(30);
  ps->Pause();
  // Taken after the pause as a copy, so the frames run next have to leave every position exactly
  // unchanged.
  const std::vector<Vector2> frozen = WorldPositions(*ps);
  Frames(30);
  EXPECT_TRUE(ps->IsPaused());
  EXPECT_FALSE(ps->IsPlaying());
  // Paused is a state of its own: not playing, yet still alive because particles remain.
  EXPECT_TRUE(ps->IsAlive());
  ASSERT_EQ(WorldPositions(*ps).size(), frozen.size());
  EXPECT_TRUE(WorldPositions(*ps) == frozen);
  ps->Play();
  Frames(30);
  EXPECT_FALSE(ps->IsPaused());
  EXPECT_GT(ps->GetParticleCount(), static_cast<int32_t>(frozen.size()));
  // Index 0 is still the same particle, since only one second of its 5 s lifetime has run, so a
  // new position means movement resumed.
  EXPECT_FALSE(WorldPositions(*ps)[0] == frozen[0]);
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesButEmissionGoesOn) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetLooping(true);
    p.SetRateOverTime(60.0f);
  });
  Frames(30);
  ps->Clear();
  EXPECT_EQ(ps->GetParticleCount(), 0);
  EXPECT_TRUE(ps->IsPlaying());
  Frames(30);
  // The default quiet lifetime of 10 s keeps every new particle, so the half second after the
  // clear refills to about 30, counted from zero.
  EXPECT_NEAR(ps->GetParticleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, SimulateRunsAheadAndLeavesThePlayerPaused) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetPlayOnAwake(false);
    p.SetLooping(true);
    p.SetRateOverTime(10.0f);
    p.SetStartSpeed(1.0f);
  });
  // Advances 2 s inside the call, with no engine frame: 10 a second gives about 20 particles. It
  // works on a system that was never played and leaves it paused.
  ps->Simulate(2.0f);
  EXPECT_NEAR(ps->GetParticleCount(), 20, 1);
  EXPECT_TRUE(ps->IsPaused());
  const int32_t count = ps->GetParticleCount();
  Frames(30);
  EXPECT_EQ(ps->GetParticleCount(), count);
  // Continues from the simulated state instead of starting over, so the next second adds 10 to the
  // 20 already there.
  ps->Play();
  Frames(60);
  EXPECT_NEAR(ps->GetParticleCount(), 30, 1);
  // The oldest particle has lived the simulated time and the played second.
  EXPECT_NEAR(ps->GetParticles().front().age, 3.0f, 0.15f);
}

TEST_F(ParticleSystemTest, EmitAddsParticlesAtOnceEvenWhenStopped) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) { p.SetPlayOnAwake(false); });
  ps->Emit(7);
  EXPECT_EQ(ps->GetParticleCount(), 7);
  EXPECT_FALSE(ps->IsEmitting());
  // The emitted particles alone make the system count as playing, although it never started a
  // cycle.
  EXPECT_TRUE(ps->IsPlaying());
  Frames(1);
  EXPECT_EQ(ps->GetParticleCount(), 7);
  // These existed before the frame and so age by one full step, unlike a burst particle, which is
  // born during the frame and stays at age 0.
  EXPECT_NEAR(ps->GetParticles().front().age, kDt, 1e-6f) << "emitted particles are simulated";
}

TEST_F(ParticleSystemTest, UnscaledTimeRunsWhileTheGameIsFrozen) {
  auto setup = [](bool unscaled) {
    // The flag is captured by value because the returned lambda is used after `setup` has returned
    // and its parameter is gone.
    return [unscaled](ParticleSystem& p) {
      p.SetLooping(true);
      p.SetRateOverTime(60.0f);
      p.SetUseUnscaledTime(unscaled);
    };
  };
  ParticleSystem* scaled = MakeEffect(setup(false));
  ParticleSystem* unscaled = MakeEffect(setup(true));
  // Set before any frame runs, so the scaled system gets no time at all and must stay at exactly
  // zero.
  Time::SetTimeScale(0.0f);
  Frames(30);
  EXPECT_EQ(scaled->GetParticleCount(), 0);
  EXPECT_NEAR(unscaled->GetParticleCount(), 30, 1);
  // The scale is changed through a static call rather than on this test's engine, so it is put
  // back to normal at the end.
  Time::SetTimeScale(1.0f);
}

// ---- colours and sizes ----

TEST_F(ParticleSystemTest, RandomBetweenTwoColoursStaysOnTheBlendOfTheTwo) {
  // The two colours differ in red, green and blue, so the divisions that recover the blend factor
  // below never divide by zero.
  const Color low(Color32(160, 80, 40, 255));
  const Color high(Color32(200, 100, 50, 255));
  ParticleSystem* ps = MakeEffect([&](ParticleSystem& p) {
    p.SetStartColor(ParticleColor::RandomBetween(low, high));
    p.SetBursts({{0.0f, 300}});
  });
  Frames(1);
  ASSERT_EQ(ps->GetParticleCount(), 300);
  float lowest = 1.0f;
  float highest = 0.0f;
  for (const Particle& p : ps->GetParticles()) {
    const Color c = ps->GetCurrentColor(p);
    ASSERT_GE(c.r, low.r - 1e-5f);
    ASSERT_LE(c.r, high.r + 1e-5f);
    ASSERT_GE(c.g, low.g - 1e-5f);
    ASSERT_LE(c.g, high.g + 1e-5f);
    ASSERT_GE(c.b, low.b - 1e-5f);
    ASSERT_LE(c.b, high.b + 1e-5f);
    ASSERT_NEAR(c.a, 1.0f, 1e-6f);
    // One blend factor for all channels: the colour lies between the two, not off the line.
    const float t = (c.r - low.r) / (high.r - low.r);
    // Separate random factors per channel would pass the range checks above but fail here. Half
    // way, for example, red must be 180, green 90 and blue 45 together.
    ASSERT_NEAR((c.g - low.g) / (high.g - low.g), t, 1e-3f);
    ASSERT_NEAR((c.b - low.b) / (high.b - low.b), t, 1e-3f);
    lowest = std::min(lowest, t);
    highest = std::max(highest, t);
  }
  // With 300 even draws, the chance that none falls in the lowest twentieth is about 0.95^300, or
  // 2 in 10 million.
  EXPECT_LT(lowest, 0.05f) << "the whole span is used";
  EXPECT_GT(highest, 0.95f);
}

TEST_F(ParticleSystemTest, NewStartColourAppliesToNewParticlesOnly) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetLooping(true);
    p.SetRateOverTime(60.0f);
  });
  Frames(10);
  const int32_t white = ps->GetParticleCount();
  ps->SetStartColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
  Frames(10);
  const auto& particles = ps->GetParticles();
  ASSERT_GT(static_cast<int32_t>(particles.size()), white);
  for (int32_t i = 0; i < static_cast<int32_t>(particles.size()); ++i) {
    // Particles are listed in order of emission and none dies within the 10 s lifetime, so the
    // first `white` entries are the ones born before the change and keep the colour they were
    // given.
    EXPECT_EQ(particles[i].startColor, i < white ? Color::White() : Color(0.0f, 1.0f, 0.0f, 1.0f)) << i;
  }
}

TEST_F(ParticleSystemTest, ColourAndSizeBlendOverTheLifetime) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetStartLifetime(1.0f);
    p.SetStartSize(2.0f);
    p.SetStartColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    p.SetColorOverLifetime(Color::White(), Color(1.0f, 1.0f, 1.0f, 0.0f));
    p.SetSizeOverLifetime(1.0f, 0.0f);
    p.SetBursts({{0.0f, 1}});
  });
  Frames(1);
  ASSERT_EQ(ps->GetParticleCount(), 1);
  // The particle is at age 0 after the emitting frame, so the blends must still sit at their start
  // values.
  EXPECT_NEAR(ps->GetCurrentColor(ps->GetParticles()[0]).a, 1.0f, 1e-5f);
  EXPECT_NEAR(ps->GetCurrentSize(ps->GetParticles()[0]), 2.0f, 1e-5f);
  Frames(30);  // half its life
  const Particle& p = ps->GetParticles()[0];
  const Color c = ps->GetCurrentColor(p);
  // The lifetime blend multiplies the start values: alpha is 1 x 0.5, while green keeps its 0.5
  // because the blend holds white throughout. One frame changes alpha by 1/60, about 0.017, so the
  // tolerance allows about a frame.
  EXPECT_NEAR(c.a, 0.5f, 0.02f);
  EXPECT_NEAR(c.r, 1.0f, 1e-5f);
  EXPECT_NEAR(c.g, 0.5f, 1e-5f);
  // The start size of 2 times a factor of 0.5 gives 1. One frame is worth 2/60, about 0.033.
  EXPECT_NEAR(ps->GetCurrentSize(p), 1.0f, 0.04f);
}

// ---- randomness ----

std::vector<Vector2> RunSeeded(uint64_t seed) {
  // Each run has its own engine, destroyed on return, so the seed is the only input that differs
  // between calls. The positions are copied out before the particles go with it.
  Engine engine(TestOptions(seed));
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetLooping(true);
    p.SetRateOverTime(40.0f);
    p.SetBursts({{0.0f, 10}});
    p.SetShapeType(ParticleShapeType::Circle);
    p.SetShapeRadius(0.5f);
    p.SetStartSpeed({0.5f, 2.0f});
    p.SetStartLifetime({0.5f, 1.5f});
    p.SetGravityModifier(0.3f);
  });
  engine.RunFrames(45);
  return WorldPositions(*ps);
}

TEST(ParticleSeedTest, SameSeedGivesTheSameParticlesTwice) {
  const std::vector<Vector2> first = RunSeeded(7);
  const std::vector<Vector2> second = RunSeeded(7);
  // Keeps two empty runs from passing as equal. Up to 40 particles are emitted in 0.75 s, and some
  // with short lifetimes have already died.
  ASSERT_GT(first.size(), 20u);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    // Compared exactly rather than within a tolerance, since the same seed must replay the same
    // arithmetic.
    EXPECT_EQ(first[i].x, second[i].x) << i;
    EXPECT_EQ(first[i].y, second[i].y) << i;
  }
  const std::vector<Vector2> other = RunSeeded(8);
  EXPECT_FALSE(other == first) << "another game seed gives other particles";
}

TEST(ParticleSeedTest, AFreshStartDrawsExactlyOnceFromTheGameRandom) {
  Engine engine(TestOptions());
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) { p.SetPlayOnAwake(false); });
  for (bool autoSeed : {true, false}) {
    SCOPED_TRACE(autoSeed ? "auto seed" : "fixed seed");
    ps->SetAutoRandomSeed(autoSeed);
    Random::InitState(5);
    // The cost in draws is measured from outside: restart, take the next game value, then rewind
    // to the same seed and find that value again. With an automatic seed it is the second draw, so
    // one is skipped; with a fixed seed it is the first, so the restart drew nothing.
    ps->Restart();
    const uint32_t after = Random::NextUInt();
    Random::InitState(5);
    if (autoSeed) Random::NextUInt();
    EXPECT_EQ(after, Random::NextUInt());
  }
}

TEST(ParticleSeedTest, AFixedRandomSeedRepeatsEveryPlay) {
  Engine engine(TestOptions());
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetPlayOnAwake(false);
    p.SetAutoRandomSeed(false);
    p.SetRandomSeed(1234);
    p.SetShapeType(ParticleShapeType::Circle);
    p.SetBursts({{0.0f, 12}});
  });
  ps->Play();
  engine.RunFrame();
  const std::vector<Vector2> first = WorldPositions(*ps);
  // Clearing is needed so that the next play begins a fresh cycle and the count is again the 12 of
  // a single burst.
  ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
  Random::NextUInt();  // the game's sequence moved on
  ps->Play();
  engine.RunFrame();
  ASSERT_EQ(first.size(), 12u);
  EXPECT_TRUE(WorldPositions(*ps) == first);
}

// ---- spaces, gravity and shapes ----

TEST_F(ParticleSystemTest, WorldParticlesStayPutAndLocalOnesFollowTheNode) {
  for (ParticleSimulationSpace space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
    const bool local = space == ParticleSimulationSpace::Local;
    SCOPED_TRACE(local ? "local" : "world");
    ParticleSystem* ps = MakeEffect(
        [&](ParticleSystem& p) {
          p.SetSimulationSpace(space);
          p.SetShapeType(ParticleShapeType::Circle);
          p.SetShapeRadius(0.5f);
          p.SetBursts({{0.0f, 5}});
        },
        {1.0f, 2.0f, 0.0f});
    Frames(1);
    // Start speed is zero and no gravity is set, so in the next frame only the node's move can
    // change a world position.
    const std::vector<Vector2> before = WorldPositions(*ps);
    ASSERT_EQ(before.size(), 5u);
    for (const Vector2& p : before) EXPECT_LE(Vector2::Distance(p, {1.0f, 2.0f}), 0.5f + 1e-5f);
    ps->GetNode()->SetPosition({4.0f, 1.0f, 0.0f});
    Frames(1);
    const std::vector<Vector2> after = WorldPositions(*ps);
    ASSERT_EQ(after.size(), 5u);
    // The node goes from (1, 2) to (4, 1), which carries local particles by (3, -1) and leaves
    // world ones in place.
    const Vector2 shift = local ? Vector2(3.0f, -1.0f) : Vector2(0.0f, 0.0f);
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_NEAR(after[i].x, before[i].x + shift.x, 1e-4f) << i;
      EXPECT_NEAR(after[i].y, before[i].y + shift.y, 1e-4f) << i;
    }
    Object::DestroyImmediate(ps->GetNode());
  }
}

TEST_F(ParticleSystemTest, GravityPullsTowardWorldDownInATurnedScaledNode) {
  for (ParticleSimulationSpace space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
    SCOPED_TRACE(space == ParticleSimulationSpace::Local ? "local" : "world");
    ParticleSystem* ps = MakeEffect([&](ParticleSystem& p) {
      p.SetSimulationSpace(space);
      p.SetGravityModifier(1.0f);
      p.SetBursts({{0.0f, 1}});
    });
    // Turned and scaled before the first emission. If the pull were applied unconverted in node
    // space, this turn would send it sideways and the scale would double it, so both spaces must
    // give the same world fall.
    ps->GetNode()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    ps->GetNode()->SetLocalScale({2.0f, 2.0f, 1.0f});
    Frames(61);  // emitted in the first frame, then 60 steps of falling
    ASSERT_EQ(ps->GetParticleCount(), 1);
    const Vector2 p = ps->GetWorldPosition(ps->GetParticles()[0]);
    // Semi-implicit steps: y = -g dt^2 n (n + 1) / 2 after n steps.
    const float expected = -ParticleSystem::kGravity * kDt * kDt * 60.0f * 61.0f / 2.0f;
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, expected, 0.01f);
    Object::DestroyImmediate(ps->GetNode());
  }
}

// One row of the shape table. `angle` is the cone's largest lean from up in degrees, to either
// side, and `nodeAngle` turns the node about z before anything is emitted.
struct ShapeCase {
  const char* name;
  ParticleShapeType shape;
  float radius;
  float angle;
  float nodeAngle;
  ParticleSimulationSpace space;
  // Checks one particle: its spawn position and velocity in the world.
  std::function<void(const Vector2& position, const Vector2& velocity)> check;
};

// The arguments are swapped on purpose of measuring from +y: straight up gives 0 and (1, 0) gives
// 90. The absolute value makes left and right leans count alike.
float DegreesFromUp(const Vector2& v) { return std::fabs(std::atan2(v.x, v.y)) * Mathf::Rad2Deg; }

TEST_F(ParticleSystemTest, ShapesPlaceAndAimTheirParticles) {
  const ShapeCase cases[] = {
      {"point", ParticleShapeType::Point, 0.0f, 0.0f, 0.0f, ParticleSimulationSpace::Local,
       [](const Vector2& p, const Vector2& v) {
         EXPECT_NEAR(p.Magnitude(), 0.0f, 1e-6f);
         EXPECT_NEAR(v.Magnitude(), 1.0f, 1e-4f);
       }},
      {"circle", ParticleShapeType::Circle, 2.0f, 0.0f, 0.0f, ParticleSimulationSpace::Local,
       [](const Vector2& p, const Vector2& v) {
         EXPECT_LE(p.Magnitude(), 2.0f + 1e-5f);
         // Very near the centre the normalized position is too unstable to say which way is
         // outward.
         if (p.Magnitude() > 1e-3f) {
           // The dot product reaches 1 only if the velocity points straight outward, as its length
           // is the start speed of 1.
           EXPECT_NEAR(Vector2::Dot(p.Normalized(), v), 1.0f, 1e-3f) << "outward";
         }
       }},
      {"cone from a point", ParticleShapeType::Cone, 0.0f, 30.0f, 0.0f, ParticleSimulationSpace::Local,
       [](const Vector2& p, const Vector2& v) {
         EXPECT_NEAR(p.Magnitude(), 0.0f, 1e-6f);
         EXPECT_LE(DegreesFromUp(v), 30.0f + 1e-3f);
       }},
      {"cone from a segment", ParticleShapeType::Cone, 1.0f, 30.0f, 0.0f, ParticleSimulationSpace::Local,
       [](const Vector2& p, const Vector2& v) {
         EXPECT_NEAR(p.y, 0.0f, 1e-6f);
         EXPECT_LE(std::fabs(p.x), 1.0f + 1e-6f);
         EXPECT_LE(DegreesFromUp(v), 30.0f + 1e-3f);
         // Fanning out: a particle right of centre leans right.
         if (std::fabs(p.x) > 0.05f) {
           // The product is positive only when position and velocity have the same sign in x.
           // Particles near the middle go almost straight up and are left out.
           EXPECT_GT(p.x * v.x, 0.0f);
         }
       }},
      {"cone turned left, world space", ParticleShapeType::Cone, 0.0f, 0.0f, 90.0f, ParticleSimulationSpace::World,
       [](const Vector2& p, const Vector2& v) {
         // Up turned by 90 degrees points to -x, so the node's rotation must already be in a
         // world-space velocity.
         EXPECT_NEAR(v.x, -1.0f, 1e-4f);
         EXPECT_NEAR(v.y, 0.0f, 1e-4f);
       }},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* ps = MakeEffect([&](ParticleSystem& p) {
      p.SetShapeType(c.shape);
      p.SetShapeRadius(c.radius);
      p.SetShapeAngle(c.angle);
      p.SetSimulationSpace(c.space);
      p.SetStartSpeed(1.0f);
      p.SetBursts({{0.0f, 200}});
    });
    ps->GetNode()->SetLocalEulerAngles({0.0f, 0.0f, c.nodeAngle});
    Frames(1);  // new particles are where the shape put them
    ASSERT_EQ(ps->GetParticleCount(), 200);
    const Affine2D& m = ps->GetNode()->GetWorldMatrix();
    float widest = 0.0f;
    for (const Particle& p : ps->GetParticles()) {
      // Local particles store their velocity in node space and need the node's matrix, while world
      // ones are ready to use. ApplyVector suits a direction, which must not pick up the node's
      // position.
      const Vector2 v = c.space == ParticleSimulationSpace::World ? p.velocity : m.ApplyVector(p.velocity);
      c.check(ps->GetWorldPosition(p), v);
      widest = std::max(widest, DegreesFromUp(v));
    }
    // Staying inside the cone would also hold if everything went straight up, so one of the 200
    // must lean beyond 80 percent of the angle: 24 degrees for 30. Rows with a zero angle have no
    // spread to check.
    if (c.angle > 0.0f) {
      EXPECT_GT(widest, c.angle * 0.8f) << "the cone's spread is used";
    }
    Object::DestroyImmediate(ps->GetNode());
  }
}

// ---- activity, cloning, prefabs, pools ----

TEST_F(ParticleSystemTest, ActivationReplaysAndDeactivationClears) {
  for (bool playOnAwake : {true, false}) {
    SCOPED_TRACE(playOnAwake ? "play on awake" : "no play on awake");
    ParticleSystem* ps = MakeEffect([&](ParticleSystem& p) {
      p.SetPlayOnAwake(playOnAwake);
      p.SetBursts({{0.0f, 8}});
    });
    // Started by hand so that both cases have live particles for the deactivation to clear.
    if (!playOnAwake) ps->Play();
    Frames(1);
    EXPECT_EQ(ps->GetParticleCount(), 8);
    ps->GetNode()->SetActive(false);
    // The particles go during the SetActive call itself, with no frame needed in between.
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    Frames(2);
    ps->GetNode()->SetActive(true);
    Frames(1);
    // An earlier manual Play is not remembered: reactivating starts the effect only if it plays on
    // awake.
    EXPECT_EQ(ps->GetParticleCount(), playOnAwake ? 8 : 0);
    EXPECT_EQ(ps->IsPlaying(), playOnAwake);
    Object::DestroyImmediate(ps->GetNode());
  }
}

TEST_F(ParticleSystemTest, CloneCopiesTheSettingsButNotTheParticles) {
  ParticleSystem* original = MakeEffect([](ParticleSystem& p) {
    p.SetBursts({{0.0f, 12}, {0.5f, 3}});
    p.SetStartColor(ParticleColor::RandomBetween(Color(1, 0, 0, 1), Color(0, 0, 1, 1)));
    p.SetStartLifetime({0.5f, 2.0f});
    p.SetShapeType(ParticleShapeType::Circle);
    p.SetShapeRadius(0.3f);
    p.SetSimulationSpace(ParticleSimulationSpace::World);
    p.SetSizeOverLifetime(1.0f, 0.25f);
    p.SetMaxParticles(40);
  });
  Frames(1);
  ASSERT_EQ(original->GetParticleCount(), 12);
  // Changed while the original is already running, so it keeps going, but the clone copies the
  // setting and therefore stays idle until it is played explicitly.
  original->SetPlayOnAwake(false);
  Node* copyNode = original->GetNode()->Clone();
  auto* copy = copyNode->GetComponent<ParticleSystem>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetParticleCount(), 0);
  EXPECT_FALSE(copy->IsPlaying());
  EXPECT_TRUE(copy->GetBursts() == original->GetBursts());
  EXPECT_EQ(copy->GetStartColor(), original->GetStartColor());
  EXPECT_EQ(copy->GetStartLifetime(), original->GetStartLifetime());
  EXPECT_EQ(copy->GetShapeType(), ParticleShapeType::Circle);
  EXPECT_EQ(copy->GetShapeRadius(), 0.3f);
  EXPECT_EQ(copy->GetSimulationSpace(), ParticleSimulationSpace::World);
  EXPECT_EQ(copy->GetSizeOverLifetimeEnd(), 0.25f);
  EXPECT_EQ(copy->GetMaxParticles(), 40);
  EXPECT_FALSE(copy->GetLooping());
  copy->Play();
  Frames(1);
  EXPECT_EQ(copy->GetParticleCount(), 12);
  // The original is only one step older: its second burst is due at 0.5 s and its shortest
  // lifetime is 0.5 s, so the count must be untouched by the copy.
  EXPECT_EQ(original->GetParticleCount(), 12);
}

TEST_F(ParticleSystemTest, PrefabDeclaresAnEffect) {
  // Registered before the prefab is loaded, since the JSON names the component type and its fields
  // as text.
  RegisterEngineTypes();
  auto prefab = Prefab::Parse("test/sparkle", std::string(R"({
    "name": "Sparkle",
    "components": [{"type": "ParticleSystem", "fields": {
      "duration": 2, "looping": false, "startDelay": 0, "rateOverTime": 0,
      "startLifetime": [0.5, 1.5], "startSpeed": 0, "startSize": 0.2, "startRotation": [0, 90],
      "startColor": {"min": [1, 0, 0, 1], "max": "#0000FFFF"},
      "colorOverLifetimeEnd": [1, 1, 1, 0], "sizeOverLifetimeEnd": 0,
      "bursts": [{"time": 0, "count": 7}, [0.5, 3]],
      "shape": "Circle", "shapeRadius": 0.25, "simulationSpace": "World",
      "gravityModifier": 0.5, "maxParticles": 50, "sortingOrder": 4
    }}]
  })"));
  ASSERT_NE(prefab, nullptr);
  Node* node = prefab->Instantiate();
  ASSERT_NE(node, nullptr);
  auto* ps = node->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->GetDuration(), 2.0f);
  EXPECT_FALSE(ps->GetLooping());
  // A two-element array loads as the minimum and maximum of a range, and a single number as a
  // constant.
  EXPECT_EQ(ps->GetStartLifetime(), ParticleRange(0.5f, 1.5f));
  EXPECT_EQ(ps->GetStartRotation(), ParticleRange(0.0f, 90.0f));
  // The two ends are written in different forms, a channel array and a hex string with alpha last,
  // and both must load as plain colours.
  EXPECT_EQ(ps->GetStartColor(), ParticleColor::RandomBetween(Color(1, 0, 0, 1), Color(0, 0, 1, 1)));
  EXPECT_EQ(ps->GetColorOverLifetimeEnd(), Color(1, 1, 1, 0));
  EXPECT_EQ(ps->GetSizeOverLifetimeEnd(), 0.0f);
  ASSERT_EQ(ps->GetBursts().size(), 2u);
  // A burst may be an object with `time` and `count` or a [time, count] pair. This is the pair.
  EXPECT_EQ(ps->GetBursts()[1], (ParticleBurst{0.5f, 3}));
  EXPECT_EQ(ps->GetShapeType(), ParticleShapeType::Circle);
  EXPECT_EQ(ps->GetSimulationSpace(), ParticleSimulationSpace::World);
  EXPECT_EQ(ps->GetGravityModifier(), 0.5f);
  EXPECT_EQ(ps->GetMaxParticles(), 50);
  EXPECT_EQ(ps->GetSortingOrder(), 4);
  // It plays on awake with the declared values.
  Frames(1);
  // Only the burst at time 0 has fired: the rate is zero and the second burst waits until 0.5 s.
  EXPECT_EQ(ps->GetParticleCount(), 7);
}

TEST_F(ParticleSystemTest, BadPrefabValuesAreLoggedAndKeepTheDefaults) {
  RegisterEngineTypes();
  std::vector<std::string> lines;
  // Listens across both parsing and instantiating, so a message counts whichever step reports it.
  Log::SetListener([&](LogLevel, const std::string& line) { lines.push_back(line); });
  auto prefab = Prefab::Parse("test/broken_fx", std::string(R"({
    "components": [{"type": "ParticleSystem", "fields": {
      "shape": "Hexagon", "startLifetime": [1, 2, 3], "bursts": [{"time": 0}],
      "startColor": {"min": [1, 0, 0]}, "simulationSpace": 7, "startSpeed": 2
    }}]
  })"));
  ASSERT_NE(prefab, nullptr);
  Node* node = prefab->Instantiate();
  Log::SetListener(nullptr);
  ASSERT_NE(node, nullptr);
  auto* ps = node->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // Comparing with a freshly constructed component keeps this test valid when a default value
  // changes.
  const ParticleSystem defaults;
  EXPECT_EQ(ps->GetShapeType(), defaults.GetShapeType());
  EXPECT_EQ(ps->GetStartLifetime(), defaults.GetStartLifetime());
  // Holds both when the broken burst is left out of the list and when it is kept with a count of
  // zero.
  for (const ParticleBurst& b : ps->GetBursts()) EXPECT_EQ(b.count, 0) << "the broken burst emits nothing";
  EXPECT_EQ(ps->GetStartColor(), defaults.GetStartColor());
  EXPECT_EQ(ps->GetSimulationSpace(), defaults.GetSimulationSpace());
  EXPECT_EQ(ps->GetStartSpeed(), ParticleRange(2.0f)) << "the good field still loads";
  int32_t named = 0;
  for (const std::string& line : lines) {
    for (const char* field : {"shape", "startLifetime", "bursts", "startColor", "simulationSpace"}) {
      if (line.find(field) != std::string::npos) {
        ++named;
        // Stops at the first match, so a line naming two fields counts once. The total of 5
        // therefore stands for five log lines about the broken fields.
        break;
      }
    }
  }
  EXPECT_EQ(named, 5);
}

TEST_F(ParticleSystemTest, PooledEffectPlaysAfreshOnEverySpawn) {
  Node* templ = Node::Create("SparkTemplate");
  // An inactive template does not play, so only the spawned instances run the effect.
  templ->SetActive(false);
  auto* t = templ->AddComponent<ParticleSystem>();
  QuietOneShot(*t);
  t->SetBursts({{0.0f, 6}});
  ASSERT_TRUE(Pool::CreatePool("fx/spark", templ));
  for (float x : {2.0f, -1.0f}) {
    SCOPED_TRACE("spawn at " + std::to_string(x));
    Node* fx = Pool::Spawn("fx/spark", {x, 0.0f, 0.0f});
    ASSERT_NE(fx, nullptr);
    auto* ps = fx->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    Frames(1);
    ASSERT_EQ(ps->GetParticleCount(), 6);
    // Speed is zero and the shape is a point, so each particle sits on its node. A particle left
    // from the first spawn would show x = 2 in the second round.
    for (const Vector2& p : WorldPositions(*ps)) EXPECT_NEAR(p.x, x, 1e-5f);
    Pool::Despawn(fx);
    // The component is still readable after the despawn, because the pool puts the node away
    // rather than destroying it. Its particles are cleared straight away, without waiting for a
    // frame.
    EXPECT_EQ(ps->GetParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
  }
}

TEST_F(ParticleSystemTest, DestroyedSystemLeavesTheSimulation) {
  ParticleSystem* ps = MakeEffect([](ParticleSystem& p) {
    p.SetLooping(true);
    p.SetRateOverTime(60.0f);
  });
  Frames(1);
  auto& sim = engine->GetSystem<ParticleSimulationSystem>();
  EXPECT_EQ(sim.GetRunningCount(), 1);
  Object::Destroy(ps->GetNode());
  // Destroy, unlike the DestroyImmediate used elsewhere, takes effect later, so frames must run
  // before the count is read. The system loops, so it could not have left the simulation by
  // finishing.
  Frames(2);
  EXPECT_EQ(sim.GetRunningCount(), 0);
}

}  // namespace
}  // namespace engine
