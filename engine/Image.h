#pragma once
// A CPU-side RGBA8 picture with straight (not premultiplied) alpha, rows top first, plus our
// own deterministic PNG writer and a PNG/JPEG reader.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Image {
 public:
  // Largest side accepted (a 256 MiB picture); bigger requests give an empty image.
  static constexpr int32_t kMaxSide = 8192;

  Image() = default;
  // A width x height picture filled with `fill`; a side out of 1..kMaxSide gives an empty image.
  Image(int32_t width, int32_t height, Color32 fill = Color32(0, 0, 0, 0));

  int32_t Width() const { return width; }
  int32_t Height() const { return height; }
  bool Empty() const { return width == 0 || height == 0; }
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  // Out-of-range reads give transparent black; out-of-range writes are ignored.
  Color32 GetPixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, Color32 color);
  void Fill(Color32 color);
  // Fills the rectangle (clipped to the image) with `color`, replacing what is there.
  void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Color32 color);

  // Source-over: draws `color` over the pixel, its alpha scaled by `coverage` (0..1).
  void BlendPixel(int32_t x, int32_t y, Color32 color, float coverage = 1.0f);
  // Source-over of the whole of `source` with its top-left corner at (x, y), clipped.
  void Blend(const Image& source, int32_t x, int32_t y);
  // A copy of the rectangle, clipped to the image.
  Image Crop(int32_t x, int32_t y, int32_t w, int32_t h) const;

  // Four bytes per pixel, R G B A, rows top first, no padding.
  const std::vector<uint8_t>& Pixels() const { return pixels; }
  std::vector<uint8_t>& Pixels() { return pixels; }

  bool operator==(const Image& other) const = default;

 private:
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
};

// Source-over of straight-alpha colours: `source` (alpha scaled by `coverage`) over `dest`.
Color32 BlendColor(Color32 dest, Color32 source, float coverage = 1.0f);

// PNG bytes of the image (8-bit RGBA). Fixed compression settings and no ancillary chunks,
// so the same pixels always give the same bytes. An empty image gives an empty vector.
std::vector<uint8_t> EncodePNG(const Image& image);
// Writes EncodePNG to `path`; false, with a log line, on failure.
bool SavePNG(const Image& image, const std::string& path);

// Reads a PNG or JPEG from memory. Anything else, or damaged data, gives nullopt with a log
// line naming `what` (a file name or other label for the message).
std::optional<Image> DecodeImage(const std::vector<uint8_t>& bytes, const std::string& what = "image");
std::optional<Image> DecodeImage(const uint8_t* data, size_t size, const std::string& what = "image");
std::optional<Image> LoadImageFile(const std::string& path);

}  // namespace engine
