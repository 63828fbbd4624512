#pragma once
// A text or binary file of the content folder (.txt, .json, .bytes, .xml), as raw bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Reflect.h"

namespace engine {

class TextAsset : public Asset {
 public:
  TextAsset() = default;
  TextAsset(std::string assetName, std::vector<uint8_t> data) : bytes(std::move(data)) { name = std::move(assetName); }

  const std::vector<uint8_t>& GetBytes() const { return bytes; }
  // The bytes as UTF-8 text; a leading byte-order mark is dropped.
  std::string GetText() const;

 private:
  std::vector<uint8_t> bytes;
};

}  // namespace engine
