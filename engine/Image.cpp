/*
 * Holds a picture in memory as rows of four-byte RGBA pixels, draws on it with clipping at its
 * edges, and converts it to PNG and from PNG or JPEG. Pixel writes from filling and blending pass
 * through SetPixel, which drops coordinates outside the picture. Saving runs from SavePNG to
 * EncodePNG, which filters the rows, deflates them and wraps the result in chunks. Loading runs
 * from LoadImageFile to DecodeImage, which identifies the format by its leading bytes and checks
 * the header size before SDL_image decodes anything. Failures are logged here and reported through
 * an empty vector, false or nullopt.
 */
#include "engine/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace engine {

// A side that is zero, negative or above kMaxSide returns before anything is allocated. The
// parameters hide the members of the same name, hence this->. Fill must come last because it
// writes into the resized buffer and is bounded by the members.
Image::Image(int32_t width, int32_t height, Color32 fill) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
  this->width = width;
  this->height = height;
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  Fill(fill);
}

// Reading outside the picture gives transparent black. The row offset is computed in size_t, so it
// does not overflow 32-bit arithmetic on large pictures.
Color32 Image::GetPixel(int32_t x, int32_t y) const {
  if (!Contains(x, y)) return Color32(0, 0, 0, 0);
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return Color32(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int32_t x, int32_t y, Color32 color) {
  if (!Contains(x, y)) return;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

void Image::Fill(Color32 color) { FillRect(0, 0, width, height, color); }

// Clips the rectangle to the picture, with the right and bottom edges exclusive. The sums are
// taken in 64 bits so a huge w or h cannot overflow. For example, x = -3 with w = 5 fills columns
// 0 and 1, since x0 is 0 and x1 is 2.
void Image::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Color32 color) {
  int32_t x0 = std::max(x, 0), y0 = std::max(y, 0);
  int32_t x1 = static_cast<int32_t>(std::min<int64_t>(int64_t{x} + w, width));
  int32_t y1 = static_cast<int32_t>(std::min<int64_t>(int64_t{y} + h, height));
  for (int32_t py = y0; py < y1; ++py) {
    for (int32_t px = x0; px < x1; ++px) SetPixel(px, py, color);
  }
}

namespace {
// Clamps before converting, because casting an out-of-range float to uint8_t is undefined. Adding
// 0.5 rounds to nearest: 127.5 becomes 128.
uint8_t ToByte(float v) {
  if (v <= 0.0f) return 0;
  if (v >= 255.0f) return 255;
  return static_cast<uint8_t>(v + 0.5f);
}
}  // namespace

// Source-over compositing on straight (not premultiplied) alpha, with coverage scaling the source
// alpha. Half-covered opaque white over opaque black gives sa = 0.5, keep = 0.5 and oa = 1, so
// each colour channel is 127.5, stored as 128, and alpha stays 255.
Color32 BlendColor(Color32 dest, Color32 source, float coverage) {
  coverage = std::clamp(coverage, 0.0f, 1.0f);
  float sa = (source.a / 255.0f) * coverage;
  if (sa <= 0.0f) return dest;
  float da = dest.a / 255.0f;
  float keep = da * (1.0f - sa);
  float oa = sa + keep;
  if (oa <= 0.0f) return Color32(0, 0, 0, 0);
  // Dividing by the resulting alpha turns the weighted sum back into a straight colour; without
  // it, results over a translucent destination would come out too dark.
  auto channel = [&](uint8_t s, uint8_t d) { return ToByte((s * sa + d * keep) / oa); };
  return Color32(channel(source.r, dest.r), channel(source.g, dest.g), channel(source.b, dest.b),
                 ToByte(oa * 255.0f));
}

void Image::BlendPixel(int32_t x, int32_t y, Color32 color, float coverage) {
  if (!Contains(x, y)) return;
  SetPixel(x, y, BlendColor(GetPixel(x, y), color, coverage));
}

// Composites source with its top-left corner at (x, y), which may be negative or past the edges.
// Positions are 64-bit so that an offset near the int32_t limit cannot wrap back into the picture.
void Image::Blend(const Image& source, int32_t x, int32_t y) {
  for (int32_t sy = 0; sy < source.height; ++sy) {
    int64_t dy = int64_t{y} + sy;
    if (dy < 0 || dy >= height) continue;
    for (int32_t sx = 0; sx < source.width; ++sx) {
      int64_t dx = int64_t{x} + sx;
      if (dx < 0 || dx >= width) continue;
      BlendPixel(static_cast<int32_t>(dx), static_cast<int32_t>(dy), source.GetPixel(sx, sy));
    }
  }
}

// Returns the part of the rectangle that lies inside the picture, so the result can be smaller
// than w by h. The far edges are clamped to no less than x0 and y0, which turns a negative w or h
// into a zero size instead of a negative one.
Image Image::Crop(int32_t x, int32_t y, int32_t w, int32_t h) const {
  int32_t x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
  int32_t x1 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{x} + w, x0, width));
  int32_t y1 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{y} + h, y0, height));
  Image out(x1 - x0, y1 - y0);
  for (int32_t py = 0; py < out.height; ++py) {
    std::memcpy(&out.pixels[static_cast<size_t>(py) * out.width * 4],
                &pixels[(static_cast<size_t>(y0 + py) * width + x0) * 4], static_cast<size_t>(out.width) * 4);
  }
  return out;
}

// ---- PNG writer ----

namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Fixed so output bytes depend only on the pixels (and the zlib build).
constexpr int kPngCompressionLevel = 6;

// PNG stores integers most significant byte first, so 300 is written as 00 00 01 2c.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// A chunk is the data length, four type letters, the data and a CRC. The CRC covers the type and
// data but not the length, so typeAt is taken after the length has been written.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
  PutU32(out, static_cast<uint32_t>(crc));
}

// Picks whichever of left (a), up (b) and upper-left (c) is closest to a + b - c. The tie order a,
// b, c is fixed by PNG, and a decoder must make the same choice to restore the row. With a = 10, b
// = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and b wins.
uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  if (pb <= pc) return static_cast<uint8_t>(b);
  return static_cast<uint8_t>(c);
}

// Filters every row with the PNG filter whose output has the smallest sum of absolute
// (signed) byte values, the usual heuristic; ties go to the lower filter number.
std::vector<uint8_t> FilterRows(const Image& image) {
  const size_t stride = static_cast<size_t>(image.Width()) * 4;
  const std::vector<uint8_t>& px = image.Pixels();
  std::vector<uint8_t> out;
  out.reserve((stride + 1) * image.Height());
  // Stands in for the row above the first one, which PNG treats as all zeros.
  std::vector<uint8_t> zero(stride, 0);
  std::array<std::vector<uint8_t>, 5> candidates;
  for (auto& c : candidates) c.resize(stride);
  for (int32_t y = 0; y < image.Height(); ++y) {
    const uint8_t* row = &px[y * stride];
    const uint8_t* up = y > 0 ? &px[(y - 1) * stride] : zero.data();
    for (size_t i = 0; i < stride; ++i) {
      // The left neighbour is the same channel of the previous pixel, four bytes back, and counts
      // as 0 for the first pixel of a row.
      int a = i >= 4 ? row[i - 4] : 0;
      int b = up[i];
      int c = i >= 4 ? up[i - 4] : 0;
      candidates[0][i] = row[i];
      // Differences wrap modulo 256, and the decoder undoes them with the same wrap. Predictions
      // use the unfiltered bytes of both rows, as the decoder will have them restored by then.
      candidates[1][i] = static_cast<uint8_t>(row[i] - a);
      candidates[2][i] = static_cast<uint8_t>(row[i] - b);
      candidates[3][i] = static_cast<uint8_t>(row[i] - ((a + b) >> 1));
      candidates[4][i] = static_cast<uint8_t>(row[i] - Paeth(a, b, c));
    }
    size_t best = 0;
    uint64_t bestSum = UINT64_MAX;
    for (size_t f = 0; f < candidates.size(); ++f) {
      uint64_t sum = 0;
      // Read as signed, a byte of 250 is -6 and adds 6, so small steps down count as cheaply as
      // small steps up.
      for (uint8_t v : candidates[f]) sum += static_cast<uint64_t>(std::abs(static_cast<int>(static_cast<int8_t>(v))));
      if (sum < bestSum) {
        bestSum = sum;
        best = f;
      }
    }
    // Each row is preceded by its filter number, which accounts for the stride + 1 in the
    // reservation.
    out.push_back(static_cast<uint8_t>(best));
    out.insert(out.end(), candidates[best].begin(), candidates[best].end());
  }
  return out;
}

// Compresses in a single call. deflateBound sizes the output so that one Z_FINISH pass can
// complete, and anything but Z_STREAM_END counts as failure. Window bits of 15 select the zlib
// wrapper that PNG requires, not a raw deflate stream.
bool Deflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
  z_stream zs{};
  if (deflateInit2(&zs, kPngCompressionLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  out.resize(deflateBound(&zs, static_cast<uLong>(in.size())));
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return rc == Z_STREAM_END;
}

}  // namespace

// Returns an empty vector for an empty image or when compression fails. The chunk order matters:
// IHDR must come first and IEND last.
std::vector<uint8_t> EncodePNG(const Image& image) {
  if (image.Empty()) return {};
  std::vector<uint8_t> compressed;
  if (!Deflate(FilterRows(image), compressed)) {
    Log::Error("PNG encoder: zlib failed on a %dx%d image", image.Width(), image.Height());
    return {};
  }
  std::vector<uint8_t> out(kPngSignature.begin(), kPngSignature.end());
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(image.Width()));
  PutU32(header, static_cast<uint32_t>(image.Height()));
  header.push_back(8);  // bit depth
  header.push_back(6);  // colour type: RGBA
  header.push_back(0);  // compression: deflate
  header.push_back(0);  // filter method: adaptive
  header.push_back(0);  // no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", compressed);
  PutChunk(out, "IEND", {});
  return out;
}

bool SavePNG(const Image& image, const std::string& path) {
  std::vector<uint8_t> bytes = EncodePNG(image);
  // Checked before the file is opened, because opening truncates and would wipe an existing file
  // at that path.
  if (bytes.empty()) {
    Log::Error("SavePNG %s: nothing to write (empty image)", path.c_str());
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    Log::Error("SavePNG %s: cannot open for writing", path.c_str());
    return false;
  }
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    Log::Error("SavePNG %s: write failed", path.c_str());
    return false;
  }
  return true;
}

// ---- Reader ----

namespace {

uint32_t BigEndian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// The picture size from the header, read before decoding so a hostile header cannot make
// the decoder allocate a huge surface. False when the header cannot be found.
bool HeaderSize(const uint8_t* data, size_t size, bool png, uint32_t& width, uint32_t& height) {
  if (png) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    width = BigEndian(data + 16, 4);
    height = BigEndian(data + 20, 4);
    return true;
  }
  // JPEG: walk the marker segments to the first start-of-frame.
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xff) return false;
    uint8_t marker = data[at + 1];
    // Extra 0xff bytes may pad the space before a marker. Moving on by one keeps at on an 0xff, as
    // the check above expects.
    if (marker == 0xff) {
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd9)) {  // markers without a length
      at += 2;
      continue;
    }
    uint32_t length = BigEndian(data + at + 2, 2);
    // 0xc0 to 0xcf are start-of-frame markers apart from 0xc4 (Huffman tables), 0xc8 (reserved)
    // and 0xcc (arithmetic coding conditioning), whose contents hold no picture size.
    bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      // After the marker and length come one precision byte, then height before width, two bytes
      // each, ending at offset 9.
      if (at + 9 > size) return false;
      height = BigEndian(data + at + 5, 2);
      width = BigEndian(data + at + 7, 2);
      return true;
    }
    if (length < 2) return false;
    // The length counts its own two bytes but not the marker, so a segment at 2 with length 16 is
    // followed by one at 20. A length running past the data ends the loop and the lookup fails.
    at += 2 + length;
  }
  return false;
}

}  // namespace

// The leading bytes alone decide the format; what serves only to name the source in log messages.
std::optional<Image> DecodeImage(const uint8_t* data, size_t size, const std::string& what) {
  static constexpr uint8_t kJpegSignature[3] = {0xff, 0xd8, 0xff};
  const char* type = nullptr;
  if (data && size >= kPngSignature.size() && std::memcmp(data, kPngSignature.data(), kPngSignature.size()) == 0) {
    type = "PNG";
  } else if (data && size >= 3 && std::memcmp(data, kJpegSignature, 3) == 0) {
    type = "JPG";
  }
  if (!type) {
    Log::Error("Cannot read %s: not a PNG or JPEG image (%zu bytes)", what.c_str(), size);
    return std::nullopt;
  }
  // SDL_RWFromConstMem takes the size as an int, so a larger buffer could not be passed on intact.
  if (size > static_cast<size_t>(INT_MAX)) {
    Log::Error("Cannot read %s: too large (%zu bytes)", what.c_str(), size);
    return std::nullopt;
  }
  uint32_t headerWidth = 0, headerHeight = 0;
  if (!HeaderSize(data, size, type[0] == 'P', headerWidth, headerHeight)) {
    Log::Error("Cannot read %s: damaged %s header", what.c_str(), type);
    return std::nullopt;
  }
  if (headerWidth == 0 || headerHeight == 0 || headerWidth > static_cast<uint32_t>(Image::kMaxSide) ||
      headerHeight > static_cast<uint32_t>(Image::kMaxSide)) {
    Log::Error("Cannot read %s: unsupported size %ux%u (at most %d a side)", what.c_str(), headerWidth, headerHeight,
               Image::kMaxSide);
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) {
    Log::Error("Cannot read %s: %s", what.c_str(), SDL_GetError());
    return std::nullopt;
  }
  // The 1 makes SDL_image close rw, even when loading fails, so it must not be closed again here.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, type);
  if (!loaded) {
    Log::Error("Cannot read %s: damaged %s data (%s)", what.c_str(), type, IMG_GetError());
    return std::nullopt;
  }
  // RGBA32 means R, G, B, A in byte order on any platform, matching the layout of Image.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("Cannot read %s: pixel conversion failed (%s)", what.c_str(), SDL_GetError());
    return std::nullopt;
  }
  // Tests the size the decoder actually produced. The constructor allocates nothing for sizes
  // outside this range, and the row copies below rely on a full buffer.
  if (rgba->w <= 0 || rgba->h <= 0 || rgba->w > Image::kMaxSide || rgba->h > Image::kMaxSide) {
    Log::Error("Cannot read %s: unsupported size %dx%d", what.c_str(), rgba->w, rgba->h);
    SDL_FreeSurface(rgba);
    return std::nullopt;
  }
  Image image(rgba->w, rgba->h);
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  if (SDL_LockSurface(rgba) == 0) {
    for (int32_t y = 0; y < rgba->h; ++y) {
      // Surface rows may be padded, so the source advances by pitch while the destination is
      // tightly packed.
      const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
      std::memcpy(&image.Pixels()[y * rowBytes], src, rowBytes);
    }
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return image;
}

std::optional<Image> DecodeImage(const std::vector<uint8_t>& bytes, const std::string& what) {
  return DecodeImage(bytes.data(), bytes.size(), what);
}

std::optional<Image> LoadImageFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("Cannot read image %s: file not found or unreadable", path.c_str());
    return std::nullopt;
  }
  // The extra parentheses keep this from being parsed as a function declaration. An empty file
  // yields no bytes and is then rejected by the signature check.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return DecodeImage(bytes, path);
}

}  // namespace engine
