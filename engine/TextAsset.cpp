/*
 * Decodes the asset's bytes to a string, skipping a leading mark only when all three bytes match.
 */
#include "engine/TextAsset.h"

namespace engine {

std::string TextAsset::GetText() const {
  size_t start = 0;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

}  // namespace engine
