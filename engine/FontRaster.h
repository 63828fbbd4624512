#pragma once
// Renders UTF-8 text into an Image with a TrueType font file (anti-aliased, straight alpha).
// Needs no display. Opened fonts are cached by (path, size) for the life of the process or
// until ClearCache.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Image.h"
#include "engine/Math.h"

namespace engine {

class FontRaster {
 public:
  // The CJK font every label uses unless told otherwise.
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr int32_t kMaxPointSize = 1024;

  struct Size {
    int32_t width = 0;
    int32_t height = 0;
  };

  // One line of text (no wrapping) in `color`: the image is as wide as the text and one
  // font line high; an empty text gives an empty image. nullopt, with a log line, when the
  // font cannot be opened or the text cannot be rendered.
  static std::optional<Image> RenderLine(const std::string& fontPath, int32_t pointSize,
                                         const std::string& utf8, Color32 color = Color32(255, 255, 255, 255));
  // Text broken into lines no wider than `wrapWidth` pixels (and at "\n"), lines aligned
  // left, centred or right (-1, 0, 1).
  static std::optional<Image> RenderWrapped(const std::string& fontPath, int32_t pointSize,
                                            const std::string& utf8, int32_t wrapWidth,
                                            Color32 color = Color32(255, 255, 255, 255), int32_t align = -1);
  // Size one line of the text would take.
  static std::optional<Size> MeasureLine(const std::string& fontPath, int32_t pointSize, const std::string& utf8);
  // Height of one line of the font.
  static std::optional<int32_t> LineHeight(const std::string& fontPath, int32_t pointSize);

  // Closes every cached font.
  static void ClearCache();
};

}  // namespace engine
