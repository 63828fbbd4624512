// The WAV reader: bytes as a sound file the engine loads (headless, so the header alone
// decides), with the clip's promises checked.
#include "tests/fuzz/AudioClipChecks.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(fuzz::Input input) { fuzz::LoadClipAndCheck(input); }

}  // namespace

SP_FUZZ_TARGET(wav, Run);
