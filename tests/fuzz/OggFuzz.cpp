// The Ogg Vorbis reader: bytes as a sound file the engine loads (headless, so the pages
// alone decide), with the clip's promises checked. Each page carries a checksum that a
// mutated input almost never keeps, so the input is also read with every whole page's
// checksum set, which takes the fuzzer past the check into the stream's contents.
#include <vector>

#include "tests/engine/AudioTestSounds.h"
#include "tests/fuzz/AudioClipChecks.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

void Run(fuzz::Input input) {
  fuzz::LoadClipAndCheck(input);
  const std::vector<uint8_t> bytes(input.begin(), input.end());
  std::vector<uint8_t> mended = bytes;
  audiotest::SetOggChecksums(mended);
  if (mended != bytes) fuzz::LoadClipAndCheck(mended);
}

}  // namespace

SP_FUZZ_TARGET(ogg, Run);
