#pragma once
// Base of the records of the service layer's event pool. Every concrete record class has
// its own number, taken once when the class is first used:
//
//   class VerifiedAdultEventArgs : public GlobalEventArgs {
//    public:
//     static inline const int32_t EventId = EventIdFor<VerifiedAdultEventArgs>();
//     int32_t Id() const override { return EventId; }
//     void Clear() override {}
//   };
//
// The numbers differ between classes and stay the same for the run; they are never stored
// or sent.
#include <cstdint>

#include "platform/base/ReferencePool.h"

namespace platform {

namespace detail {
int32_t NextEventId();
}

// The event number of record class T.
template <class T>
int32_t EventIdFor() {
  static const int32_t id = detail::NextEventId();
  return id;
}

class GlobalEventArgs : public IReference {
 public:
  virtual int32_t Id() const = 0;
  void Clear() override = 0;
};

}  // namespace platform
