#include "engine/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/SoftBlit.h"
#include "engine/Texture.h"
#include "engine/detail/Sdl.h"

namespace engine {

namespace detail {
// The render system's access to a texture's lazily refreshed pixels.
struct TextureAccess {
  static void SetPendingReadback(const Texture& t, std::function<void(Texture&)> fn) {
    t.pendingReadback = std::move(fn);
  }
  static void MarkRenderTarget(Texture& t) { t.renderTarget = true; }
  static std::vector<Color32>& Pixels(const Texture& t) { return t.pixels; }
  static void Sync(const Texture& t) { t.SyncFromRenderer(); }
};
}  // namespace detail

namespace {

using detail::TextureAccess;

// Unused derived textures (grey, blur) are freed after this many frames.
constexpr int32_t kDerivedIdleFrames = 300;
// Expired textures are swept this often (in frames).
constexpr int32_t kSweepInterval = 60;
// Prepared pictures of the direct copies: dropped once not drawn for this many frames, or,
// oldest first, while more pixels than this are kept (about 32 MB).
constexpr int32_t kPictureIdleFrames = 120;
constexpr size_t kMaxPicturePixels = size_t{8} << 20;
// A batch is submitted once it holds this many vertices.
constexpr size_t kMaxBatchVertices = 16384;
// Largest blur radius in texels.
constexpr int32_t kMaxBlurRadius = 64;

uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

SDL_Color ToSdl(const Color& c) { return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// CPU pixels (bottom row first, RGBA) to SDL's ARGB rows, top row first.
void ToArgbTopDown(const Color32* pixels, int32_t w, int32_t h, std::vector<uint32_t>& out) {
  out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y) {
    const Color32* src = pixels + static_cast<size_t>(y) * w;
    uint32_t* dst = out.data() + static_cast<size_t>(h - 1 - y) * w;
    for (int32_t x = 0; x < w; ++x) {
      const Color32 p = src[x];
      dst[x] = (uint32_t{p.a} << 24) | (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | uint32_t{p.b};
    }
  }
}

// Greyscale by luminance; alpha is kept.
void MakeGrey(std::vector<Color32>& px) {
  for (Color32& p : px) {
    const uint32_t l = (299u * p.r + 587u * p.g + 114u * p.b + 500u) / 1000u;
    const auto g = static_cast<uint8_t>(std::min(l, 255u));
    p.r = p.g = p.b = g;
  }
}

// Separable box blur of the given radius on premultiplied colour, edges clamped.
void MakeBlur(std::vector<Color32>& px, int32_t w, int32_t h, int32_t radius) {
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<uint32_t> a(n * 4), b(n * 4);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t alpha = px[i].a;
    a[i * 4] = px[i].r * alpha;
    a[i * 4 + 1] = px[i].g * alpha;
    a[i * 4 + 2] = px[i].b * alpha;
    a[i * 4 + 3] = alpha * 255u;
  }
  const uint32_t window = static_cast<uint32_t>(2 * radius + 1);
  auto pass = [&](const std::vector<uint32_t>& src, std::vector<uint32_t>& dst, int32_t length, int32_t lines,
                  size_t step, size_t lineStep) {
    for (int32_t line = 0; line < lines; ++line) {
      const size_t base = static_cast<size_t>(line) * lineStep;
      for (int32_t ch = 0; ch < 4; ++ch) {
        auto at = [&](int32_t i) { return src[(base + static_cast<size_t>(std::clamp(i, 0, length - 1)) * step) * 4 + ch]; };
        uint64_t sum = 0;
        for (int32_t i = -radius; i <= radius; ++i) sum += at(i);
        for (int32_t i = 0; i < length; ++i) {
          dst[(base + static_cast<size_t>(i) * step) * 4 + ch] = static_cast<uint32_t>(sum / window);
          sum += at(i + radius + 1);
          sum -= at(i - radius);
        }
      }
    }
  };
  pass(a, b, w, h, 1, static_cast<size_t>(w));
  pass(b, a, h, w, static_cast<size_t>(w), 1);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t alpha255 = a[i * 4 + 3];
    const uint32_t alpha = (alpha255 + 127u) / 255u;
    if (alpha == 0) {
      px[i] = Color32(0, 0, 0, 0);
      continue;
    }
    auto channel = [&](int32_t ch) {
      return static_cast<uint8_t>(std::min<uint32_t>(255u, (a[i * 4 + ch] + alpha / 2) / alpha));
    };
    px[i] = Color32(channel(0), channel(1), channel(2), static_cast<uint8_t>(std::min(alpha, 255u)));
  }
}

struct GpuTexture {
  SDL_Texture* texture = nullptr;
  std::weak_ptr<void> life;
  const Texture* source = nullptr;  // valid while `life` has not expired
  uint64_t version = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool target = false;
  bool failed = false;
  uint64_t renders = 0;  // frames a camera drew into it
};

struct DerivedKey {
  uint64_t id;
  int32_t kind;
  int32_t param;
  bool operator==(const DerivedKey& o) const { return id == o.id && kind == o.kind && param == o.param; }
};

struct DerivedKeyHash {
  size_t operator()(const DerivedKey& k) const {
    return std::hash<uint64_t>()(k.id * 1000003u + static_cast<uint64_t>(k.kind) * 8191u + static_cast<uint64_t>(k.param));
  }
};

struct DerivedTexture {
  SDL_Texture* texture = nullptr;
  std::weak_ptr<void> life;
  uint64_t sourceVersion = 0;
  uint64_t sourceRenders = 0;
  int32_t lastUsedFrame = 0;
};

struct DrawItem {
  Renderer* renderer;
  float z;
  int32_t sortingOrder;
  uint32_t order;
  int32_t layer;
};

struct Overlay {
  int32_t handle;
  int32_t order;
  std::shared_ptr<GraphicsSystem::OverlayDrawer> drawer;  // shared: it may remove itself while it runs
};

// Sink coordinates to target pixels (rows downward): px = x * sx + ox, py = y * sy + oy.
struct View {
  float sx = 1.0f, ox = 0.0f, sy = -1.0f, oy = 0.0f;
  float width = 0.0f, height = 0.0f;
};

// A polygon vertex: sink position and normalised texture coordinates.
struct PolyVertex {
  float x, y, u, v;
};

PolyVertex Lerp(const PolyVertex& a, const PolyVertex& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// Keeps the part of a convex polygon with y below (below = true) or at/above the line.
int32_t ClipAtHeight(const PolyVertex* in, int32_t count, float height, bool below, PolyVertex* out) {
  int32_t m = 0;
  auto inside = [&](const PolyVertex& p) { return below ? p.y < height : p.y >= height; };
  for (int32_t i = 0; i < count; ++i) {
    const PolyVertex& a = in[i];
    const PolyVertex& b = in[(i + 1) % count];
    const bool ia = inside(a);
    const bool ib = inside(b);
    if (ia) out[m++] = a;
    if (ia != ib) {
      out[m] = Lerp(a, b, (height - a.y) / (b.y - a.y));
      out[m++].y = height;  // exactly, so a cut rectangle stays a rectangle
    }
  }
  return m;
}

}  // namespace

struct GraphicsSystem::Impl : RenderSink {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;
  bool videoAcquired = false;
  bool headless = true;
  bool fullscreen = false;
  std::string title = "schoolplay";
  // Replaced with every new SDL renderer; pending readbacks hold it weakly.
  std::shared_ptr<int> rendererLife;

  std::unordered_map<uint64_t, GpuTexture> textures;
  std::unordered_map<DerivedKey, DerivedTexture, DerivedKeyHash> derived;
  std::vector<uint32_t> convert;

  std::vector<Ref<Camera>> cameras;
  std::vector<Overlay> overlays;
  int32_t nextOverlayHandle = 1;
  std::vector<std::string> screenshotRequests;

  // per frame
  std::vector<DrawItem> items;
  std::vector<DrawItem> visible;
  std::vector<Camera*> activeCameras;
  std::vector<int32_t> overlayHandles;
  std::vector<Node*> walk;
  int32_t frame = 0;
  Color sceneLight = Color::White();
  RenderStats stats;
  RenderStats lastStats;

  // drawing state
  View view;
  bool inOverlay = false;
  uint64_t targetSourceId = 0;  // texture being rendered into, never drawn into itself
  bool clipOn = false;
  SDL_Rect clipRect{0, 0, 0, 0};
  bool softwareTriangles = true;  // SDL's software back-end draws the triangles
  // Rectangle copies onto a software target drawn by our own blitter (same pictures, less
  // work); off, they go through SDL's software back-end.
  bool directBlit = true;
  struct PictureKey {
    SDL_Texture* texture;
    uint64_t generation;
    BlitRect src;
    int32_t w, h;
    bool flipX, flipY;
    bool operator==(const PictureKey&) const = default;
  };
  struct PictureKeyHash {
    size_t operator()(const PictureKey& k) const {
      uint64_t h = reinterpret_cast<uintptr_t>(k.texture) * 0x9E3779B97F4A7C15ull ^ k.generation;
      for (int32_t v : {k.src.x, k.src.y, k.src.w, k.src.h, k.w, k.h}) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
      return static_cast<size_t>(h ^ (k.flipX ? 1u : 0u) ^ (k.flipY ? 2u : 0u));
    }
  };
  struct CachedPicture {
    BlitPicture picture;
    int32_t lastUsedFrame = 0;
  };
  std::unordered_map<PictureKey, CachedPicture, PictureKeyHash> pictures;
  size_t picturePixels = 0;
  std::unordered_map<SDL_Texture*, uint64_t> textureGenerations;
  uint64_t nextGeneration = 1;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<SDL_Vertex> projected;
  std::shared_ptr<Texture> white;  // stands in for "no texture" in rectangle copies
  SDL_Texture* batchTexture = nullptr;

  // last texture looked up, to skip the map for runs of one texture
  uint64_t lastId = 0;
  uint64_t lastVersion = 0;
  SDL_Texture* lastTexture = nullptr;

  std::unordered_set<std::string> loggedOnce;

  ~Impl() override { DestroyTarget(); }

  void LogOnce(const std::string& key, const std::string& message) {
    if (loggedOnce.insert(key).second) Log::Warning("%s", message.c_str());
  }

  // ---- target ----

  void DestroyTarget() {
    if (renderer) {
      FlushBatch();
      // Render targets keep their last frame in their CPU pixels.
      for (auto& [id, e] : textures) {
        if (e.target && !e.life.expired() && e.source) TextureAccess::Sync(*e.source);
      }
    }
    for (auto& [id, e] : textures) {
      if (e.texture && renderer) DestroySdlTexture(e.texture);
    }
    for (auto& [key, d] : derived) {
      if (d.texture && renderer) DestroySdlTexture(d.texture);
    }
    textures.clear();
    derived.clear();
    pictures.clear();
    picturePixels = 0;
    textureGenerations.clear();
    lastTexture = nullptr;
    lastId = 0;
    rendererLife.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (videoAcquired) detail::ReleaseSdl(SDL_INIT_VIDEO);
    videoAcquired = false;
    clipOn = false;
    vertices.clear();
    indices.clear();
    batchTexture = nullptr;
  }

  bool CreateHeadless(int32_t w, int32_t h) {
    DestroyTarget();
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
      Log::Error("Graphics: cannot make a %dx%d surface: %s", w, h, SDL_GetError());
      return false;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
      Log::Error("Graphics: cannot make a software renderer: %s", SDL_GetError());
      SDL_FreeSurface(surface);
      surface = nullptr;
      return false;
    }
    headless = true;
    softwareTriangles = true;
    rendererLife = std::make_shared<int>(0);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return true;
  }

  bool CreateWindow(const std::string& windowTitle, int32_t w, int32_t h, bool resizable) {
    DestroyTarget();
    if (!detail::AcquireSdl(SDL_INIT_VIDEO)) return false;
    videoAcquired = true;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Uint32 flags = SDL_WINDOW_SHOWN | (resizable ? static_cast<Uint32>(SDL_WINDOW_RESIZABLE) : 0u);
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
      Log::Error("Graphics: cannot open a %dx%d window: %s", w, h, SDL_GetError());
      DestroyTarget();
      return false;
    }
    renderer = SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
      Log::Warning("Graphics: no accelerated renderer (%s); drawing in software", SDL_GetError());
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
      Log::Error("Graphics: cannot make a renderer: %s", SDL_GetError());
      DestroyTarget();
      return false;
    }
    title = windowTitle;
    headless = false;
    rendererLife = std::make_shared<int>(0);
    SDL_RendererInfo info;
    softwareTriangles = true;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
      Log::Info("Graphics: renderer '%s'", info.name);
      softwareTriangles = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return true;
  }

  void EnsureTarget() {
    if (renderer) return;
    int32_t w = 1280, h = 720;
    if (Engine* e = Engine::TryGet()) {
      w = e->GetOptions().width;
      h = e->GetOptions().height;
    }
    w = std::clamp(w, 1, Texture::kMaxSize);
    h = std::clamp(h, 1, Texture::kMaxSize);
    CreateHeadless(w, h);
  }

  PixelSize TargetSize() {
    EnsureTarget();
    PixelSize size;
    if (!renderer) return size;
    if (surface) {
      size.width = surface->w;
      size.height = surface->h;
    } else {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer, &w, &h);
      size.width = w;
      size.height = h;
    }
    return size;
  }

  void ApplyClip() {
    if (!renderer) return;
    SDL_RenderSetClipRect(renderer, clipOn ? &clipRect : nullptr);
  }

  // ---- textures ----

  void Upload(GpuTexture& e, const Texture& t) {
    TextureAccess::Sync(t);
    ToArgbTopDown(t.GetPixelData(), t.GetWidth(), t.GetHeight(), convert);
    if (SDL_UpdateTexture(e.texture, nullptr, convert.data(), t.GetWidth() * 4) != 0) {
      Log::Warning("Graphics: texture upload failed: %s", SDL_GetError());
    }
    SDL_SetTextureScaleMode(e.texture, t.GetFilterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    Renew(e.texture);
    e.version = t.GetVersion();
    ++stats.uploads;
  }

  SDL_Texture* CreateSdlTexture(int32_t w, int32_t h, bool target) {
    // Drawn in software, a picture is streamed, so that the direct copies can read it.
    const SDL_TextureAccess still = DrawsInSoftware() ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, target ? SDL_TEXTUREACCESS_TARGET : still, w, h);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    Renew(tex);
    return tex;
  }

  GpuTexture* Gpu(const Texture& t, bool asTarget) {
    GpuTexture& e = textures[t.GetId()];
    const bool recreate = !e.texture || e.width != t.GetWidth() || e.height != t.GetHeight() || (asTarget && !e.target);
    if (recreate && !(e.failed && e.version == t.GetVersion() && !asTarget)) {
      if (e.texture) DestroySdlTexture(e.texture);
      lastTexture = nullptr;
      lastId = 0;
      e.life = t.GetLifeToken();
      e.source = &t;
      e.width = t.GetWidth();
      e.height = t.GetHeight();
      e.target = asTarget || e.target;
      e.texture = CreateSdlTexture(e.width, e.height, e.target);
      e.failed = e.texture == nullptr;
      e.version = 0;
      if (e.failed) {
        e.version = t.GetVersion();
        Log::Warning("Graphics: cannot make a %dx%d texture: %s", e.width, e.height, SDL_GetError());
        return nullptr;
      }
    }
    if (!e.texture) return nullptr;
    if (e.version != t.GetVersion()) Upload(e, t);
    return &e;
  }

  SDL_Texture* TextureFor(const Texture& t) {
    if (lastTexture && lastId == t.GetId() && lastVersion == t.GetVersion()) return lastTexture;
    GpuTexture* e = Gpu(t, false);
    lastId = t.GetId();
    lastVersion = t.GetVersion();
    lastTexture = e ? e->texture : nullptr;
    return lastTexture;
  }

  SDL_Texture* DerivedFor(const Texture& t, ShaderKind kind, int32_t param) {
    auto targetIt = textures.find(t.GetId());
    const uint64_t renders = (targetIt != textures.end() && targetIt->second.target) ? targetIt->second.renders : 0u;
    DerivedTexture& d = derived[DerivedKey{t.GetId(), static_cast<int32_t>(kind), param}];
    d.lastUsedFrame = frame;
    if (d.texture && d.sourceVersion == t.GetVersion() && d.sourceRenders == renders) return d.texture;
    // The readback of a render target changes the render target for a moment.
    FlushBatch();
    std::vector<Color32> px(t.GetPixelData(), t.GetPixelData() + static_cast<size_t>(t.GetWidth()) * t.GetHeight());
    if (kind == ShaderKind::Grey) {
      MakeGrey(px);
    } else {
      MakeBlur(px, t.GetWidth(), t.GetHeight(), param);
    }
    if (d.texture) DestroySdlTexture(d.texture);
    d.texture = CreateSdlTexture(t.GetWidth(), t.GetHeight(), false);
    d.life = t.GetLifeToken();
    d.sourceVersion = t.GetVersion();
    d.sourceRenders = renders;
    if (!d.texture) return nullptr;
    ToArgbTopDown(px.data(), t.GetWidth(), t.GetHeight(), convert);
    SDL_UpdateTexture(d.texture, nullptr, convert.data(), t.GetWidth() * 4);
    Renew(d.texture);
    SDL_SetTextureScaleMode(d.texture, t.GetFilterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    ++stats.uploads;
    return d.texture;
  }

  void ReadTarget(uint64_t id, Texture& t) {
    auto it = textures.find(id);
    if (it == textures.end() || !it->second.target || !it->second.texture) return;
    GpuTexture& e = it->second;
    if (e.width != t.GetWidth() || e.height != t.GetHeight()) return;
    FlushBatch();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, e.texture);
    std::vector<uint8_t> buffer(static_cast<size_t>(e.width) * e.height * 4u);
    const bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, buffer.data(), e.width * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
    ApplyClip();
    if (!ok) {
      Log::Warning("Graphics: reading a render target failed: %s", SDL_GetError());
      return;
    }
    std::vector<Color32>& px = TextureAccess::Pixels(t);
    const bool opaqueOnly = t.GetFormat() == TextureFormat::RGB24;
    for (int32_t y = 0; y < e.height; ++y) {
      const uint8_t* src = buffer.data() + static_cast<size_t>(e.height - 1 - y) * e.width * 4u;
      Color32* dst = px.data() + static_cast<size_t>(y) * e.width;
      for (int32_t x = 0; x < e.width; ++x) {
        dst[x] = Color32(src[x * 4], src[x * 4 + 1], src[x * 4 + 2], opaqueOnly ? 255 : src[x * 4 + 3]);
      }
    }
  }

  void Sweep() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.life.expired()) {
        if (it->second.texture) DestroySdlTexture(it->second.texture);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = derived.begin(); it != derived.end();) {
      if (it->second.life.expired() || frame - it->second.lastUsedFrame > kDerivedIdleFrames) {
        if (it->second.texture) DestroySdlTexture(it->second.texture);
        it = derived.erase(it);
      } else {
        ++it;
      }
    }
    lastTexture = nullptr;
    lastId = 0;
    DropOldPictures();
  }

  // ---- batching ----

  void FlushBatch() {
    if (!indices.empty() && renderer) {
      SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
      ++stats.batches;
    }
    vertices.clear();
    indices.clear();
  }

  void BeginBatch(SDL_Texture* texture, size_t extraVertices) {
    if (texture != batchTexture || vertices.size() + extraVertices > kMaxBatchVertices) {
      FlushBatch();
      batchTexture = texture;
    }
  }

  // Projects a convex polygon into target pixels and adds it to the batch.
  void EmitPolygon(SDL_Texture* texture, const PolyVertex* poly, int32_t count, const SDL_Color& color) {
    if (count < 3 || count > 8) return;
    PolyVertex a[kMaxClipped];
    PolyVertex b[kMaxClipped];
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int32_t i = 0; i < count; ++i) {
      a[i] = {poly[i].x * view.sx + view.ox, poly[i].y * view.sy + view.oy, poly[i].u, 1.0f - poly[i].v};
      if (!std::isfinite(a[i].x) || !std::isfinite(a[i].y) || !std::isfinite(a[i].u) || !std::isfinite(a[i].v)) {
        LogOnce("non-finite", "Graphics: a quad with a non-finite corner or texture coordinate is not drawn");
        return;
      }
      minX = std::min(minX, a[i].x);
      maxX = std::max(maxX, a[i].x);
      minY = std::min(minY, a[i].y);
      maxY = std::max(maxY, a[i].y);
    }
    if (!(maxX > 0.0f && minX < view.width && maxY > 0.0f && minY < view.height)) return;
    SDL_Vertex out[kMaxClipped];
    auto toSdl = [&](const PolyVertex* p, int32_t n) {
      for (int32_t i = 0; i < n; ++i) out[i] = SDL_Vertex{SDL_FPoint{p[i].x, p[i].y}, color, SDL_FPoint{p[i].u, p[i].v}};
    };
    // Unturned quads cut themselves to the target, at any size.
    toSdl(a, count);
    if (count == 4 && EmitRectangle(texture, out)) return;
    const bool outside = OutsideBand(minX, maxX, minY, maxY);
    if (texture && softwareTriangles && EmitTexelCells(texture, a, count, color, outside)) return;
    if (!outside) {
      EmitTriangles(texture, out, count);
      return;
    }
    // A plain colour (or a picture without area) may be cut anywhere.
    count = ClipToBand(a, count, b);
    if (count < 3) return;
    toSdl(a, count);
    EmitTriangles(texture, out, count);
  }

  // Far outside the target SDL's arithmetic overflows: nothing reaches it beyond this band.
  static constexpr float kBand = 256.0f;
  // Largest polygon after cutting (8 corners, 4 texel lines, 4 band lines).
  static constexpr int32_t kMaxClipped = 24;
  // Texel cells of a turned picture span up to this many pixels.
  static constexpr float kCellPixels = 128.0f;

  bool OutsideBand(float minX, float maxX, float minY, float maxY) const {
    return minX < -kBand || minY < -kBand || maxX > view.width + kBand || maxY > view.height + kBand;
  }

  // Cuts a polygon to the band; the result is in `a`, `b` is scratch.
  int32_t ClipToBand(PolyVertex* a, int32_t count, PolyVertex* b) const {
    count = ClipAxis(a, count, 0, -kBand, false, b);
    count = ClipAxis(b, count, 0, view.width + kBand, true, a);
    count = ClipAxis(a, count, 1, -kBand, false, b);
    count = ClipAxis(b, count, 1, view.height + kBand, true, a);
    return count;
  }

  // SDL's software triangles take each corner's texture coordinate as a whole texel, so a
  // picture cut at arbitrary lines shifts by up to a texel per triangle. A turned picture
  // reaching past the band (`outside`), or whose texels span pixels, is therefore drawn
  // as cells bounded by whole texels, each small enough to stay inside the band; a cell
  // that still reaches past it is one texel wide in every direction whose texels cover a
  // pixel or more, so cutting it changes nothing. `poly` holds target pixels and SDL
  // texture coordinates. False when the picture is left to plain triangles.
  bool EmitTexelCells(SDL_Texture* texture, const PolyVertex* poly, int32_t count, const SDL_Color& color,
                      bool outside) {
    int texW = 0, texH = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0 || texW <= 0 || texH <= 0) return false;
    // Work in texels: u and v become texel coordinates s and t.
    PolyVertex st[kMaxClipped];
    for (int32_t i = 0; i < count; ++i) {
      st[i] = {poly[i].x, poly[i].y, poly[i].u * static_cast<float>(texW), poly[i].v * static_cast<float>(texH)};
    }
    // The affine map from texels to pixels, from the corner pair spanning the most area.
    int32_t bj = 1, bk = 2;
    float best = 0.0f;
    for (int32_t j = 1; j < count; ++j) {
      for (int32_t k = j + 1; k < count; ++k) {
        const float d = std::fabs((st[j].u - st[0].u) * (st[k].v - st[0].v) - (st[k].u - st[0].u) * (st[j].v - st[0].v));
        if (d > best) {
          best = d;
          bj = j;
          bk = k;
        }
      }
    }
    const float dsj = st[bj].u - st[0].u, dtj = st[bj].v - st[0].v;
    const float dsk = st[bk].u - st[0].u, dtk = st[bk].v - st[0].v;
    const float det = dsj * dtk - dsk * dtj;
    if (!(std::fabs(det) > 1e-6f)) return false;
    const float dxj = st[bj].x - st[0].x, dyj = st[bj].y - st[0].y;
    const float dxk = st[bk].x - st[0].x, dyk = st[bk].y - st[0].y;
    // Pixels per texel step along s (m00, m10) and along t (m01, m11).
    const float m00 = (dxj * dtk - dxk * dtj) / det, m01 = (dxk * dsj - dxj * dsk) / det;
    const float m10 = (dyj * dtk - dyk * dtj) / det, m11 = (dyk * dsj - dyj * dsk) / det;
    const float mdet = m00 * m11 - m01 * m10;
    if (!(std::fabs(mdet) > 1e-12f)) return true;  // no area on the target
    // Texels of about a pixel or less lose nothing visible to plain triangles.
    constexpr float kMagnified = 1.5f;
    if (!outside && std::hypot(m00, m10) < kMagnified && std::hypot(m01, m11) < kMagnified) return false;
    CellMap map{m00, m01, m10, m11, st[0].x - (m00 * st[0].u + m01 * st[0].v),
                st[0].y - (m10 * st[0].u + m11 * st[0].v), texW, texH};
    // The texels the target can show: the picture's own, within the target's preimage.
    float sMin = 1e30f, sMax = -1e30f, tMin = 1e30f, tMax = -1e30f;
    for (int32_t i = 0; i < count; ++i) {
      sMin = std::min(sMin, st[i].u);
      sMax = std::max(sMax, st[i].u);
      tMin = std::min(tMin, st[i].v);
      tMax = std::max(tMax, st[i].v);
    }
    float pMinS = 1e30f, pMaxS = -1e30f, pMinT = 1e30f, pMaxT = -1e30f;
    const float cx[4] = {-1.0f, view.width + 1.0f, view.width + 1.0f, -1.0f};
    const float cy[4] = {-1.0f, -1.0f, view.height + 1.0f, view.height + 1.0f};
    for (int32_t i = 0; i < 4; ++i) {
      const float dx = cx[i] - map.ox, dy = cy[i] - map.oy;
      const float s = (m11 * dx - m01 * dy) / mdet;
      const float t = (m00 * dy - m10 * dx) / mdet;
      pMinS = std::min(pMinS, s);
      pMaxS = std::max(pMaxS, s);
      pMinT = std::min(pMinT, t);
      pMaxT = std::max(pMaxT, t);
    }
    // SDL draws nothing with coordinates off the texture, so no cell goes there.
    const float w = static_cast<float>(texW), h = static_cast<float>(texH);
    const float s0 = std::floor(std::clamp(std::max(sMin, pMinS), 0.0f, w));
    const float s1 = std::ceil(std::clamp(std::min(sMax, pMaxS), 0.0f, w));
    const float t0 = std::floor(std::clamp(std::max(tMin, pMinT), 0.0f, h));
    const float t1 = std::ceil(std::clamp(std::min(tMax, pMaxT), 0.0f, h));
    if (!(s1 > s0 && t1 > t0)) return true;
    map.ls = std::hypot(m00, m10);
    map.lt = std::hypot(m01, m11);
    const float ks = std::max(1.0f, std::floor(kCellPixels / map.ls));
    const float kt = std::max(1.0f, std::floor(kCellPixels / map.lt));
    // The last texel line of the texture gets cells of its own: SDL cannot be given the
    // texture's far edge as the largest coordinate of a triangle.
    auto next = [](float a, float k, float end, int size) {
      const float edge = static_cast<float>(size) - 1.0f;
      const float b = std::min(a + k, end);
      return (a < edge && b > edge) ? edge : b;
    };
    for (float sa = s0; sa < s1;) {
      const float sb = next(sa, ks, s1, texW);
      for (float ta = t0; ta < t1;) {
        const float tb = next(ta, kt, t1, texH);
        EmitCell(texture, st, count, map, sa, sb, ta, tb, color);
        ta = tb;
      }
      sa = sb;
    }
    return true;
  }

  struct CellMap {
    float m00, m01, m10, m11, ox, oy;
    int texW, texH;
    float ls = 0.0f, lt = 0.0f;  // pixels per texel along s and t
  };

  // The part of `st` (pixels, texels) in the texel cell [sa, sb) x [ta, tb).
  void EmitCell(SDL_Texture* texture, const PolyVertex* st, int32_t count, const CellMap& map, float sa, float sb,
                float ta, float tb, const SDL_Color& color) {
    PolyVertex a[kMaxClipped];
    PolyVertex b[kMaxClipped];
    int32_t n = ClipAxis(st, count, 2, sa, false, a);
    n = ClipAxis(a, n, 2, sb, true, b);
    n = ClipAxis(b, n, 3, ta, false, a);
    n = ClipAxis(a, n, 3, tb, true, b);
    if (n < 3) return;
    // Positions from the texels, so cells meet without gaps.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int32_t i = 0; i < n; ++i) {
      b[i].x = map.m00 * b[i].u + map.m01 * b[i].v + map.ox;
      b[i].y = map.m10 * b[i].u + map.m11 * b[i].v + map.oy;
      minX = std::min(minX, b[i].x);
      maxX = std::max(maxX, b[i].x);
      minY = std::min(minY, b[i].y);
      maxY = std::max(maxY, b[i].y);
    }
    if (!(maxX > 0.0f && minX < view.width && maxY > 0.0f && minY < view.height)) return;
    const bool cut = OutsideBand(minX, maxX, minY, maxY);
    if (cut) {
      // Split to single texels where a texel covers a pixel or more.
      if (sb - sa > 1.0f && map.ls >= 1.0f) {
        for (float s = sa; s < sb; s += 1.0f) EmitCell(texture, st, count, map, s, s + 1.0f, ta, tb, color);
        return;
      }
      if (tb - ta > 1.0f && map.lt >= 1.0f) {
        for (float t = ta; t < tb; t += 1.0f) EmitCell(texture, st, count, map, sa, sb, t, t + 1.0f, color);
        return;
      }
      n = ClipToBand(b, n, a);
      if (n < 3) return;
    }
    SDL_Vertex out[kMaxClipped];
    const float w = static_cast<float>(map.texW), h = static_cast<float>(map.texH);
    for (int32_t i = 0; i < n; ++i) {
      float s = b[i].u, t = b[i].v;
      // A cell one texel wide shows that texel wherever it is cut.
      if (sb - sa <= 1.0f) s = sa + 0.5f;
      if (tb - ta <= 1.0f) t = ta + 0.5f;
      out[i] = SDL_Vertex{SDL_FPoint{b[i].x, b[i].y}, color, SDL_FPoint{s / w, t / h}};
    }
    EmitTriangles(texture, out, n, map.texW, map.texH);
  }

  // Keeps the part of a convex polygon on one side of a line where one of its values
  // (0 x, 1 y, 2 u, 3 v) equals `limit`.
  static int32_t ClipAxis(const PolyVertex* in, int32_t count, int32_t axis, float limit, bool keepBelow,
                          PolyVertex* out) {
    int32_t m = 0;
    auto coord = [axis](const PolyVertex& p) -> float {
      return axis == 0 ? p.x : axis == 1 ? p.y : axis == 2 ? p.u : p.v;
    };
    auto inside = [&](const PolyVertex& p) { return keepBelow ? coord(p) <= limit : coord(p) >= limit; };
    for (int32_t i = 0; i < count; ++i) {
      const PolyVertex& p = in[i];
      const PolyVertex& q = in[(i + 1) % count];
      const bool ip = inside(p);
      const bool iq = inside(q);
      if (ip) out[m++] = p;
      if (ip != iq) {
        out[m] = Lerp(p, q, (limit - coord(p)) / (coord(q) - coord(p)));
        (axis == 0 ? out[m].x : axis == 1 ? out[m].y : axis == 2 ? out[m].u : out[m].v) = limit;
        ++m;
      }
    }
    return m;
  }

  // An axis-aligned textured quad whose picture is not turned by a quarter, drawn as a
  // rectangle copy: its edges rounded to whole pixels (which draws exactly the pixels whose
  // centres it covers) and its source an exact rectangle of whole texels, mirrored by flip
  // flags. SDL's own conversion of such triangles (software back-end) truncates texel
  // coordinates and mishandles quarter turns, so they never reach it. False for any other
  // quad.
  bool EmitRectangle(SDL_Texture* texture, const SDL_Vertex* q) {
    if (!texture) return false;
    float minX = q[0].position.x, maxX = minX, minY = q[0].position.y, maxY = minY;
    for (int32_t i = 1; i < 4; ++i) {
      minX = std::min(minX, q[i].position.x);
      maxX = std::max(maxX, q[i].position.x);
      minY = std::min(minY, q[i].position.y);
      maxY = std::max(maxY, q[i].position.y);
    }
    if (!(maxX > minX && maxY > minY)) return false;
    const SDL_Vertex* corner[4] = {nullptr, nullptr, nullptr, nullptr};  // TL, TR, BR, BL
    for (int32_t i = 0; i < 4; ++i) {
      const bool left = q[i].position.x == minX;
      const bool right = q[i].position.x == maxX;
      const bool top = q[i].position.y == minY;
      const bool bottom = q[i].position.y == maxY;
      if (!(left || right) || !(top || bottom)) return false;
      const int32_t k = top ? (left ? 0 : 1) : (right ? 2 : 3);
      if (corner[k]) return false;
      corner[k] = &q[i];
    }
    // u must run along x and v along y.
    const float u0 = corner[0]->tex_coord.x, u1 = corner[1]->tex_coord.x;
    const float v0 = corner[0]->tex_coord.y, v1 = corner[3]->tex_coord.y;
    if (corner[3]->tex_coord.x != u0 || corner[2]->tex_coord.x != u1 || corner[1]->tex_coord.y != v0 ||
        corner[2]->tex_coord.y != v1) {
      return false;
    }
    const float rx0 = std::floor(minX + 0.5f), rx1 = std::floor(maxX + 0.5f);
    const float ry0 = std::floor(minY + 0.5f), ry1 = std::floor(maxY + 0.5f);
    if (!(rx1 > rx0 && ry1 > ry0)) return true;  // covers no pixel centre
    // Cut to the target and the clip rectangle here: SDL's software copy loses magnified
    // texels when it cuts a scaled copy itself.
    float bx0 = 0.0f, by0 = 0.0f, bx1 = view.width, by1 = view.height;
    if (clipOn) {
      bx0 = std::max(bx0, static_cast<float>(clipRect.x));
      by0 = std::max(by0, static_cast<float>(clipRect.y));
      bx1 = std::min(bx1, static_cast<float>(clipRect.x + clipRect.w));
      by1 = std::min(by1, static_cast<float>(clipRect.y + clipRect.h));
    }
    const float x0 = std::max(rx0, bx0), x1 = std::min(rx1, bx1);
    const float y0 = std::max(ry0, by0), y1 = std::min(ry1, by1);
    if (!(x1 > x0 && y1 > y0)) return true;
    int texW = 0, texH = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH) != 0 || texW <= 0 || texH <= 0) return true;
    Span xs[3], ys[3];
    const int32_t nx = SplitSpan(rx0, rx1, u0 * static_cast<float>(texW), u1 * static_cast<float>(texW),
                                 static_cast<int>(x0), static_cast<int>(x1), texW, xs);
    const int32_t ny = SplitSpan(ry0, ry1, v0 * static_cast<float>(texH), v1 * static_cast<float>(texH),
                                 static_cast<int>(y0), static_cast<int>(y1), texH, ys);
    int flip = SDL_FLIP_NONE;
    if (u1 < u0) flip |= SDL_FLIP_HORIZONTAL;
    if (v1 < v0) flip |= SDL_FLIP_VERTICAL;
    FlushBatch();
    const SDL_Color c = q[0].color;
    if (DirectCopies(texture, xs, nx, ys, ny, flip, c)) return true;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    for (int32_t j = 0; j < ny; ++j) {
      for (int32_t i = 0; i < nx; ++i) {
        const SDL_Rect src{xs[i].src, ys[j].src, xs[i].srcLength, ys[j].srcLength};
        const SDL_Rect dst{xs[i].dst, ys[j].dst, xs[i].dstLength, ys[j].dstLength};
        SDL_RenderCopyEx(renderer, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        ++stats.batches;
      }
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
  }

  // The copies of EmitRectangle drawn straight into the software target, from pictures
  // prepared once per texture, rectangle, size and mirroring; only for a streamed picture.
  // False when they are not for it.
  struct Span;
  bool DirectCopies(SDL_Texture* texture, const Span* xs, int32_t nx, const Span* ys, int32_t ny, int flip,
                    const SDL_Color& c) {
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    auto generation = textureGenerations.find(texture);
    if (generation == textureGenerations.end()) return false;
    int access = 0, texW = 0, texH = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, &access, &texW, &texH) != 0) return false;
    if (access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &scaleMode);
    const bool smooth = scaleMode != SDL_ScaleModeNearest;
    const bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    // What SDL has queued lands first, so the copies keep their place in the order.
    SDL_RenderFlush(renderer);
    const BlitPixels dst{static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4};
    const BlitModulation mod{c.r, c.g, c.b, c.a};
    const uint32_t* texels = nullptr;
    int32_t texelPitch = 0;
    for (int32_t j = 0; j < ny; ++j) {
      for (int32_t i = 0; i < nx; ++i) {
        const BlitRect from{xs[i].src, ys[j].src, xs[i].srcLength, ys[j].srcLength};
        const BlitRect to{xs[i].dst, ys[j].dst, xs[i].dstLength, ys[j].dstLength};
        ++stats.batches;
        const PictureKey key{texture, generation->second, from, to.w, to.h, flipX, flipY};
        auto found = pictures.find(key);
        if (found == pictures.end()) {
          if (!texels && !LockTexels(texture, texels, texelPitch)) return true;
          const BlitPixels src{const_cast<uint32_t*>(texels), texW, texH, texelPitch};
          // A one-texel copy is a fill.
          if (from.w == 1 && from.h == 1) {
            FillBlitRect(texels[static_cast<size_t>(from.y) * texelPitch + from.x], dst, to, mod);
            continue;
          }
          CachedPicture made;
          if (!PrepareBlitPicture(src, from, to.w, to.h, smooth, flipX, flipY, made.picture)) continue;
          picturePixels += made.picture.pixels.size();
          found = pictures.emplace(key, std::move(made)).first;
        }
        found->second.lastUsedFrame = frame;
        DrawBlitPicture(found->second.picture, dst, to.x, to.y, mod);
      }
    }
    if (texels) SDL_UnlockTexture(texture);
    if (picturePixels > kMaxPicturePixels) DropOldPictures();
    return true;
  }

  // True while SDL draws in software: headless, or a window without an accelerated renderer.
  bool DrawsInSoftware() const { return surface || (window && softwareTriangles); }

  // The surface the software back-end draws the screen into, when the direct copies may draw
  // there too: 32-bit pixels with red, green and blue where the blitter puts them.
  SDL_Surface* DirectTarget() {
    if (!directBlit || !renderer || SDL_GetRenderTarget(renderer) != nullptr) return nullptr;
    if (surface) return surface;
    if (!window || !softwareTriangles) return nullptr;
    SDL_Surface* windowSurface = SDL_GetWindowSurface(window);
    if (!windowSurface || SDL_MUSTLOCK(windowSurface) || !windowSurface->pixels) return nullptr;
    const Uint32 format = windowSurface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? windowSurface : nullptr;
  }

  bool LockTexels(SDL_Texture* texture, const uint32_t*& texels, int32_t& pitch) {
    void* pixels = nullptr;
    int bytes = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &bytes) != 0) return false;
    texels = static_cast<const uint32_t*>(pixels);
    pitch = bytes / 4;
    return true;
  }

  // Forgets the prepared pictures not drawn lately, and the oldest while too many are kept.
  void DropOldPictures() {
    for (auto it = pictures.begin(); it != pictures.end();) {
      if (frame - it->second.lastUsedFrame > kPictureIdleFrames) {
        picturePixels -= it->second.picture.pixels.size();
        it = pictures.erase(it);
      } else {
        ++it;
      }
    }
    while (picturePixels > kMaxPicturePixels / 2 && !pictures.empty()) {
      auto oldest = pictures.begin();
      for (auto it = pictures.begin(); it != pictures.end(); ++it) {
        if (it->second.lastUsedFrame < oldest->second.lastUsedFrame) oldest = it;
      }
      picturePixels -= oldest->second.picture.pixels.size();
      pictures.erase(oldest);
    }
  }

  // A texture's contents changed (or it is new): its prepared pictures no longer apply.
  void Renew(SDL_Texture* texture) {
    if (texture) textureGenerations[texture] = nextGeneration++;
  }

  void DestroySdlTexture(SDL_Texture* texture) {
    if (!texture) return;
    textureGenerations.erase(texture);
    SDL_DestroyTexture(texture);
  }

  // Whole texels copied onto whole pixels, along one axis.
  struct Span {
    int src, srcLength, dst, dstLength;
  };

  // Maps the pixels [p0, p1) of a quad whose rounded edges e0, e1 show texel coordinates
  // s0, s1 (s1 < s0 when mirrored) to copies of whole texels. A copy of whole texels
  // samples each pixel at its centre, so the picture needs one copy when the kept part
  // starts and ends on texel lines; otherwise the partly shown texels at either end get
  // copies of their own and the texels between them one more.
  static int32_t SplitSpan(float e0, float e1, float s0, float s1, int p0, int p1, int size, Span* out) {
    const float lo = std::min(s0, s1), hi = std::max(s0, s1);
    const int first = std::clamp(static_cast<int>(std::floor(lo + 1e-3f)), 0, size - 1);
    const int last = std::clamp(static_cast<int>(std::ceil(hi - 1e-3f)) - 1, first, size - 1);
    const float scale = (s1 - s0) / (e1 - e0);  // texels per pixel, signed
    auto texelAt = [&](int pixel) {
      const float s = s0 + (static_cast<float>(pixel) + 0.5f - e0) * scale;
      return std::clamp(static_cast<int>(std::floor(s)), first, last);
    };
    auto aligned = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (static_cast<float>(p0) == e0 && static_cast<float>(p1) == e1 && aligned(s0) && aligned(s1)) {
      // The whole quad on whole texels (a sliver thinner than a texel shows its nearest).
      const int a = std::clamp(static_cast<int>(std::lround(lo)), 0, size - 1);
      const int b = std::clamp(static_cast<int>(std::lround(hi)), a + 1, size);
      out[0] = Span{a, b - a, p0, p1 - p0};
      return 1;
    }
    const bool mirrored = s1 < s0;
    const int ka = texelAt(p0);
    const int kb = texelAt(p1 - 1);
    if (ka == kb) {
      out[0] = Span{ka, 1, p0, p1 - p0};
      return 1;
    }
    // The first pixel past the texel line at `line`.
    auto cross = [&](int line) {
      const float x = e0 + (static_cast<float>(line) - s0) / scale - 0.5f;
      return std::clamp(static_cast<int>(std::ceil(x)), p0, p1);
    };
    const int inner0 = std::min(ka, kb) + 1, inner1 = std::max(ka, kb);  // texels between
    const int c1 = cross(mirrored ? ka : ka + 1);
    const int c2 = inner1 > inner0 ? std::max(c1, cross(mirrored ? kb + 1 : kb)) : c1;
    int32_t n = 0;
    if (c1 > p0) out[n++] = Span{ka, 1, p0, c1 - p0};
    if (c2 > c1) out[n++] = Span{inner0, inner1 - inner0, c1, c2 - c1};
    if (p1 > c2) out[n++] = Span{kb, 1, c2, p1 - c2};
    return n;
  }

  // ---- RenderSink ----

  void DrawQuad(const Texture* texture, const RenderQuad& quad, const Color& color, const Material* material) override {
    if (!texture || !renderer) return;
    if (texture->GetId() == targetSourceId) return;
    const ShaderKind kind = material ? material->GetShaderKind() : ShaderKind::Default;
    Color c = color;
    if (material) c = c * material->GetColor();
    if (kind == ShaderKind::Lit || kind == ShaderKind::FillLit || kind == ShaderKind::WaterLit ||
        kind == ShaderKind::WaterFillLit) {
      c.r *= sceneLight.r;
      c.g *= sceneLight.g;
      c.b *= sceneLight.b;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (kind == ShaderKind::Grey) {
      sdlTexture = DerivedFor(*texture, kind, 0);
    } else if (kind == ShaderKind::Blur) {
      const float offset = material->GetFloat("_Offset");
      const int32_t radius = std::isfinite(offset)
                                 ? std::clamp(static_cast<int32_t>(std::lround(offset * texture->GetWidth())), 0, kMaxBlurRadius)
                                 : 0;
      sdlTexture = radius > 0 ? DerivedFor(*texture, kind, radius) : TextureFor(*texture);
    } else {
      sdlTexture = TextureFor(*texture);
    }
    if (!sdlTexture) return;

    PolyVertex poly[4];
    for (int32_t i = 0; i < 4; ++i) poly[i] = {quad.position[i].x, quad.position[i].y, quad.uv[i].x, quad.uv[i].y};

    if (kind == ShaderKind::FillLit || kind == ShaderKind::WaterFillLit || kind == ShaderKind::Fill) {
      // Keep the texels with v in [start, start + total * fill], cutting along the
      // picture's vertical axis (corners 0, 1 at the bottom edge, 3, 2 at the top).
      const float start = material->GetFloat("_StartY");
      const float top = start + material->GetFloat("_TotalY") * material->GetFloat("_Fill");
      const float v0 = quad.uv[0].y;
      const float v1 = quad.uv[3].y;
      if (!(v1 != v0)) return;
      const float lo = std::max(start, std::min(v0, v1));
      const float hi = std::min(top, std::max(v0, v1));
      if (!(hi > lo)) return;
      const float ta = (v1 > v0 ? lo - v0 : hi - v0) / (v1 - v0);
      const float tb = (v1 > v0 ? hi - v0 : lo - v0) / (v1 - v0);
      const PolyVertex b0 = poly[0], b1 = poly[1], t1 = poly[2], t0 = poly[3];
      poly[0] = Lerp(b0, t0, ta);
      poly[1] = Lerp(b1, t1, ta);
      poly[2] = Lerp(b1, t1, tb);
      poly[3] = Lerp(b0, t0, tb);
    }

    const SDL_Color plain = ToSdl(c);
    if (kind == ShaderKind::WaterLit || kind == ShaderKind::WaterFillLit) {
      // The part below the water height is tinted.
      const float height = material->GetFloat("_WaterHeight");
      PolyVertex part[8];
      int32_t n = ClipAtHeight(poly, 4, height, true, part);
      EmitPolygon(sdlTexture, part, n, ToSdl(c * kWaterTint));
      n = ClipAtHeight(poly, 4, height, false, part);
      EmitPolygon(sdlTexture, part, n, plain);
      return;
    }
    EmitPolygon(sdlTexture, poly, 4, plain);
  }

  void DrawTriangles(const Texture* texture, const RenderVertex* in, size_t vertexCount, const int32_t* idx,
                     size_t indexCount) override {
    if (!renderer || !in || !idx || vertexCount == 0 || indexCount < 3) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
      if (texture->GetId() == targetSourceId) return;
      sdlTexture = TextureFor(*texture);
      if (!sdlTexture) return;
    }
    projected.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
      projected[i] = SDL_Vertex{SDL_FPoint{in[i].position.x * view.sx + view.ox, in[i].position.y * view.sy + view.oy},
                                ToSdl(in[i].color), SDL_FPoint{in[i].uv.x, 1.0f - in[i].uv.y}};
    }
    auto valid = [&](size_t t) {
      for (size_t k = 0; k < 3; ++k) {
        if (idx[t + k] < 0 || static_cast<size_t>(idx[t + k]) >= vertexCount) return false;
      }
      return true;
    };
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
      if (!valid(t)) continue;
      const SDL_Vertex a[3] = {projected[idx[t]], projected[idx[t + 1]], projected[idx[t + 2]]};
      if (t + 5 < indexCount && valid(t + 3)) {
        const SDL_Vertex b[3] = {projected[idx[t + 3]], projected[idx[t + 4]], projected[idx[t + 5]]};
        SDL_Vertex quad[4];
        if (RectanglePair(a, b, quad)) {
          // Plain colour: the white texel everywhere.
          if (!sdlTexture) {
            for (SDL_Vertex& v : quad) v.tex_coord = SDL_FPoint{0.5f, 0.5f};
          }
          if (EmitRectangle(sdlTexture ? sdlTexture : WhiteTexture(), quad)) {
            t += 3;
            continue;
          }
        }
      }
      EmitTriangles(sdlTexture, a, 3);
    }
  }

  // True when two triangles are the halves of one rectangle (sharing its diagonal) with one
  // colour; `quad` gets its four corners.
  static bool RectanglePair(const SDL_Vertex* a, const SDL_Vertex* b, SDL_Vertex* quad) {
    auto same = [](const SDL_Vertex& p, const SDL_Vertex& q) {
      return p.position.x == q.position.x && p.position.y == q.position.y && p.tex_coord.x == q.tex_coord.x &&
             p.tex_coord.y == q.tex_coord.y;
    };
    auto sameColour = [](const SDL_Color& p, const SDL_Color& q) {
      return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    int32_t shared = 0;
    bool aShared[3] = {false, false, false};
    int32_t bOnly = -1;
    for (int32_t j = 0; j < 3; ++j) {
      bool found = false;
      for (int32_t i = 0; i < 3; ++i) {
        if (same(a[i], b[j])) {
          aShared[i] = true;
          found = true;
        }
      }
      if (found) {
        ++shared;
      } else {
        bOnly = j;
      }
    }
    if (shared != 2 || bOnly < 0) return false;
    for (int32_t i = 0; i < 3; ++i) {
      if (!sameColour(a[i].color, a[0].color) || !sameColour(b[i].color, a[0].color)) return false;
    }
    int32_t aOnly = 0;
    while (aOnly < 3 && aShared[aOnly]) ++aOnly;
    if (aOnly == 3) return false;
    // The shared edge is a diagonal when the two lone corners are opposite each other:
    // both differ from the shared ones in x and in y.
    const SDL_Vertex& p = a[aOnly];
    const SDL_Vertex& q = b[bOnly];
    if (p.position.x == q.position.x || p.position.y == q.position.y) return false;
    quad[0] = p;
    quad[1] = a[(aOnly + 1) % 3];
    quad[2] = q;
    quad[3] = a[(aOnly + 2) % 3];
    return true;
  }

  // A convex polygon as a fan of triangles from its first corner. Every triangle gets
  // vertices of its own: SDL's software back-end redraws two triangles that share
  // indices and form a rectangle as a rectangle copy, with truncated coordinates.
  // That back-end also truncates each corner's texture coordinate to a whole texel and
  // takes the largest of a triangle's one texel lower, which shrinks the picture by a
  // texel; given the texture's size (`mendW` × `mendH` texels), the largest gets one texel
  // more and every one a nudge past its line.
  void EmitTriangles(SDL_Texture* texture, const SDL_Vertex* poly, int32_t count, int mendW = 0, int mendH = 0) {
    if (count < 3) return;
    const bool mend = texture && mendW > 0 && mendH > 0;
    BeginBatch(texture, static_cast<size_t>(count - 2) * 3u);
    for (int32_t i = 1; i + 1 < count; ++i) {
      const int base = static_cast<int>(vertices.size());
      SDL_Vertex tri[3] = {poly[0], poly[i], poly[i + 1]};
      if (mend) MendTexels(tri, mendW, mendH);
      vertices.insert(vertices.end(), tri, tri + 3);
      indices.push_back(base);
      indices.push_back(base + 1);
      indices.push_back(base + 2);
    }
  }

  static void MendTexels(SDL_Vertex* tri, int texW, int texH) {
    constexpr float kNudge = 1.0f / 64.0f;
    auto mend = [&](auto get, int size) {
      float t[3];
      float lo = 1e30f, hi = -1e30f;
      for (int32_t k = 0; k < 3; ++k) {
        t[k] = std::floor(get(tri[k]) * static_cast<float>(size) + kNudge);
        lo = std::min(lo, t[k]);
        hi = std::max(hi, t[k]);
      }
      for (int32_t k = 0; k < 3; ++k) {
        // The far edge of the texture cannot be passed, so there the picture stays short.
        const bool bump = hi > lo && t[k] == hi && hi + 1.0f <= static_cast<float>(size);
        const float texel = get(tri[k]) * static_cast<float>(size) + kNudge + (bump ? 1.0f : 0.0f);
        get(tri[k]) = std::min(texel, static_cast<float>(size)) / static_cast<float>(size);
      }
    };
    mend([](SDL_Vertex& v) -> float& { return v.tex_coord.x; }, texW);
    mend([](SDL_Vertex& v) -> float& { return v.tex_coord.y; }, texH);
  }

  SDL_Texture* WhiteTexture() {
    if (!white) {
      white = std::make_shared<Texture>(1, 1);
      white->Fill(Color32(255, 255, 255, 255));
      white->SetFilterMode(FilterMode::Point);
      white->Apply();
    }
    return TextureFor(*white);
  }

  // ---- frame ----

  void CollectRenderers() {
    items.clear();
    Engine* engine = Engine::TryGet();
    if (!engine) return;
    uint32_t order = 0;
    const auto& roots = engine->GetRoots();
    // Pre-order over the roots in order, skipping inactive and dying subtrees.
    walk.clear();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) walk.push_back(it->get());
    while (!walk.empty()) {
      Node* n = walk.back();
      walk.pop_back();
      if (!n->IsActiveSelf() || n->IsDestroyPending()) continue;
      const int32_t componentCount = n->GetComponentCount();
      for (int32_t i = 0; i < componentCount; ++i) {
        Component* c = n->GetComponentAt(i);
        if (!c || !c->IsEnabled() || c->IsDestroyPending()) continue;
        auto* r = dynamic_cast<Renderer*>(c);
        if (!r) continue;
        items.push_back(DrawItem{r, r->GetSortDepth(), r->GetSortingOrder(), order++, n->GetLayer()});
      }
      for (int32_t i = n->GetChildCount() - 1; i >= 0; --i) walk.push_back(n->GetChild(i));
    }
  }

  void SetCameraView(const Camera& camera, float w, float h) {
    const Vector3 p = camera.GetNode()->GetPosition();
    const float ppu = h / (2.0f * camera.GetOrthographicSize());
    view.sx = ppu;
    view.ox = w * 0.5f - p.x * ppu;
    view.sy = -ppu;
    view.oy = h * 0.5f + p.y * ppu;
    view.width = w;
    view.height = h;
  }

  void SetScreenView() {
    PixelSize size = TargetSize();
    view.sx = 1.0f;
    view.ox = 0.0f;
    view.sy = -1.0f;
    view.oy = static_cast<float>(size.height);
    view.width = static_cast<float>(size.width);
    view.height = static_cast<float>(size.height);
  }

  void RenderCamera(Camera& camera, float w, float h) {
    ++stats.cameras;
    sceneLight = Material::GetGlobalColor("_SceneLightColor");
    if (camera.GetClearFlags() == CameraClearFlags::SolidColor) {
      const SDL_Color bg = ToSdl(camera.GetBackgroundColor());
      SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
      SDL_RenderClear(renderer);
    }
    SetCameraView(camera, w, h);
    // The same test as Camera::Sees, with the camera's values read once.
    visible.clear();
    const uint32_t mask = camera.GetCullingMask();
    const float cameraZ = camera.GetNode()->GetWorldMatrix().tz;
    const float nearZ = camera.GetNearClipPlane();
    const float farZ = camera.GetFarClipPlane();
    for (const DrawItem& item : items) {
      if (!(mask & (1u << static_cast<uint32_t>(item.layer)))) continue;
      const float distance = item.z - cameraZ;
      if (distance >= nearZ && distance <= farZ) visible.push_back(item);
    }
    std::sort(visible.begin(), visible.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.z != b.z) return a.z > b.z;
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      return a.order < b.order;
    });
    for (const DrawItem& item : visible) {
      try {
        item.renderer->Render(*this);
      } catch (const std::exception& e) {
        LogOnce(std::string("render:") + e.what(), std::string("Graphics: a renderer threw: ") + e.what());
      } catch (...) {
        LogOnce("render:unknown", "Graphics: a renderer threw an unknown exception");
      }
    }
    stats.renderers += static_cast<int32_t>(visible.size());
    FlushBatch();
  }

  void RenderFrame() {
    EnsureTarget();
    if (!renderer) return;
    ++frame;
    if (frame % kSweepInterval == 0) Sweep();
    stats = RenderStats{};
    clipOn = false;
    ApplyClip();
    CollectRenderers();

    std::vector<Camera*>& active = activeCameras;
    active.clear();
    for (const Ref<Camera>& ref : cameras) {
      Camera* c = ref.Get();
      if (c && c->IsActiveAndEnabled() && !c->IsDestroyPending() && !c->GetNode()->IsDestroyPending()) active.push_back(c);
    }
    std::stable_sort(active.begin(), active.end(), [](Camera* a, Camera* b) {
      const bool at = a->GetTargetTexture() != nullptr;
      const bool bt = b->GetTargetTexture() != nullptr;
      if (at != bt) return at;
      return a->GetDepth() < b->GetDepth();
    });

    bool screenCleared = false;
    bool onScreen = false;
    for (Camera* camera : active) {
      Texture* target = camera->GetTargetTexture().get();
      if (target) {
        GpuTexture* e = Gpu(*target, true);
        if (!e) continue;
        TextureAccess::MarkRenderTarget(*target);
        SDL_SetRenderTarget(renderer, e->texture);
        targetSourceId = target->GetId();
        RenderCamera(*camera, static_cast<float>(e->width), static_cast<float>(e->height));
        targetSourceId = 0;
        ++e->renders;
        std::weak_ptr<int> life = rendererLife;
        const uint64_t id = target->GetId();
        TextureAccess::SetPendingReadback(*target, [this, life, id](Texture& t) {
          if (!life.expired()) ReadTarget(id, t);
        });
        continue;
      }
      if (!onScreen) {
        SDL_SetRenderTarget(renderer, nullptr);
        onScreen = true;
      }
      PixelSize size = TargetSize();
      if (size.width <= 0 || size.height <= 0) continue;  // a minimised window
      RenderCamera(*camera, static_cast<float>(size.width), static_cast<float>(size.height));
      screenCleared = true;
    }
    if (!onScreen) SDL_SetRenderTarget(renderer, nullptr);
    if (!screenCleared) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
    }
    DrawOverlays();
    TakeScreenshots();
    if (headless) SDL_RenderFlush(renderer);
    lastStats = stats;
  }

  void DrawOverlays() {
    if (overlays.empty()) return;
    PixelSize size = TargetSize();
    if (size.width <= 0 || size.height <= 0) return;
    // Drawers may add or remove drawers while they run: walk a list of handles.
    overlayHandles.clear();
    for (const Overlay& o : overlays) overlayHandles.push_back(o.handle);
    SetScreenView();
    sceneLight = Material::GetGlobalColor("_SceneLightColor");
    inOverlay = true;
    for (int32_t handle : overlayHandles) {
      auto it = std::find_if(overlays.begin(), overlays.end(), [handle](const Overlay& o) { return o.handle == handle; });
      if (it == overlays.end()) continue;
      std::shared_ptr<OverlayDrawer> drawer = it->drawer;
      try {
        (*drawer)(*owner);
      } catch (const std::exception& e) {
        Log::Error("Graphics: an overlay drawer threw: %s", e.what());
      } catch (...) {
        Log::Error("Graphics: an overlay drawer threw an unknown exception");
      }
      FlushBatch();
    }
    inOverlay = false;
    if (clipOn) {
      clipOn = false;
      ApplyClip();
    }
  }

  Image ReadScreen() {
    EnsureTarget();
    PixelSize size = TargetSize();
    Image image(size.width, size.height);
    if (!renderer || image.Empty()) return image;
    FlushBatch();
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (previous) SDL_SetRenderTarget(renderer, nullptr);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(), size.width * 4) != 0) {
      Log::Warning("Graphics: reading the target failed: %s", SDL_GetError());
    }
    if (previous) {
      SDL_SetRenderTarget(renderer, previous);
      ApplyClip();
    }
    return image;
  }

  void TakeScreenshots() {
    if (screenshotRequests.empty()) return;
    std::vector<std::string> paths;
    paths.swap(screenshotRequests);
    Image image = ReadScreen();
    for (const std::string& path : paths) SavePNG(image, path);
  }

  GraphicsSystem* owner = nullptr;
};

GraphicsSystem::GraphicsSystem() : impl(std::make_unique<Impl>()) { impl->owner = this; }

GraphicsSystem::~GraphicsSystem() {
  impl.reset();
  // Global shader values belong to the engine that set them.
  Material::ResetGlobals();
}

GraphicsSystem& GraphicsSystem::Get() { return Engine::Get().GetSystem<GraphicsSystem>(); }

void GraphicsSystem::OnRender() { impl->RenderFrame(); }

bool GraphicsSystem::InitHeadless(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
    Log::Error("Graphics: headless size %dx%d is outside 1..%d", width, height, Texture::kMaxSize);
    return false;
  }
  return impl->CreateHeadless(width, height);
}

bool GraphicsSystem::InitWindow(const std::string& title, int32_t width, int32_t height, bool resizable) {
  if (width < 1 || height < 1 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
    Log::Error("Graphics: window size %dx%d is outside 1..%d", width, height, Texture::kMaxSize);
    return false;
  }
  return impl->CreateWindow(title, width, height, resizable);
}

bool GraphicsSystem::IsInitialised() const { return impl->renderer != nullptr; }
bool GraphicsSystem::IsHeadless() const { return impl->headless; }
PixelSize GraphicsSystem::GetTargetSize() { return impl->TargetSize(); }

void GraphicsSystem::SetTitle(const std::string& title) {
  impl->title = title;
  if (impl->window) SDL_SetWindowTitle(impl->window, title.c_str());
}

const std::string& GraphicsSystem::GetTitle() const { return impl->title; }

void GraphicsSystem::SetFullscreen(bool fullscreen) {
  impl->fullscreen = fullscreen;
  if (impl->window && SDL_SetWindowFullscreen(impl->window, fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u) != 0) {
    Log::Warning("Graphics: fullscreen switch failed: %s", SDL_GetError());
  }
}

bool GraphicsSystem::IsFullscreen() const { return impl->fullscreen; }

bool GraphicsSystem::Resize(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
    Log::Error("Graphics: size %dx%d is outside 1..%d", width, height, Texture::kMaxSize);
    return false;
  }
  if (impl->window) {
    SDL_SetWindowSize(impl->window, width, height);
    return true;
  }
  return impl->CreateHeadless(width, height);
}

void GraphicsSystem::Present() {
  if (impl->renderer && impl->window) {
    impl->FlushBatch();
    SDL_RenderPresent(impl->renderer);
  }
}

uint32_t GraphicsSystem::GetWindowId() const { return impl->window ? SDL_GetWindowID(impl->window) : 0u; }

Image GraphicsSystem::ReadPixels() { return impl->ReadScreen(); }

bool GraphicsSystem::SaveScreenshot(const std::string& path) { return SavePNG(ReadPixels(), path); }

void GraphicsSystem::RequestScreenshot(const std::string& path) { impl->screenshotRequests.push_back(path); }

int32_t GraphicsSystem::AddOverlayDrawer(OverlayDrawer drawer, int32_t order) {
  const int32_t handle = impl->nextOverlayHandle++;
  auto& list = impl->overlays;
  // Kept sorted by order, then by registration.
  auto at = std::upper_bound(list.begin(), list.end(), order, [](int32_t o, const Overlay& e) { return o < e.order; });
  list.insert(at, Overlay{handle, order, std::make_shared<OverlayDrawer>(std::move(drawer))});
  return handle;
}

void GraphicsSystem::RemoveOverlayDrawer(int32_t handle) {
  auto& list = impl->overlays;
  list.erase(std::remove_if(list.begin(), list.end(), [handle](const Overlay& o) { return o.handle == handle; }), list.end());
}

void GraphicsSystem::DrawScreenQuad(const Texture* texture, const RenderQuad& quad, const Color& color,
                                    const Material* material) {
  if (!impl->inOverlay) {
    impl->LogOnce("overlay-draw", "Graphics: screen drawing outside an overlay drawer is ignored");
    return;
  }
  impl->DrawQuad(texture, quad, color, material);
}

void GraphicsSystem::DrawScreenRect(const Texture* texture, const Rect& r, const Rect& uv, const Color& color,
                                    const Material* material) {
  if (!texture) {
    const RenderVertex v[4] = {{{r.x, r.y}, color, {0, 0}},
                               {{r.x + r.width, r.y}, color, {1, 0}},
                               {{r.x + r.width, r.y + r.height}, color, {1, 1}},
                               {{r.x, r.y + r.height}, color, {0, 1}}};
    const int32_t idx[6] = {0, 1, 2, 0, 2, 3};
    DrawScreenTriangles(nullptr, v, 4, idx, 6);
    return;
  }
  RenderQuad q;
  q.position[0] = {r.x, r.y};
  q.position[1] = {r.x + r.width, r.y};
  q.position[2] = {r.x + r.width, r.y + r.height};
  q.position[3] = {r.x, r.y + r.height};
  q.uv[0] = {uv.x, uv.y};
  q.uv[1] = {uv.x + uv.width, uv.y};
  q.uv[2] = {uv.x + uv.width, uv.y + uv.height};
  q.uv[3] = {uv.x, uv.y + uv.height};
  DrawScreenQuad(texture, q, color, material);
}

void GraphicsSystem::DrawScreenTriangles(const Texture* texture, const RenderVertex* vertices, size_t vertexCount,
                                         const int32_t* indices, size_t indexCount) {
  if (!impl->inOverlay) {
    impl->LogOnce("overlay-draw", "Graphics: screen drawing outside an overlay drawer is ignored");
    return;
  }
  impl->DrawTriangles(texture, vertices, vertexCount, indices, indexCount);
}

void GraphicsSystem::SetScreenClip(const Rect& rect) {
  if (!impl->inOverlay) return;
  impl->FlushBatch();
  const float h = impl->view.height;
  const int32_t x0 = static_cast<int32_t>(std::floor(rect.x));
  const int32_t x1 = static_cast<int32_t>(std::ceil(rect.x + rect.width));
  const int32_t top = static_cast<int32_t>(std::floor(h - (rect.y + rect.height)));
  const int32_t bottom = static_cast<int32_t>(std::ceil(h - rect.y));
  impl->clipRect = SDL_Rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  impl->clipOn = true;
  impl->ApplyClip();
}

void GraphicsSystem::ClearScreenClip() {
  if (!impl->inOverlay) return;
  impl->FlushBatch();
  impl->clipOn = false;
  impl->ApplyClip();
}

void GraphicsSystem::RegisterCamera(Camera* camera) {
  if (!camera) return;
  for (const Ref<Camera>& c : impl->cameras) {
    if (c.Get() == camera) return;
  }
  impl->cameras.emplace_back(camera);
}

void GraphicsSystem::UnregisterCamera(Camera* camera) {
  auto& list = impl->cameras;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [camera](const Ref<Camera>& c) { return !c || c.Get() == camera; }),
             list.end());
}

std::vector<Camera*> GraphicsSystem::GetCameras() const {
  std::vector<Camera*> out;
  for (const Ref<Camera>& ref : impl->cameras) {
    Camera* c = ref.Get();
    if (c && c->IsActiveAndEnabled()) out.push_back(c);
  }
  return out;
}

void GraphicsSystem::SetDirectBlit(bool on) { impl->directBlit = on; }

bool GraphicsSystem::IsDirectBlit() const { return impl->directBlit; }

const RenderStats& GraphicsSystem::GetLastStats() const { return impl->lastStats; }

}  // namespace engine
