#pragma once
// The books of a soak: the saved items before and after a run, the game's log lines for each
// item made and removed during it, and whether every item is accounted for.
//
// Items are the records of the save archive, one per item, keyed by their index, in the list
// that holds them: a map ("map 1" to "map 6"), the storage box (every character, what
// characters carry and what the box holds), the elevator's cabin and the two carriers. Items
// made during play (a creator's, a vending machine's, a packer's box, a composition) get a new
// index and log "新建物件"; items the game takes away (a bin's or a toilet's swallow, a mouth,
// an opened packing box, a composition's used part) log "移除物件". A record that changes its
// kind keeps its index and counts as the same item; one that moves between lists (a child taken
// from the box, an item riding the elevator) counts as moved.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace scene {
class SceneModel;
}

namespace soak {

struct Census {
  struct Entry {
    std::string list;
    std::string kind;
  };
  std::map<uint32_t, Entry> items;
  // Maps whose records the archive holds (entered at least once).
  std::set<int32_t> maps;
  // Records seen twice under one index.
  std::vector<uint32_t> duplicates;
};

// The model's lists as the game's reader left them.
Census TakeCensus(const scene::SceneModel& model);

struct ItemEvent {
  bool made = false;
  uint32_t index = 0;
  std::string kind;
  // The place the game was in.
  int32_t mapId = 0;
};

// The "新建物件" and "移除物件" lines of an engine log, in order.
std::vector<ItemEvent> ReadItemEvents(const std::string& log);

struct ListFigures {
  int32_t before = 0;
  int32_t removed = 0;
  int32_t made = 0;
  int32_t movedIn = 0;
  int32_t movedOut = 0;
  // Items that went with no removal line, items that came with no line for their making, and
  // the defaults of a map entered for the first time.
  int32_t lost = 0;
  int32_t unexplained = 0;
  int32_t firstVisit = 0;
  int32_t after = 0;

  // before - removed - lost + made + unexplained + firstVisit + movedIn - movedOut.
  int32_t Expected() const { return before - removed - lost + made + unexplained + firstVisit + movedIn - movedOut; }
};

struct Accounting {
  std::map<std::string, ListFigures> lists;
  // Items made and removed within the run (in no list before or after).
  int32_t madeAndRemoved = 0;
  // One line per item that is not where the books say: lost, unexplained, kept though
  // removed, made twice.
  std::vector<std::string> faults;
};

Accounting Account(const Census& before, const Census& after, const std::vector<ItemEvent>& events);

}  // namespace soak
