// The machine steps the hospital stations added: saved states read back, the readings' drift,
// the heart trace and the occupancy test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Random.h"
#include "items/care/MachineSteps.h"
#include "tests/items/care/StationTestSupport.h"

namespace items::care {
namespace {

// Runs from zero without gaps, so the last value alone is enough to mark the valid range for
// SavedEnum.
enum class Three : int32_t { A = 0, B = 1, C = 2 };

// The cases include the neighbours just outside both ends, 3 and -1, where a wrong comparison
// would show first.
TEST(SavedEnumTest, AValueOutsideTheEnumerationReadsAsTheFirst) {
  const struct {
    int32_t saved;
    Three read;
  } cases[] = {{0, Three::A}, {1, Three::B}, {2, Three::C}, {3, Three::A}, {-1, Three::A}, {1000, Three::A}};
  for (const auto& c : cases) EXPECT_EQ(SavedEnum(c.saved, Three::C), c.read) << c.saved;
}

// The seed makes the run repeatable. Two readings start right on the limits, so the first steps
// already test the clamping.
TEST(DriftReadingsTest, EachReadingMovesAtMostTwoAndStaysInItsRange) {
  engine::Random::InitState(3);
  int32_t low = 60;
  int32_t high = 99;
  int32_t mid = 80;
  // Without this flag a drift that did nothing would pass the other checks.
  bool moved = false;
  for (int32_t i = 0; i < 500; ++i) {
    const int32_t before[] = {low, high, mid};
    DriftReadings({&low, &high, &mid}, 60, 99);
    const int32_t after[] = {low, high, mid};
    for (int32_t k = 0; k < 3; ++k) {
      ASSERT_LE(std::abs(after[k] - before[k]), READING_DRIFT);
      ASSERT_GE(after[k], 60);
      ASSERT_LE(after[k], 99);
      moved = moved || after[k] != before[k];
    }
  }
  EXPECT_TRUE(moved);
}

TEST(StartFourReadingsTest, TheReadingsStartInTheirBands) {
  engine::Random::InitState(5);
  for (int32_t i = 0; i < 200; ++i) {
    // The starting -1 lies outside each of the four bands, so a reading left unset fails.
    int32_t a = -1, b = -1, c = -1, d = -1;
    StartFourReadings(a, b, c, d);
    ASSERT_TRUE(a >= 10 && a <= 29 && b >= 30 && b <= 59 && c >= 60 && c <= 89 && d >= 10 && d <= 88);
  }
}

class StationStepsTest : public stationtest::StationTest {};

TEST_F(StationStepsTest, ATraceRunsOnceAndStopsOnItsFirstFrame) {
  engine::Node* node = engine::Node::Create("ECG", layer);
  core::FrameAnimation* trace = itemtest::AddFrameAnim(node, 3);
  RunTrace(trace, true);
  EXPECT_TRUE(trace->isPlaying);
  EXPECT_FALSE(trace->isLoop);
  Seconds(1.0f);
  EXPECT_FALSE(trace->isPlaying);
  EXPECT_EQ(trace->curFrame, 2) << "stays on its last frame";
  RunTrace(trace, false);
  EXPECT_EQ(trace->curFrame, 0);
  EXPECT_FALSE(trace->isPlaying);
  // A station without a trace passes null, which has to be accepted quietly.
  RunTrace(nullptr, true);
}

// The item on the table is a cup, so HoldsChild is true for an attached item that is no character.
// Once the cup is destroyed and a frame has passed, the table must stop counting it, although
// nobody released it.
TEST_F(StationStepsTest, AnItemHoldsAChildOnlyWhileALivingOneIsOnIt) {
  items::BaseItem* table = Thing("table", 0.0f);
  EXPECT_FALSE(HoldsChild(*table));
  items::BaseItem* cup = Thing("cup", 2.0f);
  ASSERT_TRUE(table->AttachItem(cup, items::DepthType::Front, items::BaseItem::AttachType::Place, true));
  EXPECT_TRUE(HoldsChild(*table));
  engine::Object::Destroy(cup->GetNode());
  Frames(1);
  EXPECT_FALSE(HoldsChild(*table));
}

}  // namespace
}  // namespace items::care
