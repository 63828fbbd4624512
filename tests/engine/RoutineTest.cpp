// Routines: when each kind of wait resumes, stopping, host destruction, nesting and errors.
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Async.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "tests/support/EngineTest.h"

using engine::Behaviour;
using engine::Node;
using engine::Routine;
using engine::RoutineHandle;
using engine::RoutineWait;
using engine::Time;

namespace {

// Where in the frame we are, set by a system that runs just before the engine's own.
std::string phase = "outside";

// Each callback overwrites the shared label, which then stays until the next callback. Order -1
// matters: the label must already have changed when the engine's own work in the same phase
// resumes a routine, or stamps would show the phase before. OnAfterDestroy puts back "outside", so
// code that a test runs between two Frames calls is stamped as outside a frame.
class PhaseProbe : public engine::EngineSystem {
 public:
  int32_t Order() const override { return -1; }
  void OnInput() override { phase = "update"; }
  void OnAfterUpdate() override { phase = "after-update"; }
  void OnRender() override { phase = "render"; }
  void OnEndOfFrame() override { phase = "end-of-frame"; }
  void OnAfterDestroy() override { phase = "outside"; }
};

// Joins frame number and phase, so a step in the Update of frame 2 gives "f2:update". The count
// has already moved on when Frames returns: after Frames(4), which runs frames 0 to 3, a stamp
// reads "f4:outside".
std::string Stamp() { return "f" + std::to_string(Time::GetFrameCount()) + ":" + phase; }

class Host : public Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(Host, Behaviour)

 public:
  // Runs in Update of the given frame.
  int32_t atFrame = -1;
  // Called when the frame count equals atFrame. The default of -1 matches no frame, as counting
  // starts at 0. A test can arm the same host again by setting both fields to a later frame.
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate && Time::GetFrameCount() == atFrame) onUpdate();
  }
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct Sentinel {
  // Shared with the test, so the flag can still be read after the coroutine frame is gone. It must
  // not be null, because the destructor writes through it.
  std::shared_ptr<bool> gone;
  explicit Sentinel(std::shared_ptr<bool> flag) : gone(std::move(flag)) {}
  // Deleting the copy also rules out an implicit move. A second instance would set the flag when
  // it died, while the coroutine frame was still alive.
  Sentinel(const Sentinel&) = delete;
  ~Sentinel() { *gone = true; }
};

// A request that a test finishes by hand: it counts as done from the moment the flag is set, so
// the test picks the exact frame and phase.
class DoneFlagOperation : public engine::AsyncOperation {
 public:
  bool done = false;
  bool IsDone() const override { return done; }
};

// The waits are taken by value so that they live in the coroutine frame; a reference to the
// caller's temporary list would dangle after the first suspension. The list behind out belongs to
// the test and must outlive the routine. With n waits a full run leaves n + 1 stamps, the first
// made inside StartRoutine.
Routine WaitChain(std::vector<RoutineWait> waits, std::vector<std::string>* out) {
  out->push_back(Stamp());
  for (RoutineWait& w : waits) {
    co_await std::move(w);
    out->push_back(Stamp());
  }
}

// Counts frames forever, holding a sentinel.
Routine Ticker(std::shared_ptr<bool> gone, int32_t* steps) {
  // As a local of the coroutine, this dies when the frame is destroyed. The loop has no exit, so a
  // set flag shows that the routine was ended from outside.
  Sentinel sentinel(std::move(gone));
  for (;;) {
    // Counted before the wait, so the total is one for the start plus one for each frame run
    // since: after Frames(2) it is 3.
    ++*steps;
    co_await engine::NextFrame();
  }
}

class RoutineTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The returned system is not needed here; the call is made so that the engine has the probe
    // and runs its callbacks.
    eng->GetSystem<PhaseProbe>();
    phase = "outside";
    // Keeps error lines only, so tests can count them exactly without other log levels getting in.
    // The listener captures this, so TearDown has to remove it before the fixture goes away.
    engine::Log::SetListener([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    engine::Log::SetListener(nullptr);
    EngineTest::TearDown();
  }
  Host* MakeHost(const std::string& name = "Host") { return Node::Create(name)->AddComponent<Host>(); }

  std::vector<std::string> errors;
};

struct WaitCase {
  const char* name;
  // A function rather than a finished list, because the parameters are created before any test
  // runs. The waits are thus built when the routine starts, in the running frame, and each run
  // gets fresh ones that WaitChain may move from.
  std::function<std::vector<RoutineWait>()> waits;
  std::vector<std::string> stamps;
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

}  // namespace

// Each routine starts in the Update of frame 2 and records where each step ran.
TEST_P(RoutineWaitTest, StepsRunInTheExpectedFrameAndPhase) {
  const WaitCase& c = GetParam();
  std::vector<std::string> stamps;
  Host* host = MakeHost();
  host->atFrame = 2;
  // Frame 2 rather than frame 0 shows the difference between a step in Update and one resumed
  // later in the same frame. The lambda refers to locals of the test, which stay alive through
  // Frames.
  host->onUpdate = [&] { engine::StartRoutine(host, WaitChain(c.waits(), &stamps)); };
  // Enough for the slowest case, which ends in frame 32.
  Frames(40);
  EXPECT_EQ(stamps, c.stamps);
}

// At 60 frames a second, half a second is 30 frames, so a wait begun in frame 2 ends in frame 32;
// a quarter is 15 frames and ends in frame 17. Waits already satisfied when awaited (zero seconds,
// a true condition, a finished or null request) still cost one frame, hence f3. EndOfFrame can
// resume in the frame it was awaited in, because that phase is still ahead during Update. The last
// argument turns each name into part of the test name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(
        WaitCase{"NextFrameTwice", [] { return std::vector<RoutineWait>{engine::NextFrame(), engine::NextFrame()}; },
                 {"f2:update", "f3:after-update", "f4:after-update"}},
        WaitCase{"EndOfFrameTwice", [] { return std::vector<RoutineWait>{engine::EndOfFrame(), engine::EndOfFrame()}; },
                 {"f2:update", "f2:end-of-frame", "f3:end-of-frame"}},
        WaitCase{"EndOfFrameThenNextFrame",
                 [] { return std::vector<RoutineWait>{engine::EndOfFrame(), engine::NextFrame()}; },
                 {"f2:update", "f2:end-of-frame", "f3:after-update"}},
        WaitCase{"HalfSecondScaled", [] { return std::vector<RoutineWait>{engine::WaitSeconds(0.5f)}; },
                 {"f2:update", "f32:after-update"}},
        WaitCase{"QuarterSecondReal", [] { return std::vector<RoutineWait>{engine::WaitRealSeconds(0.25f)}; },
                 {"f2:update", "f17:after-update"}},
        WaitCase{"ZeroSeconds", [] { return std::vector<RoutineWait>{engine::WaitSeconds(0.0f)}; },
                 {"f2:update", "f3:after-update"}},
        WaitCase{"UntilFrameFive",
                 [] { return std::vector<RoutineWait>{engine::WaitUntil([] { return Time::GetFrameCount() >= 5; })}; },
                 {"f2:update", "f5:after-update"}},
        WaitCase{"UntilAlreadyTrue", [] { return std::vector<RoutineWait>{engine::WaitUntil([] { return true; })}; },
                 {"f2:update", "f3:after-update"}},
        WaitCase{"RequestAlreadyDone",
                 [] {
                   auto op = std::make_shared<DoneFlagOperation>();
                   op->done = true;
                   return std::vector<RoutineWait>{engine::WaitFor(op)};
                 },
                 {"f2:update", "f3:after-update"}},
        WaitCase{"NullRequest", [] { return std::vector<RoutineWait>{engine::WaitFor(nullptr)}; },
                 {"f2:update", "f3:after-update"}}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

namespace {

Routine FirstStepSetsFlag(bool* flag, int32_t* laterSteps) {
  *flag = true;
  co_await engine::NextFrame();
  ++*laterSteps;
}

Routine NoWaits(int32_t* runs) {
  ++*runs;
  co_return;
}

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
  Host* host = MakeHost();
  bool flag = false;
  int32_t later = 0;
  // The call to the coroutine function only creates the routine; its body begins when StartRoutine
  // takes it. That first step runs up to the first co_await before the handle is returned.
  RoutineHandle h = engine::StartRoutine(host, FirstStepSetsFlag(&flag, &later));
  EXPECT_TRUE(flag);
  EXPECT_EQ(later, 0);
  EXPECT_TRUE(h.IsRunning());
  // Started before frame 0, so the next frame is frame 0 itself and one frame is enough to finish.
  Frames(1);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(h.IsDone());

  int32_t runs = 0;
  RoutineHandle quick = engine::StartRoutine(host, NoWaits(&runs));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(quick.IsDone());
}

TEST_F(RoutineTest, StartOnNullHostRunsNothing) {
  int32_t runs = 0;
  // The routine object is created and then dropped without running its body. The caller still gets
  // a usable handle that reports done, and one error is logged.
  RoutineHandle h = engine::StartRoutine(nullptr, NoWaits(&runs));
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RoutineTest, StopOneLeavesTheOthers) {
  Host* host = MakeHost();
  auto goneA = std::make_shared<bool>(false);
  auto goneB = std::make_shared<bool>(false);
  int32_t stepsA = 0;
  int32_t stepsB = 0;
  RoutineHandle a = engine::StartRoutine(host, Ticker(goneA, &stepsA));
  RoutineHandle b = engine::StartRoutine(host, Ticker(goneB, &stepsB));
  Frames(2);
  // Both routines have taken 3 steps here: one at the start and one in each of frames 0 and 1. A
  // then stays at 3, while B takes three more and reaches 6.
  a.Stop();
  EXPECT_TRUE(*goneA);  // frame destroyed at once
  EXPECT_TRUE(a.IsDone());
  Frames(3);
  EXPECT_EQ(stepsA, 3);
  EXPECT_EQ(stepsB, 6);
  EXPECT_FALSE(*goneB);
  EXPECT_EQ(engine::CountRoutines(host), 1);
}

namespace {

Routine StopsItself(RoutineHandle* self, std::vector<std::string>* out) {
  // This wait is needed before self is used: the first step runs inside StartRoutine, when the
  // caller's handle variable has not been assigned yet.
  co_await engine::NextFrame();
  out->push_back("before");
  self->Stop();
  out->push_back("after stop");  // still runs: the stop takes effect at the next wait
  co_await engine::NextFrame();
  out->push_back("never");
}

}  // namespace

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  Host* host = MakeHost();
  std::vector<std::string> out;
  RoutineHandle self = engine::StartRoutine(host, StopsItself(&self, &out));
  Frames(3);
  EXPECT_EQ(out, (std::vector<std::string>{"before", "after stop"}));
  EXPECT_TRUE(self.IsDone());
}

TEST_F(RoutineTest, StopAllStopsOnlyThatHostsRoutines) {
  Host* a = MakeHost("A");
  Host* b = MakeHost("B");
  auto gone1 = std::make_shared<bool>(false);
  auto gone2 = std::make_shared<bool>(false);
  auto gone3 = std::make_shared<bool>(false);
  int32_t s1 = 0;
  int32_t s2 = 0;
  int32_t s3 = 0;
  engine::StartRoutine(a, Ticker(gone1, &s1));
  engine::StartRoutine(a, Ticker(gone2, &s2));
  engine::StartRoutine(b, Ticker(gone3, &s3));
  int32_t calls = 0;
  // With no delay and a period of one frame this fires in frames 0, 1 and 2. Reaching 3 calls
  // means it went on through the two frames after StopAllRoutines.
  engine::Scheduler::InvokeRepeating(a, 0.0f, 1.0f / 60.0f, [&] { ++calls; });
  Frames(1);
  engine::StopAllRoutines(a);
  EXPECT_TRUE(*gone1);
  EXPECT_TRUE(*gone2);
  EXPECT_FALSE(*gone3);
  EXPECT_EQ(engine::CountRoutines(a), 0);
  Frames(2);
  // The start and frame 0 give 2 steps for the stopped routine; the one on the other host adds
  // frames 1 and 2 and reaches 4.
  EXPECT_EQ(s1, 2);
  EXPECT_EQ(s3, 4);
  EXPECT_EQ(calls, 3);  // scheduled calls are not routines
}

TEST_F(RoutineTest, DestroyingTheHostEndsItsRoutines) {
  Host* host = MakeHost();
  auto gone = std::make_shared<bool>(false);
  int32_t steps = 0;
  RoutineHandle h = engine::StartRoutine(host, Ticker(gone, &steps));
  host->atFrame = 3;
  // Destroy is deferred to the end of the frame, so the ticker still takes its step after this
  // Update. DestroyImmediate in the next test leaves no such extra step.
  host->onUpdate = [&] { engine::Object::Destroy(host->GetNode()); };
  Frames(4);  // frames 0..3; destroyed at the end of frame 3
  EXPECT_TRUE(*gone);
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(steps, 5);  // first step, then frames 0..3
  Frames(3);
  EXPECT_EQ(steps, 5);
}

TEST_F(RoutineTest, DestroyImmediateOfTheHostComponentEndsItsRoutines) {
  Node* node = Node::Create("N");
  Host* host = node->AddComponent<Host>();
  auto gone = std::make_shared<bool>(false);
  int32_t steps = 0;
  engine::StartRoutine(host, Ticker(gone, &steps));
  Frames(1);
  // Removes just the component while its node stays, so the routine's life hangs on the host
  // component and not on the node. The 2 steps are the start and frame 0.
  engine::Object::DestroyImmediate(host);
  Frames(2);
  EXPECT_TRUE(*gone);
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, EngineShutdownFreesSuspendedRoutines) {
  Host* host = MakeHost();
  auto gone = std::make_shared<bool>(false);
  int32_t steps = 0;
  engine::StartRoutine(host, Ticker(gone, &steps));
  Frames(1);
  // Destroys the engine while the ticker is suspended. The flag is owned jointly with the test, so
  // it can be read afterwards.
  eng.reset();
  EXPECT_TRUE(*gone);
}

namespace {

Routine Child(std::vector<std::string>* out, std::shared_ptr<bool> gone) {
  Sentinel sentinel(std::move(gone));
  out->push_back("child 1 " + Stamp());
  co_await engine::NextFrame();
  out->push_back("child 2 " + Stamp());
  co_await engine::NextFrame();
  out->push_back("child 3 " + Stamp());
}

Routine Parent(std::vector<std::string>* out, std::shared_ptr<bool> childGone) {
  out->push_back("parent 1 " + Stamp());
  // The child's first step runs at once, within the parent's own step, and the parent resumes in
  // the frame in which the child finishes. Nesting by itself therefore costs no extra frame.
  co_await Child(out, std::move(childGone));
  out->push_back("parent 2 " + Stamp());
  co_await engine::NextFrame();
  out->push_back("parent 3 " + Stamp());
}

Routine WaitsForHandle(RoutineHandle other, std::vector<std::string>* out) {
  // Waits for a routine that was started elsewhere and runs on its own, unlike the co_await of a
  // new routine in Parent. The handle is held by value in the coroutine frame.
  co_await other;
  out->push_back("waiter " + Stamp());
}

}  // namespace

TEST_F(RoutineTest, NestedRoutineIsAwaitedAndTheParentGoesOnInTheSameFrame) {
  Host* host = MakeHost();
  std::vector<std::string> out;
  auto childGone = std::make_shared<bool>(false);
  host->atFrame = 1;
  host->onUpdate = [&] { engine::StartRoutine(host, Parent(&out, childGone)); };
  Frames(6);
  EXPECT_EQ(out, (std::vector<std::string>{"parent 1 f1:update", "child 1 f1:update", "child 2 f2:after-update",
                                           "child 3 f3:after-update", "parent 2 f3:after-update",
                                           "parent 3 f4:after-update"}));
  EXPECT_TRUE(*childGone);
}

TEST_F(RoutineTest, StoppingTheParentStopsTheNestedRoutine) {
  Host* host = MakeHost();
  std::vector<std::string> out;
  auto childGone = std::make_shared<bool>(false);
  RoutineHandle parent = engine::StartRoutine(host, Parent(&out, childGone));
  // The nested routine counts as a routine of the same host, so one StartRoutine gives two.
  // Stopping the parent must bring the count to 0, not 1.
  EXPECT_EQ(engine::CountRoutines(host), 2);
  parent.Stop();
  EXPECT_TRUE(*childGone);
  EXPECT_EQ(engine::CountRoutines(host), 0);
  Frames(4);
  EXPECT_EQ(out.size(), 2u);  // parent 1, child 1
}

TEST_F(RoutineTest, AwaitingAHandleOfAnotherHost) {
  Host* a = MakeHost("A");
  Host* b = MakeHost("B");
  std::vector<std::string> out;
  auto gone = std::make_shared<bool>(false);
  RoutineHandle child = engine::StartRoutine(a, Child(&out, gone));
  engine::StartRoutine(b, WaitsForHandle(child, &out));
  // Started before frame 0, the child takes its second step in frame 0 and ends in frame 1. The
  // waiter, though it belongs to another host, goes on in that same frame and phase.
  Frames(4);
  EXPECT_EQ(out, (std::vector<std::string>{"child 1 f0:outside", "child 2 f0:after-update", "child 3 f1:after-update",
                                           "waiter f1:after-update"}));

  // A finished handle (and an empty one) does not make the waiter wait.
  out.clear();
  engine::StartRoutine(b, WaitsForHandle(child, &out));
  engine::StartRoutine(b, WaitsForHandle(RoutineHandle{}, &out));
  EXPECT_EQ(out, (std::vector<std::string>{"waiter f4:outside", "waiter f4:outside"}));
}

TEST_F(RoutineTest, WaiterOfAStoppedRoutineGoesOnNextFrame) {
  Host* a = MakeHost("A");
  Host* b = MakeHost("B");
  std::vector<std::string> out;
  int32_t steps = 0;
  RoutineHandle ticker = engine::StartRoutine(a, Ticker(std::make_shared<bool>(false), &steps));
  engine::StartRoutine(b, WaitsForHandle(ticker, &out));
  Frames(2);
  EXPECT_TRUE(out.empty());
  // Called between frames, after frames 0 and 1. The waiter is released by this but does not run
  // inside the call: its stamp would then be "f2:outside" instead of "f2:after-update".
  engine::Object::DestroyImmediate(a->GetNode());
  Frames(1);
  EXPECT_EQ(out, (std::vector<std::string>{"waiter f2:after-update"}));
}

namespace {

Routine AwaitsRequest(std::shared_ptr<DoneFlagOperation> op, std::vector<std::string>* out) {
  // The shared pointer is a by-value parameter, so the coroutine frame keeps the request alive
  // while it waits.
  co_await op;
  out->push_back(Stamp());
}

}  // namespace

TEST_F(RoutineTest, RequestWaitResumesOnceDoneAndNotBefore) {
  Host* host = MakeHost();
  std::vector<std::string> out;
  auto op = std::make_shared<DoneFlagOperation>();
  engine::StartRoutine(host, AwaitsRequest(op, &out));
  host->atFrame = 5;
  // Set in the Update of frame 5, the flag is seen by the check after Update in the same frame.
  // Frames(5) covers frames 0 to 4 and so must leave the list empty.
  host->onUpdate = [&] { op->done = true; };
  Frames(5);
  EXPECT_TRUE(out.empty());
  Frames(1);
  EXPECT_EQ(out, (std::vector<std::string>{"f5:after-update"}));

  // Already done when awaited: still the next frame, never in the same step.
  out.clear();
  host->atFrame = 6;
  host->onUpdate = [&] { engine::StartRoutine(host, AwaitsRequest(op, &out)); };
  Frames(1);
  EXPECT_TRUE(out.empty());
  Frames(1);
  EXPECT_EQ(out, (std::vector<std::string>{"f7:after-update"}));
}

namespace {

Routine Throws(std::shared_ptr<bool> gone, int32_t* steps) {
  Sentinel sentinel(std::move(gone));
  ++*steps;
  co_await engine::NextFrame();
  ++*steps;
  throw std::runtime_error("broken step");
}

Routine ThrowsAtOnce() {
  throw std::runtime_error("broken first step");
  // Not reached, but it makes the function a coroutine. Without it the exception would leave the
  // plain call, before StartRoutine was entered.
  co_return;
}

Routine ConditionThrows(std::shared_ptr<bool> gone, int32_t* steps) {
  Sentinel sentinel(std::move(gone));
  // The return type is spelled out because the body has no return statement and would otherwise be
  // deduced as void, which is no condition.
  co_await engine::WaitUntil([]() -> bool { throw std::runtime_error("broken condition"); });
  ++*steps;
}

}  // namespace

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
  Host* host = MakeHost();
  auto gone = std::make_shared<bool>(false);
  auto otherGone = std::make_shared<bool>(false);
  int32_t steps = 0;
  int32_t otherSteps = 0;
  RoutineHandle bad = engine::StartRoutine(host, Throws(gone, &steps));
  engine::StartRoutine(host, Ticker(otherGone, &otherSteps));
  // The bad routine throws in frame 0, on its second step. The ticker beside it takes its first
  // step and three more, so 4 shows that the exception neither stopped it nor cut the frame short.
  Frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(*gone);
  EXPECT_TRUE(bad.IsDone());
  EXPECT_EQ(otherSteps, 4);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken step"), std::string::npos);
  // The log line has to mention the host as well as the exception text, so that a failure can be
  // traced to its owner.
  EXPECT_NE(errors[0].find("Host"), std::string::npos);

  RoutineHandle atOnce = engine::StartRoutine(host, ThrowsAtOnce());
  EXPECT_TRUE(atOnce.IsDone());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("broken first step"), std::string::npos);

  auto condGone = std::make_shared<bool>(false);
  int32_t condSteps = 0;
  RoutineHandle cond = engine::StartRoutine(host, ConditionThrows(condGone, &condSteps));
  Frames(2);
  EXPECT_TRUE(cond.IsDone());
  EXPECT_TRUE(*condGone);
  EXPECT_EQ(condSteps, 0);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[2].find("broken condition"), std::string::npos);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
  Host* host = MakeHost();
  std::vector<std::string> scaled;
  std::vector<std::string> real;
  Time::SetTimeScale(0.0f);
  engine::StartRoutine(host, WaitChain({engine::WaitSeconds(0.5f)}, &scaled));
  engine::StartRoutine(host, WaitChain({engine::WaitRealSeconds(0.5f)}, &real));
  // The real wait ends in frame 29, the 30th frame. The scaled one gains no time in these 60
  // frames and holds just its first stamp. At scale 2 each frame then counts 1/30 s, so it ends in
  // the 15th frame from frame 60, which is frame 74.
  Frames(60);
  EXPECT_EQ(real, (std::vector<std::string>{"f0:outside", "f29:after-update"}));
  EXPECT_EQ(scaled.size(), 1u);
  Time::SetTimeScale(2.0f);
  Frames(20);
  // Fifteen frames at double speed make half a second.
  EXPECT_EQ(scaled, (std::vector<std::string>{"f0:outside", "f74:after-update"}));
}
