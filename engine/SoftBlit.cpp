/*
 * Scales a source rectangle into a BlitPicture once, then blends that picture onto a target as
 * often as needed. PrepareBlitPicture works out the sample positions for each axis separately,
 * fills the pixels from them and lets CutRuns split each row by alpha. DrawBlitPicture walks those
 * runs and picks the cheapest loop that gives the right result for the run's kind and the
 * modulation; FillBlitRect does the same for a single colour without a picture. Roundings differ
 * between the paths on purpose, to match the back-end, so the mixing and blending helpers are not
 * interchangeable.
 */
#include "engine/SoftBlit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

// Truncates, never rounds: 128 * 128 gives 64.
inline uint32_t Div255(uint32_t v) { return v / 255u; }

// Smooth weights have 7 bits: 128 is one whole texel.
constexpr int32_t WEIGHT_BITS = 7;
// With weights up to 128 on both axes, a channel sum reaches at most 255 * 128 * 128, which fits
// easily in 32 bits.
constexpr uint32_t WEIGHT_ONE = 1u << WEIGHT_BITS;

// Where one axis of the picture samples the source: texel pairs and the weight of the second;
// across, whether a pixel is mixed in one pass (the back-end mixes the pixels between the
// held edge texels two at a time that way, and an odd last one, like the edges, in two
// truncated passes).
struct AxisSamples {
  // Indexed by destination pixel after mirroring, and holding absolute source coordinates.
  // NearestAxis fills only this vector.
  std::vector<int32_t> first;
  std::vector<int32_t> second;
  std::vector<uint32_t> weight;
  std::vector<uint8_t> onePass;
};

// Nearest: the texel under each pixel centre.
void NearestAxis(int32_t srcStart, int32_t srcLength, int32_t dstLength, bool flip, AxisSamples& out) {
  out.first.resize(static_cast<size_t>(dstLength));
  // 16.16 fixed point, starting half a step in. Two texels over four pixels give a step of 0.5 and
  // positions 0.25, 0.75, 1.25 and 1.75, so texels 0, 0, 1, 1.
  const uint64_t inc = (static_cast<uint64_t>(srcLength) << 16) / static_cast<uint64_t>(dstLength);
  uint64_t pos = inc / 2;
  for (int32_t i = 0; i < dstLength; ++i) {
    const int32_t texel = srcStart + std::min(srcLength - 1, static_cast<int32_t>(pos >> 16));
    out.first[static_cast<size_t>(flip ? dstLength - 1 - i : i)] = texel;
    pos += inc;
  }
}

// Smooth: pixel centres mapped onto texel centres; before the first and past the last texel
// centre the edge texel alone.
void SmoothAxis(int32_t srcStart, int32_t srcLength, int32_t dstLength, bool flip, AxisSamples& out) {
  const size_t n = static_cast<size_t>(dstLength);
  out.first.resize(n);
  out.second.resize(n);
  out.weight.resize(n);
  out.onePass.assign(n, 0);
  const int64_t one = int64_t{1} << 16;
  int32_t middleStart = -1, middleEnd = -1;
  const int64_t step = (static_cast<int64_t>(srcLength) << 16) / dstLength;
  // Half a destination pixel in source units, less half a texel. Two texels over four pixels start
  // at -0.25 with step 0.5: the positions -0.25, 0.25, 0.75 and 1.25 give texel 0 alone, weights
  // 32 and 96 of texel 1, then texel 1 alone.
  int64_t pos = (one / 2) * srcLength / dstLength - one / 2;
  for (int32_t i = 0; i < dstLength; ++i) {
    int32_t a = 0, b = 0;
    uint32_t w = 0;
    if (pos < 0) {
      // A one-texel source ends up in one of the two edge cases for every pixel, so b never points
      // past the source.
      a = b = 0;
    } else if ((pos >> 16) > srcLength - 2) {
      a = b = srcLength - 1;
    } else {
      a = static_cast<int32_t>(pos >> 16);
      b = a + 1;
      // Keeps the top 7 bits of the fraction, so the weight lies in 0..127.
      w = static_cast<uint32_t>(pos >> (16 - WEIGHT_BITS)) & (WEIGHT_ONE - 1u);
      if (middleStart < 0) middleStart = i;
      middleEnd = i + 1;
    }
    const size_t k = static_cast<size_t>(flip ? dstLength - 1 - i : i);
    out.first[k] = srcStart + a;
    out.second[k] = srcStart + b;
    out.weight[k] = w;
    pos += step;
  }
  if (middleStart < 0) return;
  // Rounds the middle stretch down to an even count: with middle pixels 2 to 6, paired is 6 and
  // pixel 6 keeps two passes. The count runs in unmirrored order, so under a flip the odd pixel
  // lands at the other end.
  const int32_t paired = middleStart + (middleEnd - middleStart) / 2 * 2;
  for (int32_t i = middleStart; i < paired; ++i) out.onePass[static_cast<size_t>(flip ? dstLength - 1 - i : i)] = 1;
}

// Each channel of four texels mixed in one pass: `wx` of the right ones, `wy` of the lower.
inline uint32_t MixFour(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, uint32_t wx, uint32_t wy) {
  // The weights of the four texels add up to 128 * 128, hence the single shift by 14 bits.
  // Truncating once matters: with both weights 64, channel values 1, 1 above 0, 2 give 1 here, but
  // 0 when mixed by two Mix passes.
  const uint32_t wx0 = WEIGHT_ONE - wx, wy0 = WEIGHT_ONE - wy;
  uint32_t out = 0;
  for (int32_t shift = 0; shift < 32; shift += 8) {
    const uint32_t left = ((c00 >> shift) & 0xffu) * wy0 + ((c10 >> shift) & 0xffu) * wy;
    const uint32_t right = ((c01 >> shift) & 0xffu) * wy0 + ((c11 >> shift) & 0xffu) * wy;
    out |= (((left * wx0 + right * wx) >> (2 * WEIGHT_BITS)) & 0xffu) << shift;
  }
  return out;
}

// Each channel of two texels mixed, `w` of the second.
inline uint32_t Mix(uint32_t c0, uint32_t c1, uint32_t w) {
  // Only a shortcut: with weight 0 or equal texels the loop below would return c0 as well.
  if (w == 0u || c0 == c1) return c0;
  const uint32_t w0 = WEIGHT_ONE - w;
  uint32_t out = 0;
  for (int32_t shift = 0; shift < 32; shift += 8) {
    const uint32_t v0 = (c0 >> shift) & 0xffu;
    const uint32_t v1 = (c1 >> shift) & 0xffu;
    out |= (((v0 * w0 + v1 * w) >> WEIGHT_BITS) & 0xffu) << shift;
  }
  return out;
}

bool Inside(int32_t width, int32_t height, const BlitRect& r) {
  // Compares against width - r.w rather than adding r.x + r.w, which could overflow. A rectangle
  // wider than the area makes the difference negative and fails against r.x >= 0.
  return r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x <= width - r.w && r.y <= height - r.h;
}

BlitPicture::RunKind KindOf(uint32_t texel) {
  const uint32_t alpha = texel >> 24;
  if (alpha == 0u) return BlitPicture::RunKind::Clear;
  return alpha == 255u ? BlitPicture::RunKind::Opaque : BlitPicture::RunKind::Partial;
}

// Clear runs are left out, so drawing never visits them. A row with alphas 0, 255, 255, 128, 0
// yields an opaque run at 1 of length 2 and a partial run at 3 of length 1; a fully clear row
// yields none, and its start equals the next row's.
void CutRuns(BlitPicture& picture) {
  picture.runs.clear();
  picture.rowStart.assign(static_cast<size_t>(picture.height) + 1u, 0u);
  for (int32_t j = 0; j < picture.height; ++j) {
    picture.rowStart[static_cast<size_t>(j)] = static_cast<uint32_t>(picture.runs.size());
    const uint32_t* row = picture.pixels.data() + static_cast<size_t>(j) * picture.width;
    int32_t i = 0;
    while (i < picture.width) {
      const BlitPicture::RunKind kind = KindOf(row[i]);
      int32_t end = i + 1;
      while (end < picture.width && KindOf(row[end]) == kind) ++end;
      if (kind != BlitPicture::RunKind::Clear) picture.runs.push_back({i, end - i, kind});
      i = end;
    }
  }
  // The extra last element closes the final row, so a reader can use rowStart[j + 1] for every
  // row.
  picture.rowStart[static_cast<size_t>(picture.height)] = static_cast<uint32_t>(picture.runs.size());
}

// One texel over one target pixel, with the back-end's arithmetic.
inline uint32_t Over(uint32_t s, uint32_t d, const BlitModulation& mod, bool modColor, bool modAlpha) {
  uint32_t sr = (s >> 16) & 0xffu, sg = (s >> 8) & 0xffu, sb = s & 0xffu, sa = s >> 24;
  if (modColor) {
    sr = Div255(sr * mod.r);
    sg = Div255(sg * mod.g);
    sb = Div255(sb * mod.b);
  }
  if (modAlpha) sa = Div255(sa * mod.a);
  // Colour is multiplied by the modulated alpha, so this has to follow both modulations.
  // Afterwards no source channel exceeds sa and no target share exceeds 255 - sa, so the sums stay
  // within a byte and need no clamp.
  if (sa < 255u) {
    sr = Div255(sr * sa);
    sg = Div255(sg * sa);
    sb = Div255(sb * sa);
  }
  const uint32_t inv = 255u - sa;
  const uint32_t dr = (d >> 16) & 0xffu, dg = (d >> 8) & 0xffu, db = d & 0xffu, da = d >> 24;
  const uint32_t r = sr + Div255(inv * dr);
  const uint32_t g = sg + Div255(inv * dg);
  const uint32_t b = sb + Div255(inv * db);
  const uint32_t a = sa + Div255(inv * da);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// A partly clear texel with no modulation over one target pixel at its own size, as the
// back-end's blitter for that case does it: each side weighed and shifted by 8 bits.
inline uint32_t PlainOver(uint32_t s, uint32_t d) {
  // Half-transparent red 0x80ff0000 over opaque blue 0xff0000ff gives 0xfd7f007e here, where Over
  // gives 0xff80007f. An opaque texel would come out one step darker, so opaque runs must not be
  // sent here.
  const uint32_t alpha = s >> 24;
  const uint32_t inv = 255u - alpha;
  uint32_t out = 0;
  for (int32_t shift = 0; shift < 24; shift += 8) {
    const uint32_t sv = (s >> shift) & 0xffu;
    const uint32_t dv = (d >> shift) & 0xffu;
    out |= (((sv * alpha) >> 8) + ((dv * inv) >> 8)) << shift;
  }
  const uint32_t da = d >> 24;
  return out | ((((alpha * 255u) >> 8) + ((da * inv) >> 8)) << 24);
}

// A colour modulation of opaque texels, from tables.
struct ColourTables {
  uint8_t r[256], g[256], b[256];
  explicit ColourTables(const BlitModulation& mod) {
    for (uint32_t v = 0; v < 256u; ++v) {
      r[v] = static_cast<uint8_t>(Div255(v * mod.r));
      g[v] = static_cast<uint8_t>(Div255(v * mod.g));
      b[v] = static_cast<uint8_t>(Div255(v * mod.b));
    }
  }
  // Forces alpha to 255, so it suits only texels that are opaque and stay so after alpha
  // modulation.
  uint32_t Apply(uint32_t s) const {
    return 0xff000000u | (static_cast<uint32_t>(r[(s >> 16) & 0xffu]) << 16) |
           (static_cast<uint32_t>(g[(s >> 8) & 0xffu]) << 8) | b[s & 0xffu];
  }
};

}  // namespace

bool PrepareBlitPicture(const BlitPixels& src, const BlitRect& srcRect, int32_t w, int32_t h, bool smooth, bool flipX,
                        bool flipY, BlitPicture& out) {
  // Cleared before the checks, so a failed call leaves no earlier picture behind.
  out = BlitPicture{};
  if (!src.pixels || w <= 0 || h <= 0 || !Inside(src.width, src.height, srcRect)) return false;
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  // A copy at its own size takes its texels as they are, whatever the filter.
  const bool ownSize = srcRect.w == w && srcRect.h == h;
  if (ownSize) smooth = false;
  // False only for a scaled, unmirrored nearest copy.
  out.shiftedBlend = ownSize || smooth || flipX || flipY;
  // Kept per thread to reuse their storage between calls; each axis function rewrites every slot
  // that the loops below read.
  thread_local AxisSamples xs;
  thread_local AxisSamples ys;
  if (smooth) {
    SmoothAxis(srcRect.x, srcRect.w, w, flipX, xs);
    SmoothAxis(srcRect.y, srcRect.h, h, flipY, ys);
    for (int32_t j = 0; j < h; ++j) {
      const size_t sj = static_cast<size_t>(j);
      const uint32_t* row0 = src.pixels + static_cast<size_t>(ys.first[sj]) * src.pitch;
      const uint32_t* row1 = src.pixels + static_cast<size_t>(ys.second[sj]) * src.pitch;
      const uint32_t wy = ys.weight[sj];
      uint32_t* dst = out.pixels.data() + sj * static_cast<size_t>(w);
      for (int32_t i = 0; i < w; ++i) {
        const size_t si = static_cast<size_t>(i);
        const int32_t a = xs.first[si], b = xs.second[si];
        // Only the across axis decides between one pass and two; a row on the top or bottom edge
        // simply has weight 0 downward.
        if (xs.onePass[si]) {
          dst[i] = MixFour(row0[a], row0[b], row1[a], row1[b], xs.weight[si], wy);
        } else {
          // Down the column first, then across, each pass truncated.
          dst[i] = Mix(Mix(row0[a], row1[a], wy), Mix(row0[b], row1[b], wy), xs.weight[si]);
        }
      }
    }
  } else {
    NearestAxis(srcRect.x, srcRect.w, w, flipX, xs);
    NearestAxis(srcRect.y, srcRect.h, h, flipY, ys);
    for (int32_t j = 0; j < h; ++j) {
      const uint32_t* row = src.pixels + static_cast<size_t>(ys.first[static_cast<size_t>(j)]) * src.pitch;
      uint32_t* dst = out.pixels.data() + static_cast<size_t>(j) * static_cast<size_t>(w);
      for (int32_t i = 0; i < w; ++i) dst[i] = row[xs.first[static_cast<size_t>(i)]];
    }
  }
  // Runs are cut from the finished pixels, so any later change to the pixels would need them cut
  // again.
  CutRuns(out);
  return true;
}

void DrawBlitPicture(const BlitPicture& picture, const BlitPixels& dst, int32_t x, int32_t y, const BlitModulation& mod) {
  // Also turns away an empty picture, whose rowStart has no elements to index.
  if (!dst.pixels || !Inside(dst.width, dst.height, {x, y, picture.width, picture.height})) return;
  if (mod.a == 0) return;
  // The bitwise AND is 255 only when all three factors are 255.
  const bool modColor = (mod.r & mod.g & mod.b) != 255;
  const bool modAlpha = mod.a != 255;
  const ColourTables tables(modColor ? mod : BlitModulation{});
  for (int32_t j = 0; j < picture.height; ++j) {
    const uint32_t* srcRow = picture.pixels.data() + static_cast<size_t>(j) * picture.width;
    uint32_t* dstRow = dst.pixels + static_cast<size_t>(y + j) * dst.pitch + x;
    const uint32_t end = picture.rowStart[static_cast<size_t>(j) + 1u];
    for (uint32_t k = picture.rowStart[static_cast<size_t>(j)]; k < end; ++k) {
      const BlitPicture::Run& run = picture.runs[k];
      const uint32_t* s = srcRow + run.start;
      uint32_t* d = dstRow + run.start;
      // Over would give the same result for these texels, since nothing of the target shows
      // through; copying or table lookup just avoids the blend.
      if (run.kind == BlitPicture::RunKind::Opaque && !modAlpha) {
        if (!modColor) {
          std::memcpy(d, s, static_cast<size_t>(run.length) * sizeof(uint32_t));
        } else {
          for (int32_t i = 0; i < run.length; ++i) d[i] = tables.Apply(s[i]);
        }
      } else if (!modColor && !modAlpha && picture.shiftedBlend) {
        // Only partly clear runs get here, because unmodulated opaque ones were copied above.
        for (int32_t i = 0; i < run.length; ++i) d[i] = PlainOver(s[i], d[i]);
      } else {
        for (int32_t i = 0; i < run.length; ++i) d[i] = Over(s[i], d[i], mod, modColor, modAlpha);
      }
    }
  }
}

void FillBlitRect(uint32_t texel, const BlitPixels& dst, const BlitRect& rect, const BlitModulation& mod) {
  if (!dst.pixels || !Inside(dst.width, dst.height, rect)) return;
  const bool modColor = (mod.r & mod.g & mod.b) != 255;
  const bool modAlpha = mod.a != 255;
  uint32_t sa = texel >> 24;
  if (modAlpha) sa = Div255(sa * mod.a);
  if (sa == 0u) return;
  // Reached only when both the texel's alpha and mod.a are 255, which is what Apply requires.
  if (sa == 255u) {
    const uint32_t colour = modColor ? ColourTables(mod).Apply(texel) : texel;
    for (int32_t j = 0; j < rect.h; ++j) {
      uint32_t* row = dst.pixels + static_cast<size_t>(rect.y + j) * dst.pitch + rect.x;
      std::fill(row, row + rect.w, colour);
    }
    return;
  }
  for (int32_t j = 0; j < rect.h; ++j) {
    uint32_t* row = dst.pixels + static_cast<size_t>(rect.y + j) * dst.pitch + rect.x;
    // Runs of one target colour blend once.
    uint32_t lastIn = ~row[0];
    uint32_t lastOut = 0;
    for (int32_t i = 0; i < rect.w; ++i) {
      // lastIn starts as the complement of the first pixel, so the two differ and lastOut is
      // computed before its first use. It holds the target's value before blending, as row[i] is
      // overwritten.
      if (row[i] != lastIn) {
        lastIn = row[i];
        lastOut = Over(texel, lastIn, mod, modColor, modAlpha);
      }
      row[i] = lastOut;
    }
  }
}

}  // namespace engine
