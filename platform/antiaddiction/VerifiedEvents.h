#pragma once
// The records the real-name and play-time checks fire on the event component.
#include <cstdint>
#include <string>

#include "platform/base/GlobalEventArgs.h"

namespace platform {

// The check failed (network, HTTP error, time-out or no match).
class VerifiedFailedEventArgs : public GlobalEventArgs {
 public:
  static inline const int32_t EventId = EventIdFor<VerifiedFailedEventArgs>();
  int32_t Id() const override { return EventId; }
  void Clear() override {}
};

class VerifiedUnderageEventArgs : public GlobalEventArgs {
 public:
  static inline const int32_t EventId = EventIdFor<VerifiedUnderageEventArgs>();
  int32_t Id() const override { return EventId; }
  void Clear() override {}
};

class VerifiedAdultEventArgs : public GlobalEventArgs {
 public:
  static inline const int32_t EventId = EventIdFor<VerifiedAdultEventArgs>();
  int32_t Id() const override { return EventId; }
  void Clear() override {}
};

// Play must stop: time is up (true) or curfew (false).
class VerifiedQuitGameArgs : public GlobalEventArgs {
 public:
  static inline const int32_t EventId = EventIdFor<VerifiedQuitGameArgs>();
  int32_t Id() const override { return EventId; }
  void Clear() override {}
  void Fill(bool isOnlineTimeup, const std::string& tips) {
    IsOnlineTimeup = isOnlineTimeup;
    Tips = tips;
  }
  bool IsOnlineTimeup = false;
  std::string Tips;
};

// Remaining play time today, in minutes.
class VerifiedTipsArgs : public GlobalEventArgs {
 public:
  static inline const int32_t EventId = EventIdFor<VerifiedTipsArgs>();
  int32_t Id() const override { return EventId; }
  void Clear() override {}
  void Fill(int32_t leftTime, bool isHoliday) {
    m_LeftTime = leftTime;
    m_IsHoliday = isHoliday;
  }
  int32_t GetLeftTime() const { return m_LeftTime; }
  void SetLeftTime(int32_t value) { m_LeftTime = value; }
  bool GetIsHoliday() const { return m_IsHoliday; }
  void SetIsHoliday(bool value) { m_IsHoliday = value; }

 private:
  int32_t m_LeftTime = 0;
  bool m_IsHoliday = false;
};

}  // namespace platform
