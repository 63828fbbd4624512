#pragma once
// Reference-counted SDL subsystem start-up, shared by the engine's SDL users. Include only
// from engine .cpp files.
#include <cstdint>

namespace engine::detail {

// Starts the SDL subsystems in `flags` (SDL_INIT_VIDEO, SDL_INIT_AUDIO...) if needed.
// Returns false, with a log line, when SDL cannot start them.
bool AcquireSdl(uint32_t flags);
// Releases one acquisition; the subsystem stops when the last user is gone.
void ReleaseSdl(uint32_t flags);

}  // namespace engine::detail
