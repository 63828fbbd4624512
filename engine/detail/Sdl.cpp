/*
 * Keeps a use count for each SDL subsystem bit in one map. Both functions walk the flags bit by
 * bit and hold the same mutex, so a count and the start or stop that goes with it change together.
 */
#include "engine/detail/Sdl.h"

#include <SDL.h>

#include <map>
#include <mutex>

#include "engine/Log.h"

namespace engine::detail {
namespace {
std::mutex sdlMutex;
std::map<uint32_t, int32_t>& Counts() {
  static std::map<uint32_t, int32_t> counts;
  return counts;
}
}  // namespace

bool AcquireSdl(uint32_t flags) {
  std::lock_guard<std::mutex> lock(sdlMutex);
  for (uint32_t bit = 1; bit != 0; bit <<= 1) {
    if (!(flags & bit)) continue;
    if (Counts()[bit]++ == 0) {
      if (SDL_InitSubSystem(bit) != 0) {
        // Takes back the use just counted, so a later call finds 0 and tries the start again.
        Counts()[bit]--;
        Log::Error("SDL could not start subsystem 0x%x: %s", bit, SDL_GetError());
        return false;
      }
    }
  }
  return true;
}

void ReleaseSdl(uint32_t flags) {
  std::lock_guard<std::mutex> lock(sdlMutex);
  for (uint32_t bit = 1; bit != 0; bit <<= 1) {
    if (!(flags & bit)) continue;
    auto it = Counts().find(bit);
    // A release without an acquisition is skipped, so a count never drops below 0.
    if (it == Counts().end() || it->second <= 0) continue;
    if (--it->second == 0) SDL_QuitSubSystem(bit);
  }
}

}  // namespace engine::detail
