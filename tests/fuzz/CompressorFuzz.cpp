// The gzip layer under the archive and the carried texts: bytes to bytes, to text, and the
// Base64 form. What unzips zips back to the same bytes; what decodes encodes back to the same
// bytes.
#include <string>

#include "core/Compressor.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using core::Compressor;

// Far above any seed's content, far below what would slow the fuzzer down.
constexpr size_t kMaxSize = size_t{8} * 1024 * 1024;

void Run(fuzz::Input input) {
  const auto bytes = Compressor::Uncompress(input, kMaxSize);
  const auto text = Compressor::UncompressToString(input, kMaxSize);
  SP_FUZZ_CHECK(bytes.has_value() == text.has_value());
  if (bytes) {
    SP_FUZZ_CHECK(bytes->size() <= kMaxSize);
    SP_FUZZ_CHECK(std::string(bytes->begin(), bytes->end()) == *text);
    const auto again = Compressor::Uncompress(Compressor::Compress(*bytes));
    SP_FUZZ_CHECK(again.has_value() && *again == *bytes);
  }

  const std::string asText = fuzz::AsText(input);
  const auto decoded = Compressor::FromBase64(asText);
  if (decoded) {
    // Unused low bits of the last digit are ignored, so the text itself need not come back.
    const std::string encoded = Compressor::ToBase64(*decoded);
    SP_FUZZ_CHECK(encoded.size() == asText.size());
    const auto again = Compressor::FromBase64(encoded);
    SP_FUZZ_CHECK(again.has_value() && *again == *decoded);
  }
  const auto fromText = Compressor::UncompressToBytes(asText);
  if (fromText) {
    SP_FUZZ_CHECK(decoded.has_value());
    SP_FUZZ_CHECK(Compressor::CompressToString(*fromText).size() > 0);
  }
}

}  // namespace

SP_FUZZ_TARGET(compressor, Run);
