/*
 * Turns text into RGBA images, or measures it, through SDL_ttf. Each public call takes the cache
 * lock, gets its font from OpenFont and, when rendering, passes the resulting surface to
 * TakeSurface, which copies and frees it. The lock is held to the end of the call, because the
 * font pointer belongs to the shared cache and ClearCache may close it as soon as the lock is
 * free.
 */
#include "engine/FontRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

struct FontCache {
  std::mutex mutex;  // SDL_ttf is not thread-safe; every call goes through this lock
  // Keyed by path and point size, so one file used at 12 and 24 points is opened twice. Failed
  // opens are not stored: the next request tries again and logs again.
  std::map<std::pair<std::string, int32_t>, TTF_Font*> fonts;
  // Fonts close, and the font engine stops, when the process ends.
  ~FontCache() {
    // Fonts must be closed before TTF_Quit, which tears down the library they depend on.
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    fonts.clear();
    if (TTF_WasInit()) TTF_Quit();
  }
};

FontCache& Cache() {
  static FontCache cache;
  return cache;
}

// Caller holds the cache lock.
TTF_Font* OpenFont(const std::string& path, int32_t pointSize) {
  // Checked before the lookup, so 0 or 1025 never becomes a key, while 1 and 1024 pass.
  if (pointSize <= 0 || pointSize > FontRaster::kMaxPointSize) {
    Log::Error("Font %s: point size %d out of range 1..%d", path.c_str(), pointSize, FontRaster::kMaxPointSize);
    return nullptr;
  }
  FontCache& cache = Cache();
  auto key = std::make_pair(path, pointSize);
  auto it = cache.fonts.find(key);
  if (it != cache.fonts.end()) return it->second;
  // SDL_ttf starts with the first font needed and keeps running when ClearCache empties the map.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error("Font engine failed to start: %s", TTF_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
  if (!font) {
    Log::Error("Cannot open font %s: %s", path.c_str(), TTF_GetError());
    return nullptr;
  }
  cache.fonts.emplace(key, font);
  return font;
}

// Copies a rendered surface (any format) into an RGBA image and frees it.
std::optional<Image> TakeSurface(SDL_Surface* surface, const char* what) {
  if (!surface) {
    Log::Error("Text rendering failed for %s: %s", what, TTF_GetError());
    return std::nullopt;
  }
  // RGBA32 means the bytes lie in r, g, b, a order on any endianness, which lets whole rows be
  // copied below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the result is checked, so the failure path does not leak it.
  SDL_FreeSurface(surface);
  if (!rgba) {
    Log::Error("Text rendering failed for %s: %s", what, SDL_GetError());
    return std::nullopt;
  }
  Image image(rgba->w, rgba->h);
  if (!image.Empty() && SDL_LockSurface(rgba) == 0) {
    // Copied row by row because a surface's pitch may include padding: a width of 5 gives 20 bytes
    // of pixels, yet the next row may start later.
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    for (int32_t y = 0; y < rgba->h; ++y) {
      std::memcpy(&image.Pixels()[y * rowBytes],
                  static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return image;
}

SDL_Color ToSdl(Color32 c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

}  // namespace

std::optional<Image> FontRaster::RenderLine(const std::string& fontPath, int32_t pointSize,
                                            const std::string& utf8, Color32 color) {
  std::lock_guard<std::mutex> lock(Cache().mutex);
  TTF_Font* font = OpenFont(fontPath, pointSize);
  if (!font) return std::nullopt;
  // Tested after the font is opened, so a bad font still yields nullopt for empty text. SDL_ttf
  // treats zero-width text as an error, hence the early return.
  if (utf8.empty()) return Image();
  return TakeSurface(TTF_RenderUTF8_Blended(font, utf8.c_str(), ToSdl(color)), fontPath.c_str());
}

std::optional<Image> FontRaster::RenderWrapped(const std::string& fontPath, int32_t pointSize,
                                               const std::string& utf8, int32_t wrapWidth, Color32 color,
                                               int32_t align) {
  std::lock_guard<std::mutex> lock(Cache().mutex);
  TTF_Font* font = OpenFont(fontPath, pointSize);
  if (!font) return std::nullopt;
  if (utf8.empty()) return Image();
  // Alignment is stored in the cached font and outlives the call, so it is set before each wrapped
  // render.
  TTF_SetFontWrappedAlign(font, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_CENTER);
  // A width of 0 breaks at newlines only.
  uint32_t wrap = wrapWidth > 0 ? static_cast<uint32_t>(wrapWidth) : 0u;
  return TakeSurface(TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), ToSdl(color), wrap), fontPath.c_str());
}

std::optional<FontRaster::Size> FontRaster::MeasureLine(const std::string& fontPath, int32_t pointSize,
                                                        const std::string& utf8) {
  std::lock_guard<std::mutex> lock(Cache().mutex);
  TTF_Font* font = OpenFont(fontPath, pointSize);
  if (!font) return std::nullopt;
  int w = 0, h = 0;
  if (!utf8.empty() && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) {
    Log::Error("Cannot measure text with %s: %s", fontPath.c_str(), TTF_GetError());
    return std::nullopt;
  }
  // Empty text measures 0 wide but one font line high, unlike RenderLine, which returns an empty
  // image for it.
  return Size{w, utf8.empty() ? TTF_FontHeight(font) : h};
}

std::optional<int32_t> FontRaster::LineHeight(const std::string& fontPath, int32_t pointSize) {
  std::lock_guard<std::mutex> lock(Cache().mutex);
  TTF_Font* font = OpenFont(fontPath, pointSize);
  if (!font) return std::nullopt;
  return TTF_FontHeight(font);
}

void FontRaster::ClearCache() {
  std::lock_guard<std::mutex> lock(Cache().mutex);
  for (auto& [key, font] : Cache().fonts) TTF_CloseFont(font);
  Cache().fonts.clear();
}

}  // namespace engine
