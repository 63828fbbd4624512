/*
 * Balances the items of a soak run: what was saved before, what the log says happened, and what
 * was saved after. TakeCensus flattens the model's lists into one map by item index, and
 * ReadItemEvents turns log text into events in line order. Account takes two such censuses and the
 * events, replays the events of each index and compares the outcome with the later census. Each
 * index is booked under the lists that held it, and a contradiction becomes a line of text in the
 * faults. Nothing is kept between calls.
 */
#include "tests/soak/SoakAccount.h"

#include <sstream>

#include "scene/ItemArchiveData.h"
#include "scene/SceneModel.h"

namespace soak {

namespace {

const std::string MADE_LINE = "新建物件 ";
const std::string REMOVED_LINE = "移除物件 ";
// The map number follows this word without a space, so both are read as one token and the word is
// cut off afterwards.
const std::string MAP_WORD = "地图";

// Null records are skipped, and a record without itemData counts with an empty kind. The first
// record of an index keeps the entry, also across lists: if 1001 is in map 1 and in the storage
// box, it stays under map 1 and 1001 goes into duplicates.
void Count(Census& census, const scene::ItemArchiveList& list, const std::string& name) {
  for (const scene::ItemArchiveDataPtr& record : list) {
    if (!record) continue;
    const std::string kind = record->itemData ? record->itemData->id : std::string();
    if (!census.items.emplace(record->index, Census::Entry{name, kind}).second) census.duplicates.push_back(record->index);
  }
}

// "<index> <kind> 地图<map>" after the marker; false when the rest is not that.
bool ParseEvent(const std::string& rest, ItemEvent& out) {
  std::istringstream in(rest);
  std::string map;
  // rfind from position 0 can match only at the start, so this asks whether the token begins with
  // the word.
  if (!(in >> out.index >> out.kind >> map) || map.rfind(MAP_WORD, 0) != 0) return false;
  try {
    // stoi throws when no digits follow the word or the number is too large; either way the line
    // counts as unreadable.
    out.mapId = std::stoi(map.substr(MAP_WORD.size()));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

std::string MapList(int32_t mapId) { return "map " + std::to_string(mapId); }

}  // namespace

Census TakeCensus(const scene::SceneModel& model) {
  Census census;
  for (const auto& [mapId, list] : model.mapsData) {
    // A map counts as entered even when its list is null.
    census.maps.insert(mapId);
    if (list) Count(census, *list, MapList(mapId));
  }
  Count(census, model.storageboxData, "storage box");
  Count(census, model.elevatorData, "elevator");
  Count(census, model.estateCarData, "estate car");
  Count(census, model.cableCarData, "cable car");
  return census;
}

std::vector<ItemEvent> ReadItemEvents(const std::string& log) {
  std::vector<ItemEvent> events;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    for (const std::string* marker : {&MADE_LINE, &REMOVED_LINE}) {
      const size_t at = line.find(*marker);
      if (at == std::string::npos) continue;
      ItemEvent event;
      event.made = marker == &MADE_LINE;
      // A line that carries the marker but does not parse gives no event.
      if (ParseEvent(line.substr(at + marker->size()), event)) events.push_back(event);
    }
  }
  return events;
}

Accounting Account(const Census& before, const Census& after, const std::vector<ItemEvent>& events) {
  Accounting books;
  std::map<uint32_t, std::vector<const ItemEvent*>> byIndex;
  for (const ItemEvent& event : events) {
    // Events with index 0 stay out of the books. The pointers refer into the caller's vector,
    // which is not changed here, and each index keeps its events in log order.
    if (event.index != 0) byIndex[event.index].push_back(&event);
  }
  std::set<uint32_t> indexes;
  for (const auto& [index, entry] : before.items) indexes.insert(index);
  for (const auto& [index, entry] : after.items) indexes.insert(index);
  // Indexes known only from the log are added too, or items made and removed within the run would
  // go unseen.
  for (const auto& [index, list] : byIndex) indexes.insert(index);
  // A map absent before was first entered in the run: its defaults come unlogged.
  auto firstVisitList = [&before](const std::string& list) {
    // Turns a list name back into its map number; the storage box, the elevator and the carriers
    // match none and so are never a first visit.
    for (int32_t mapId = 1; mapId <= 6; ++mapId) {
      if (list == MapList(mapId)) return before.maps.count(mapId) == 0;
    }
    return false;
  };
  auto firstVisitMap = [&before](int32_t mapId) { return mapId >= 1 && mapId <= 6 && before.maps.count(mapId) == 0; };
  for (const uint32_t index : indexes) {
    const auto was = before.items.find(index);
    const auto is = after.items.find(index);
    const bool wasThere = was != before.items.end();
    const bool isThere = is != after.items.end();
    if (wasThere) ++books.lists[was->second.list].before;
    if (isThere) ++books.lists[is->second.list].after;
    const std::string name = std::to_string(index) + " " + (isThere ? is->second.kind : wasThere ? was->second.kind : "");

    // The log's story of the item.
    bool present = wasThere;
    bool removedOnce = false;
    bool madeOnce = false;
    bool unseenMap = false;
    for (const ItemEvent* event : byIndex[index]) {
      if (firstVisitMap(event->mapId)) unseenMap = true;
      if (event->made) {
        if (present) books.faults.push_back(name + ": made while it was there");
        present = true;
        madeOnce = true;
      } else {
        // A default item of a newly entered map has no making line, so its removal is no
        // contradiction.
        if (!present && !firstVisitMap(event->mapId)) books.faults.push_back(name + ": removed while it was not there");
        present = false;
        removedOnce = true;
      }
    }

    if (wasThere && isThere) {
      if (removedOnce || madeOnce) {
        // Removed and its index given to a new item.
        ++books.lists[was->second.list].removed;
        // Counting both sides keeps the sum right: 1 before − 1 removed + 1 made = 1 after.
        ++books.lists[is->second.list].made;
      } else if (was->second.list != is->second.list) {
        ++books.lists[was->second.list].movedOut;
        ++books.lists[is->second.list].movedIn;
      }
    } else if (wasThere) {
      // The conditional picks the counter itself, and the increment then applies to it.
      ++(removedOnce ? books.lists[was->second.list].removed : books.lists[was->second.list].lost);
    } else if (isThere) {
      ListFigures& into = books.lists[is->second.list];
      if (madeOnce) {
        ++into.made;
      } else if (firstVisitList(is->second.list) || unseenMap) {
        ++into.firstVisit;
      } else {
        ++into.unexplained;
      }
    } else {
      // Only the log knows this index. If its last line was a making, the check below still
      // reports it as lost, with "no list".
      ++books.madeAndRemoved;
    }

    // present is now where the log's story ends, and isThere is what was saved; a difference is a
    // fault unless a first visit explains it.
    if (present && !isThere) {
      books.faults.push_back(name + ": lost (saved in " + (wasThere ? was->second.list : std::string("no list")) +
                             " before, no removal line, not saved after)");
    } else if (!present && isThere && !unseenMap && !firstVisitList(is->second.list)) {
      books.faults.push_back(name + (removedOnce ? ": removed, yet saved in " : ": came with no line, saved in ") +
                             is->second.list);
    }
  }
  for (const uint32_t index : after.duplicates) books.faults.push_back(std::to_string(index) + ": saved twice");
  return books;
}

}  // namespace soak
