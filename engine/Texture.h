#pragma once
// A picture held in CPU memory. The CPU pixels are the truth: every renderer keeps its own
// copy and uploads again when the version changes (Apply). Rows run bottom to top: pixel
// (0, 0) is the lower-left corner, as texture coordinates run upward.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Reflect.h"

namespace engine {

class Image;

namespace detail {
struct TextureAccess;
}

enum class TextureFormat : int32_t {
  RGBA32 = 0,  // 4 bytes per pixel: R, G, B, A
  RGB24 = 1,   // 3 bytes per pixel: R, G, B; alpha reads 255
};

enum class FilterMode : int32_t { Point = 0, Bilinear = 1 };

class Texture : public Asset {
 public:
  // Sizes outside 1..kMaxSize are logged and clamped. New pixels are transparent black
  // (opaque black for RGB24).
  Texture(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32);
  ~Texture() override;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static constexpr int32_t kMaxSize = 8192;

  static std::shared_ptr<Texture> Create(int32_t width, int32_t height,
                                         TextureFormat format = TextureFormat::RGBA32);
  // A texture holding the image (whose rows run top to bottom, as in picture files); an
  // empty image gives a blank 1 x 1 texture.
  static std::shared_ptr<Texture> FromImage(const Image& image);
  // The pixels as an image, top row first.
  Image ToImage() const;

  int32_t GetWidth() const { return width; }
  int32_t GetHeight() const { return height; }
  TextureFormat GetFormat() const { return format; }
  // Unique for the life of the process.
  uint64_t GetId() const { return id; }
  // Increases on every Apply; renderers upload when it changed.
  uint64_t GetVersion() const { return version; }

  FilterMode GetFilterMode() const { return filterMode; }
  void SetFilterMode(FilterMode mode);

  // True once a camera rendered into this texture. Its pixels then hold the last frame the
  // camera drew (read back from the renderer on first access after each frame).
  bool IsRenderTarget() const { return renderTarget; }

  // ---- pixels: (x, y) with y from the bottom row; reads outside are clamped to the edge,
  // writes outside are ignored ----
  Color32 GetPixel32(int32_t x, int32_t y) const;
  Color GetPixel(int32_t x, int32_t y) const;
  void SetPixel32(int32_t x, int32_t y, const Color32& color);
  void SetPixel(int32_t x, int32_t y, const Color& color);
  // All pixels, bottom row first, each row left to right.
  std::vector<Color32> GetPixels32() const;
  std::vector<Color> GetPixels() const;
  // False, with a log line, when the count is not width × height.
  bool SetPixels32(const std::vector<Color32>& pixels);
  bool SetPixels(const std::vector<Color>& pixels);
  // Every pixel set to one colour.
  void Fill(const Color32& color);
  // Direct read access: width × height pixels, bottom row first.
  const Color32* GetPixelData() const;

  // Raw bytes in the texture's format (3 or 4 per pixel), bottom row first, rows packed.
  // False, with a log line, when the size does not match.
  bool LoadRawTextureData(const uint8_t* data, size_t size);
  bool LoadRawTextureData(const std::vector<uint8_t>& data) { return LoadRawTextureData(data.data(), data.size()); }
  std::vector<uint8_t> GetRawTextureData() const;
  size_t GetRawDataSize() const;

  // Makes the pixel changes visible to the renderers.
  void Apply();
  // New size (and format); the pixels are cleared. Logged and clamped as the constructor.
  void Reinitialize(int32_t newWidth, int32_t newHeight, TextureFormat newFormat);
  void Reinitialize(int32_t newWidth, int32_t newHeight) { Reinitialize(newWidth, newHeight, format); }

  // Weak token the renderers keep to learn that the texture is gone.
  std::weak_ptr<void> GetLifeToken() const { return life; }

 private:
  friend struct detail::TextureAccess;
  // Pulls a pending render-target frame into the CPU pixels.
  void SyncFromRenderer() const;
  void ClearPixels();
  static int32_t ClampSize(int32_t value, const char* what);

  int32_t width = 1;
  int32_t height = 1;
  TextureFormat format = TextureFormat::RGBA32;
  FilterMode filterMode = FilterMode::Bilinear;
  uint64_t id = 0;
  uint64_t version = 1;
  bool renderTarget = false;
  std::shared_ptr<int> life;
  // The CPU pixels are refreshed lazily from a render target, hence mutable.
  mutable std::vector<Color32> pixels;
  mutable std::function<void(Texture&)> pendingReadback;
};

}  // namespace engine
