#pragma once
// The event record of the event demo: a name.
#include <cstdint>
#include <string>

#include "platform/base/GlobalEventArgs.h"

namespace platform {

class EventArgsTest : public GlobalEventArgs {
 public:
  static inline const int32_t EventId = EventIdFor<EventArgsTest>();
  int32_t Id() const override { return EventId; }
  void Fill(const std::string& name) { m_Name = name; }
  void Clear() override { m_Name.clear(); }

  std::string m_Name;
};

}  // namespace platform
