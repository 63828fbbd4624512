#pragma once
// The game clock. Read through the static facade; the engine advances it once a frame.
#include <cstdint>
#include <functional>

namespace engine {

struct LocalDateTime {
  int32_t year = 1970;
  int32_t month = 1;   // 1..12
  int32_t day = 1;     // 1..31
  int32_t hour = 0;    // 0..23
  int32_t minute = 0;
  int32_t second = 0;
  int32_t dayOfWeek = 4;  // 0 = Sunday
};

struct TimeState {
  int32_t frameCount = 0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float time = 0.0f;
  float unscaledTime = 0.0f;
  float realtimeSinceStartup = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float fixedTime = 0.0f;
  float maximumDeltaTime = 0.25f;
  bool inFixedStep = false;
  // Test clock: when > 0 every frame advances by exactly this many seconds.
  float fixedFrameDelta = 0.0f;
};

class Time {
 public:
  static int32_t GetFrameCount();
  // Scaled; the fixed step inside fixed updates.
  static float GetDeltaTime();
  static float GetUnscaledDeltaTime();
  static float GetTime();
  static float GetUnscaledTime();
  static float GetRealtimeSinceStartup();
  static float GetTimeScale();
  // A negative value becomes 0.
  static void SetTimeScale(float value);
  static float GetFixedDeltaTime();
  // The device's local date and time (or the test override).
  static LocalDateTime GetLocalNow();
  // Tests fix the local date and time; pass nullptr to use the system clock again.
  static void SetLocalNowOverride(std::function<LocalDateTime()> source);
};

}  // namespace engine
