#pragma once
// A listener for the event tests that writes its id to a shared journal, and a fixture
// holding that journal.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/EventObject.h"
#include "tests/core/CoreTest.h"

namespace coretest {

// Writes its id to the journal and then runs its action.
struct Listener : core::Trackable {
  Listener(std::string id, std::vector<std::string>& journal) : id(std::move(id)), journal(journal) {}
  void On(const core::BaseEvent& evt) {
    journal.push_back(id);
    if (action) action(evt);
  }
  void Other(const core::BaseEvent&) { journal.push_back(id + ".other"); }
  core::EventObjectHandler Handler() { return core::MakeHandler(this, &Listener::On); }

  std::string id;
  std::vector<std::string>& journal;
  std::function<void(const core::BaseEvent&)> action;
};

class JournalTest : public CoreStateTest {
 protected:
  std::vector<std::string> journal;
  // The journal so far, leaving it empty.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

}  // namespace coretest
