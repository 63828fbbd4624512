/*
 * Answers the static clock calls from the running engine's time state, or from one shared default
 * state when there is no engine. Inside a fixed step, delta time and time switch to their fixed
 * counterparts, so the same game code works in both kinds of update. The local date comes from the
 * system clock unless an override is set.
 */
#include "engine/Time.h"

#include <ctime>

#include "engine/Engine.h"

namespace engine {
namespace {

TimeState& State() {
  // With no engine, writes such as SetTimeScale land here and are not carried over to an engine
  // created later.
  static TimeState fallback;
  Engine* e = Engine::TryGet();
  return e ? e->GetTimeState() : fallback;
}

std::function<LocalDateTime()>& LocalNowOverride() {
  static std::function<LocalDateTime()> source;
  return source;
}

}  // namespace

int32_t Time::GetFrameCount() { return State().frameCount; }

float Time::GetDeltaTime() {
  const TimeState& t = State();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}

float Time::GetUnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::GetTime() { return State().inFixedStep ? State().fixedTime : State().time; }
float Time::GetUnscaledTime() { return State().unscaledTime; }
float Time::GetRealtimeSinceStartup() { return State().realtimeSinceStartup; }
float Time::GetTimeScale() { return State().timeScale; }
void Time::SetTimeScale(float value) { State().timeScale = value < 0.0f ? 0.0f : value; }
float Time::GetFixedDeltaTime() { return State().fixedDeltaTime; }

LocalDateTime Time::GetLocalNow() {
  if (LocalNowOverride()) return LocalNowOverride()();
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  LocalDateTime out;
  // The C library counts years from 1900 and months from 0: tm_year 124 and tm_mon 0 mean January
  // 2024.
  out.year = parts.tm_year + 1900;
  out.month = parts.tm_mon + 1;
  out.day = parts.tm_mday;
  out.hour = parts.tm_hour;
  out.minute = parts.tm_min;
  out.second = parts.tm_sec;
  out.dayOfWeek = parts.tm_wday;
  return out;
}

void Time::SetLocalNowOverride(std::function<LocalDateTime()> source) { LocalNowOverride() = std::move(source); }

}  // namespace engine
