// The soak's books on small censuses: what they call lost, made, moved and unexplained.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/soak/SoakAccount.h"

namespace {

using soak::Census;
using soak::ItemEvent;

// Each item gets the kind "cup", as the cases turn on lists and not on kinds. Maps 1 and 2 count
// as entered by default; without that, an unlogged item there would pass as a first visit instead
// of a fault.
Census Of(const std::vector<std::pair<uint32_t, std::string>>& items, std::set<int32_t> maps = {1, 2}) {
  Census c;
  for (const auto& [index, list] : items) c.items[index] = {list, "cup"};
  c.maps = std::move(maps);
  return c;
}

struct Case {
  const char* what;
  Census before;
  Census after;
  std::vector<ItemEvent> events;
  // Expected faults, and one list's figures.
  size_t faults;
  std::string list;
  soak::ListFigures figures;
};

TEST(SoakAccountTest, EveryItemIsWhereTheLogSaysOrAFault) {
  // Figures not named in a case are 0. "removed yet saved" and "index given again" expect the same
  // figures and differ only in the faults: in the second, the making line after the removal
  // explains why 1001 is still saved.
  const std::vector<Case> cases = {
      {"kept", Of({{1001, "map 1"}}), Of({{1001, "map 1"}}), {}, 0, "map 1", {.before = 1, .after = 1}},
      {"removed with its line", Of({{1001, "map 1"}}), Of({}), {{false, 1001, "cup", 1}}, 0, "map 1",
       {.before = 1, .removed = 1}},
      {"gone without a line", Of({{1001, "map 1"}}), Of({}), {}, 1, "map 1", {.before = 1, .lost = 1}},
      {"made with its line", Of({}), Of({{1002, "map 2"}}), {{true, 1002, "cup", 2}}, 0, "map 2",
       {.made = 1, .after = 1}},
      {"came without a line", Of({}), Of({{1002, "map 2"}}), {}, 1, "map 2", {.unexplained = 1, .after = 1}},
      {"removed yet saved", Of({{1001, "map 1"}}), Of({{1001, "map 1"}}), {{false, 1001, "cup", 1}}, 1, "map 1",
       {.before = 1, .removed = 1, .made = 1, .after = 1}},
      {"index given again", Of({{1001, "map 1"}}), Of({{1001, "map 1"}}),
       {{false, 1001, "cup", 1}, {true, 1001, "cup", 1}}, 0, "map 1", {.before = 1, .removed = 1, .made = 1, .after = 1}},
      {"moved into the box", Of({{3, "map 1"}}), Of({{3, "storage box"}}), {}, 0, "storage box",
       {.movedIn = 1, .after = 1}},
      {"defaults of a map first entered", Of({}, {1}), Of({{1002, "map 2"}}, {1, 2}), {}, 0, "map 2",
       {.firstVisit = 1, .after = 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const soak::Accounting books = soak::Account(c.before, c.after, c.events);
    EXPECT_EQ(books.faults.size(), c.faults);
    // A list that no item touched has no row in the books and is read as all zeros.
    const soak::ListFigures f = books.lists.count(c.list) ? books.lists.at(c.list) : soak::ListFigures{};
    EXPECT_EQ(f.before, c.figures.before);
    EXPECT_EQ(f.removed, c.figures.removed);
    EXPECT_EQ(f.made, c.figures.made);
    EXPECT_EQ(f.movedIn, c.figures.movedIn);
    EXPECT_EQ(f.lost, c.figures.lost);
    EXPECT_EQ(f.unexplained, c.figures.unexplained);
    EXPECT_EQ(f.firstVisit, c.figures.firstVisit);
    EXPECT_EQ(f.after, c.figures.after);
    // The sum must also hold in the cases with faults, because lost and unexplained items are
    // terms of it: "gone without a line" gives 1 − 1 = 0, and "came without a line" gives 0 + 1 =
    // 1.
    EXPECT_EQ(f.Expected(), f.after);
  }
}

TEST(SoakAccountTest, TheGameLogLinesAreRead) {
  const std::vector<ItemEvent> events = soak::ReadItemEvents(
      "2026-01-01 10:00:00 [info] 新建物件 1050 apple_slice 地图3\n"
      "2026-01-01 10:00:01 [info] 物件peel 1051被bin销毁\n"
      "2026-01-01 10:00:01 [info] 移除物件 1051 peel 地图3\n"
      "2026-01-01 10:00:02 [info] 移除物件 garbled\n");
  // Two of the four lines count. The second speaks of an item but holds neither marker, and the
  // last has the marker but no number where the index belongs.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].made);
  EXPECT_EQ(events[0].index, 1050u);
  EXPECT_EQ(events[0].kind, "apple_slice");
  EXPECT_EQ(events[0].mapId, 3);
  EXPECT_FALSE(events[1].made);
  EXPECT_EQ(events[1].index, 1051u);
}

}  // namespace
