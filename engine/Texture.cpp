/*
 * Keeps a texture's pixels as four-channel colours whatever its format, and converts to and from
 * images and packed raw bytes. A frame drawn by a renderer may be waiting in a pending readback:
 * reads and single-pixel writes fetch it first, while calls that replace every pixel drop it.
 * Pixel writes alone do not raise the version, so a batch of them needs one Apply at the end
 * before renderers upload.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/Image.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Atomic, so that textures built on different threads still get distinct ids; counting from 1
// leaves 0, the field's default, unused.
std::atomic<uint64_t> nextTextureId{1};

size_t BytesPerPixel(TextureFormat format) { return format == TextureFormat::RGB24 ? 3u : 4u; }

Color32 BlankPixel(TextureFormat format) {
  return format == TextureFormat::RGB24 ? Color32(0, 0, 0, 255) : Color32(0, 0, 0, 0);
}

}  // namespace

// Returns a usable size in all cases, so pixel storage is never empty: 0 becomes 1, and 9000
// becomes 8192.
int32_t Texture::ClampSize(int32_t value, const char* what) {
  if (value >= 1 && value <= kMaxSize) return value;
  int32_t clamped = std::clamp(value, 1, kMaxSize);
  Log::Warning("Texture: %s %d is outside 1..%d; using %d", what, value, kMaxSize, clamped);
  return clamped;
}

Texture::Texture(int32_t w, int32_t h, TextureFormat fmt)
    : width(ClampSize(w, "width")), height(ClampSize(h, "height")), format(fmt),
      id(nextTextureId.fetch_add(1)), life(std::make_shared<int>(0)) {
  // The format may arrive as a cast integer. It must be settled before ClearPixels, which picks
  // the blank colour from it.
  if (format != TextureFormat::RGBA32 && format != TextureFormat::RGB24) {
    Log::Warning("Texture: unknown format %d; using RGBA32", static_cast<int32_t>(format));
    format = TextureFormat::RGBA32;
  }
  ClearPixels();
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Create(int32_t w, int32_t h, TextureFormat fmt) {
  return std::make_shared<Texture>(w, h, fmt);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
  // Create clamps to the size limit, so the texture can end up smaller than the image. The size
  // test below then fails and the picture is left blank rather than cropped.
  auto texture = Create(std::max(image.Width(), 1), std::max(image.Height(), 1), TextureFormat::RGBA32);
  const int32_t w = texture->width;
  const int32_t h = texture->height;
  const std::vector<uint8_t>& src = image.Pixels();
  if (image.Width() == w && image.Height() == h && src.size() == static_cast<size_t>(w) * h * 4u) {
    for (int32_t y = 0; y < h; ++y) {
      // Image rows run downward and texture rows upward, so the rows swap ends: with h = 4,
      // texture row 0 is read from image row 3.
      const uint8_t* row = src.data() + static_cast<size_t>(h - 1 - y) * w * 4u;
      Color32* dst = texture->pixels.data() + static_cast<size_t>(y) * w;
      for (int32_t x = 0; x < w; ++x) dst[x] = Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
    }
  } else if (!image.Empty()) {
    Log::Warning("Texture: image of %dx%d holds %zu bytes; left blank", image.Width(), image.Height(), src.size());
  }
  texture->Apply();
  return texture;
}

Image Texture::ToImage() const {
  SyncFromRenderer();
  Image image(width, height);
  std::vector<uint8_t>& dst = image.Pixels();
  if (dst.size() != pixels.size() * 4u) return image;
  for (int32_t y = 0; y < height; ++y) {
    const Color32* row = pixels.data() + static_cast<size_t>(height - 1 - y) * width;
    uint8_t* out = dst.data() + static_cast<size_t>(y) * width * 4u;
    for (int32_t x = 0; x < width; ++x) {
      out[x * 4] = row[x].r;
      out[x * 4 + 1] = row[x].g;
      out[x * 4 + 2] = row[x].b;
      out[x * 4 + 3] = row[x].a;
    }
  }
  return image;
}

void Texture::ClearPixels() {
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), BlankPixel(format));
  // A frame still waiting belongs to the old contents, and perhaps to an old size; fetched later,
  // it would overwrite the cleared pixels.
  pendingReadback = nullptr;
}

void Texture::SetFilterMode(FilterMode mode) {
  if (mode == filterMode) return;
  filterMode = mode == FilterMode::Point ? FilterMode::Point : FilterMode::Bilinear;
  // The version covers sampling as well as pixels, so a renderer comparing versions notices a new
  // filter without Apply.
  ++version;
}

void Texture::SyncFromRenderer() const {
  if (!pendingReadback) return;
  // The callback is taken out of the member before it runs. If it calls a pixel method of this
  // texture, the nested sync finds nothing pending and does not recurse.
  std::function<void(Texture&)> readback = std::move(pendingReadback);
  pendingReadback = nullptr;
  // The callback only writes the CPU pixels, which are mutable for this purpose.
  readback(const_cast<Texture&>(*this));
}

Color32 Texture::GetPixel32(int32_t x, int32_t y) const {
  SyncFromRenderer();
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  return pixels[static_cast<size_t>(y) * width + x];
}

Color Texture::GetPixel(int32_t x, int32_t y) const { return Color(GetPixel32(x, y)); }

void Texture::SetPixel32(int32_t x, int32_t y, const Color32& color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // One pixel changes and the others must survive, so the pending frame is fetched first; fetched
  // afterwards it would wipe out this write.
  SyncFromRenderer();
  Color32 c = color;
  if (format == TextureFormat::RGB24) c.a = 255;
  pixels[static_cast<size_t>(y) * width + x] = c;
}

void Texture::SetPixel(int32_t x, int32_t y, const Color& color) { SetPixel32(x, y, Color32(color)); }

std::vector<Color32> Texture::GetPixels32() const {
  SyncFromRenderer();
  return pixels;
}

std::vector<Color> Texture::GetPixels() const {
  SyncFromRenderer();
  std::vector<Color> out;
  out.reserve(pixels.size());
  for (const Color32& p : pixels) out.emplace_back(p);
  return out;
}

bool Texture::SetPixels32(const std::vector<Color32>& values) {
  if (values.size() != pixels.size()) {
    Log::Warning("Texture: SetPixels32 got %zu pixels for %dx%d", values.size(), width, height);
    return false;
  }
  // Every pixel is about to be replaced, so the waiting frame is dropped unread. This comes after
  // the size check: a refused call leaves both the pixels and the pending frame as they were.
  pendingReadback = nullptr;
  pixels = values;
  if (format == TextureFormat::RGB24) {
    for (Color32& p : pixels) p.a = 255;
  }
  return true;
}

bool Texture::SetPixels(const std::vector<Color>& values) {
  if (values.size() != pixels.size()) {
    Log::Warning("Texture: SetPixels got %zu pixels for %dx%d", values.size(), width, height);
    return false;
  }
  pendingReadback = nullptr;
  for (size_t i = 0; i < values.size(); ++i) {
    pixels[i] = Color32(values[i]);
    if (format == TextureFormat::RGB24) pixels[i].a = 255;
  }
  return true;
}

void Texture::Fill(const Color32& color) {
  pendingReadback = nullptr;
  Color32 c = color;
  if (format == TextureFormat::RGB24) c.a = 255;
  std::fill(pixels.begin(), pixels.end(), c);
}

// The pointer goes straight into the pixel storage. Reinitialize can reallocate that storage, so
// fetch the pointer again after such a call.
const Color32* Texture::GetPixelData() const {
  SyncFromRenderer();
  return pixels.data();
}

// Counts bytes in the texture's format, not in memory, where each pixel has four channels: 2 x 2
// pixels give 12 bytes for RGB24 and 16 for RGBA32.
size_t Texture::GetRawDataSize() const { return pixels.size() * BytesPerPixel(format); }

bool Texture::LoadRawTextureData(const uint8_t* data, size_t size) {
  const size_t expected = GetRawDataSize();
  if (!data || size != expected) {
    Log::Warning("Texture: raw data of %zu bytes does not fit %dx%d (%zu bytes expected)", size,
                 width, height, expected);
    return false;
  }
  pendingReadback = nullptr;
  // RGB24 data has no alpha byte, so 255 is filled in, keeping the rule that such pixels are
  // opaque.
  if (format == TextureFormat::RGB24) {
    for (size_t i = 0, n = pixels.size(); i < n; ++i) {
      pixels[i] = Color32(data[i * 3], data[i * 3 + 1], data[i * 3 + 2], 255);
    }
  } else {
    for (size_t i = 0, n = pixels.size(); i < n; ++i) {
      pixels[i] = Color32(data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]);
    }
  }
  return true;
}

std::vector<uint8_t> Texture::GetRawTextureData() const {
  SyncFromRenderer();
  std::vector<uint8_t> out(GetRawDataSize());
  if (format == TextureFormat::RGB24) {
    for (size_t i = 0, n = pixels.size(); i < n; ++i) {
      out[i * 3] = pixels[i].r;
      out[i * 3 + 1] = pixels[i].g;
      out[i * 3 + 2] = pixels[i].b;
    }
  } else {
    for (size_t i = 0, n = pixels.size(); i < n; ++i) {
      out[i * 4] = pixels[i].r;
      out[i * 4 + 1] = pixels[i].g;
      out[i * 4 + 2] = pixels[i].b;
      out[i * 4 + 3] = pixels[i].a;
    }
  }
  return out;
}

void Texture::Apply() { ++version; }

// Id and life token stay the same, so renderers treat this as the same texture with new contents;
// the raised version tells them to upload again.
void Texture::Reinitialize(int32_t newWidth, int32_t newHeight, TextureFormat newFormat) {
  width = ClampSize(newWidth, "width");
  height = ClampSize(newHeight, "height");
  format = newFormat == TextureFormat::RGB24 ? TextureFormat::RGB24 : TextureFormat::RGBA32;
  ClearPixels();
  ++version;
}

}  // namespace engine
