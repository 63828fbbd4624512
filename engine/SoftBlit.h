#pragma once
// Rectangle copies drawn straight into a 32-bit ARGB software target, with the pictures of the
// SDL software back-end: nearest or smooth scaling with its sample positions, its colour and
// alpha modulation and its "over" blend. A copy's picture is prepared once (scaled, mirrored,
// each row cut into clear, opaque and partly clear runs) and drawn from then on by skipping the
// clear runs and copying the opaque ones.
#include <cstdint>
#include <vector>

namespace engine {

// 32-bit pixels, alpha in the top byte, rows downward; `pitch` in pixels.
struct BlitPixels {
  uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;
};

struct BlitRect {
  int32_t x = 0, y = 0, w = 0, h = 0;
  bool operator==(const BlitRect&) const = default;
};

struct BlitModulation {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A copy's picture at its drawn size: its pixels and, per row, runs of one kind.
struct BlitPicture {
  enum class RunKind : uint8_t { Clear, Opaque, Partial };
  struct Run {
    int32_t start;
    int32_t length;
    RunKind kind;
  };
  int32_t width = 0;
  int32_t height = 0;
  // Drawn unmodulated, its partly clear pixels blend with the back-end's shifted arithmetic
  // (its blitter for pictures at their own size, which smooth and mirrored copies end in),
  // else with its exact one (a nearest scaled copy).
  bool shiftedBlend = true;
  std::vector<uint32_t> pixels;
  std::vector<Run> runs;
  // Row j's runs are runs[rowStart[j]] .. runs[rowStart[j + 1]).
  std::vector<uint32_t> rowStart;
};

// Prepares `srcRect` of `src` at w × h: nearest texels (each pixel takes the texel under its
// centre, stepped in 16.16 fixed point) or, when `smooth`, texels blended by their distance
// (centres aligned, the edge texels held), the scaled picture then mirrored as asked. A copy at
// its own size is the texels as they are. False, with `out` empty, for a rectangle outside the
// source or an empty size.
bool PrepareBlitPicture(const BlitPixels& src, const BlitRect& srcRect, int32_t w, int32_t h, bool smooth, bool flipX,
                        bool flipY, BlitPicture& out);

// Draws a prepared picture with its top-left pixel at (x, y), modulated and blended over the
// target. Nothing unless the picture lies wholly inside the target.
void DrawBlitPicture(const BlitPicture& picture, const BlitPixels& dst, int32_t x, int32_t y, const BlitModulation& mod);

// Fills `rect` with one texel's colour, modulated and blended over the target (a one-texel
// picture stretched over the rectangle). Nothing unless the rectangle lies inside the target.
void FillBlitRect(uint32_t texel, const BlitPixels& dst, const BlitRect& rect, const BlitModulation& mod);

}  // namespace engine
