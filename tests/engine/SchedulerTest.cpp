// Scheduled calls: the frames they fire on, the time scale, cancelling and host destruction.
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "tests/support/EngineErrorsTest.h"

using engine::Behaviour;
using engine::InvokeId;
using engine::Node;
using engine::Scheduler;
using engine::Time;

namespace {

class Caller : public Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(Caller, Behaviour)

 public:
  int32_t atFrame = -1;
  // Lets a test act from inside Update. With atFrame left at -1 it is not called, as frames count
  // from 0.
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate && Time::GetFrameCount() == atFrame) onUpdate();
  }
};

class SchedulerTest : public testsupport::EngineErrorsTest {
 protected:
  Caller* MakeHost(const std::string& name = "Host") { return Node::Create(name)->AddComponent<Caller>(); }
  // The closure reads the frame number when it fires, not when it is made. It keeps a bare
  // pointer, so the vector must outlive the scheduled call.
  std::function<void()> RecordFrame(std::vector<int32_t>* frames) {
    return [frames] { frames->push_back(Time::GetFrameCount()); };
  }
};

struct FireCase {
  const char* name;
  float delay;
  float period;  // < 0: once
  int32_t scheduleInFrame;  // -1: before the first frame
  // The complete list of frames the call fires on; an extra call fails the test just as a missing
  // one does.
  std::vector<int32_t> frames;
};

class SchedulerFireTest : public SchedulerTest, public ::testing::WithParamInterface<FireCase> {};

}  // namespace

// 60 frames at 60 fps; frame k ends (k + 1) / 60 s after a call scheduled before frame 0.
TEST_P(SchedulerFireTest, FiresOnTheExpectedFrames) {
  const FireCase& c = GetParam();
  Caller* host = MakeHost();
  std::vector<int32_t> frames;
  // One lambda serves both ways of scheduling: called directly before frame 0, or stored in the
  // host and run in its Update. It refers to locals, which live until Frames has returned.
  auto schedule = [&] {
    if (c.period < 0.0f) {
      Scheduler::Invoke(host, c.delay, RecordFrame(&frames));
    } else {
      Scheduler::InvokeRepeating(host, c.delay, c.period, RecordFrame(&frames));
    }
  };
  if (c.scheduleInFrame < 0) {
    schedule();
  } else {
    host->atFrame = c.scheduleInFrame;
    host->onUpdate = schedule;
  }
  Frames(60);
  EXPECT_EQ(frames, c.frames);
}

// Frame 29 ends at 30/60 = 0.5 s, and a 0.1 s delay set in frame 2 takes 6 frames, giving 8.
// Repeats are counted from the time the call was due, not from the frame it fired in: due times 0,
// 0.25 and 0.5 give frames 0, 14 and 29, where counting from the end of frame 0 would give 15. A
// period shorter than a frame fires once a frame, with no catching up.
INSTANTIATE_TEST_SUITE_P(Calls, SchedulerFireTest,
                         ::testing::Values(FireCase{"OnceHalfSecond", 0.5f, -1.0f, -1, {29}},
                                           FireCase{"OnceNoDelay", 0.0f, -1.0f, -1, {0}},
                                           FireCase{"OnceNegativeDelay", -3.0f, -1.0f, -1, {0}},
                                           FireCase{"OnceNoDelayDuringUpdate", 0.0f, -1.0f, 2, {2}},
                                           FireCase{"OnceTenthDuringUpdate", 0.1f, -1.0f, 2, {8}},
                                           FireCase{"RepeatingAtOnceThenQuarter", 0.0f, 0.25f, -1, {0, 14, 29, 44, 59}},
                                           FireCase{"RepeatingHalfSecond", 0.5f, 0.5f, -1, {29, 59}},
                                           FireCase{"RepeatingFasterThanFrames", 0.0f, 0.001f, 55,
                                                    {55, 56, 57, 58, 59}}),
                         [](const ::testing::TestParamInfo<FireCase>& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, TimeScaleZeroFreezesCalls) {
  Caller* host = MakeHost();
  std::vector<int32_t> once;
  std::vector<int32_t> repeating;
  Scheduler::Invoke(host, 0.5f, RecordFrame(&once));
  Scheduler::InvokeRepeating(host, 0.25f, 0.25f, RecordFrame(&repeating));
  Frames(10);
  Time::SetTimeScale(0.0f);
  // Frames 10 to 109 add no scaled time. Of the 15 frames the repeating call needs, 10 have
  // passed, so it fires on the fifth frame from 110, which is 114, and then every 15 frames.
  Frames(100);
  EXPECT_TRUE(once.empty());
  EXPECT_TRUE(repeating.empty());
  Time::SetTimeScale(1.0f);
  Frames(40);
  // 10 frames before the pause, 20 (or 5) after it.
  EXPECT_EQ(once, (std::vector<int32_t>{129}));
  EXPECT_EQ(repeating, (std::vector<int32_t>{114, 129, 144}));
}

TEST_F(SchedulerTest, CancelByIdAndByHost) {
  Caller* a = MakeHost("A");
  Caller* b = MakeHost("B");
  std::vector<int32_t> a1;
  std::vector<int32_t> a2;
  std::vector<int32_t> b1;
  InvokeId first = Scheduler::InvokeRepeating(a, 0.0f, 0.1f, RecordFrame(&a1));
  Scheduler::InvokeRepeating(a, 0.0f, 0.1f, RecordFrame(&a2));
  Scheduler::InvokeRepeating(b, 0.0f, 0.1f, RecordFrame(&b1));
  // Runs frame 0, where all three calls fire. The period of 0.1 s is 6 frames, so the next ones
  // are due in frames 5 and 11; each cancel falls between two of these.
  Frames(1);
  Scheduler::CancelInvoke(first);
  EXPECT_FALSE(Scheduler::IsInvoking(first));
  EXPECT_TRUE(Scheduler::IsInvoking(a));
  Frames(6);
  Scheduler::CancelInvoke(a);
  EXPECT_FALSE(Scheduler::IsInvoking(a));
  Frames(6);
  EXPECT_EQ(a1, (std::vector<int32_t>{0}));
  EXPECT_EQ(a2, (std::vector<int32_t>{0, 5}));
  EXPECT_EQ(b1, (std::vector<int32_t>{0, 5, 11}));

  // A repeating call that cancels itself from inside.
  std::vector<int32_t> self;
  // Declared before the call because the closure captures it by reference and reads the value
  // assigned later. A period of 0 fires once in each frame, from frame 13 on, as 13 frames have
  // run.
  InvokeId id = InvokeId::None;
  id = Scheduler::InvokeRepeating(b, 0.0f, 0.0f, [&] {
    self.push_back(Time::GetFrameCount());
    if (self.size() == 3) Scheduler::CancelInvoke(id);
  });
  Frames(5);
  EXPECT_EQ(self, (std::vector<int32_t>{13, 14, 15}));
}

TEST_F(SchedulerTest, DestroyedHostTakesItsCallsWithIt) {
  Caller* host = MakeHost();
  auto captured = std::make_shared<int32_t>(0);
  std::vector<int32_t> frames;
  // The body does not use captured; the closure holds a copy so that the use count shows when the
  // closure itself is destroyed.
  Scheduler::Invoke(host, 0.5f, [captured, &frames] { frames.push_back(Time::GetFrameCount()); });
  Scheduler::InvokeRepeating(host, 0.0f, 0.1f, [captured] { ++*captured; });
  host->atFrame = 10;
  host->onUpdate = [host] { engine::Object::Destroy(host->GetNode()); };
  // Frames 0 to 10. The next repeat would be due in frame 11 and the single call in frame 29, both
  // after the host is gone. A use count of 1 then means that the test holds the last reference.
  Frames(11);
  // Still alive during frame 10: the repeating call fired in frames 0 and 5.
  EXPECT_EQ(*captured, 2);
  EXPECT_EQ(captured.use_count(), 1);  // the closures are gone
  Frames(40);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(*captured, 2);
}

TEST_F(SchedulerTest, ThrowingCallIsLoggedAndKeepsRepeating) {
  Caller* host = MakeHost();
  int32_t calls = 0;
  // An exception ends that one call, not the schedule: each of the three frames calls again and
  // logs its own error.
  Scheduler::InvokeRepeating(host, 0.0f, 0.0f, [&] {
    ++calls;
    throw std::runtime_error("call failed");
  });
  Frames(3);
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("call failed"), std::string::npos);
}

TEST_F(SchedulerTest, BadArgumentsAreRefused) {
  // A missing host or an empty callback gives the None id and one logged error, without an
  // exception.
  EXPECT_EQ(Scheduler::Invoke(nullptr, 0.0f, [] {}), InvokeId::None);
  EXPECT_EQ(Scheduler::InvokeRepeating(MakeHost(), 0.0f, 1.0f, nullptr), InvokeId::None);
  EXPECT_EQ(errors.size(), 2u);
}
