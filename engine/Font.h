#pragma once
// A font file of the content folder (.ttf, .ttc, .otf). Text rendering opens it by file
// path (FontRaster); the bytes are read on first request.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Reflect.h"

namespace engine {

class Font : public Asset {
 public:
  Font(std::string fontName, std::string diskPath) : filePath(std::move(diskPath)) { name = std::move(fontName); }

  // Absolute path of the file on disk.
  const std::string& GetFilePath() const { return filePath; }
  // The whole file; empty, with a log line, when it cannot be read.
  const std::vector<uint8_t>& GetBytes() const;

 private:
  std::string filePath;
  mutable bool bytesRead = false;
  mutable std::vector<uint8_t> bytes;
};

}  // namespace engine
