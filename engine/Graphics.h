#pragma once
// The render system. It owns the drawing target, either a window (SDL renderer, accelerated
// where available, vsync) or a headless software surface with no window and no video
// subsystem, and draws both the same way. Each frame, in OnRender: every camera with a
// target texture (by depth), then the screen cameras (by depth), then the overlay drawers
// (the UI), then queued screenshots.
//
// Per camera, visible renderers (enabled, node active, layer in the culling mask, world z
// within the clip planes) draw farthest first: larger world z first, then lower
// sortingOrder, then hierarchy order (pre-order over the roots in order). There is no depth
// buffer; the order is the CPU sort in single precision.
//
// Screen coordinates of the overlay API are target pixels with the origin at the
// BOTTOM-left corner and y upward, as Camera::WorldToScreenPoint gives them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/System.h"

namespace engine {

class Camera;
class Material;
class Texture;

struct PixelSize {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const PixelSize& o) const { return width == o.width && height == o.height; }
};

// What the last OnRender drew.
struct RenderStats {
  int32_t cameras = 0;
  int32_t renderers = 0;  // renderers drawn, summed over cameras
  int32_t batches = 0;    // geometry submissions to the SDL renderer
  int32_t uploads = 0;    // textures uploaded this frame
};

class GraphicsSystem : public EngineSystem {
 public:
  GraphicsSystem();
  ~GraphicsSystem() override;

  // The current engine's render system (created on first use).
  static GraphicsSystem& Get();

  // Late in the render phase, so other systems' OnRender work lands in this frame.
  int32_t Order() const override { return 1000; }
  void OnRender() override;

  // ---- the target ----
  // A software surface of that size, no window. Replaces any earlier target.
  bool InitHeadless(int32_t width, int32_t height);
  // A window (resizable or not) with an accelerated renderer when there is one, else a
  // software one. Replaces any earlier target; false, with a log line, when SDL refuses.
  bool InitWindow(const std::string& title, int32_t width, int32_t height, bool resizable);
  // Until one of the two is called, the first use starts headless at the engine's size.
  bool IsInitialised() const;
  bool IsHeadless() const;
  PixelSize GetTargetSize();
  void SetTitle(const std::string& title);
  const std::string& GetTitle() const;
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  // Window: asks for the size; headless: a new surface (contents are lost).
  bool Resize(int32_t width, int32_t height);
  // Shows the frame in the window; nothing headless.
  void Present();
  // SDL window id for matching window events; 0 headless.
  uint32_t GetWindowId() const;

  // The target's pixels now (after a frame: the last frame drawn, until Present).
  Image ReadPixels();
  // ReadPixels written as PNG; false, with a log line, on failure.
  bool SaveScreenshot(const std::string& path);
  // Saved at the end of the next OnRender, once the frame and the UI are drawn.
  void RequestScreenshot(const std::string& path);

  // ---- overlay: drawn after the world cameras, in order, then by registration ----
  using OverlayDrawer = std::function<void(GraphicsSystem&)>;
  // Returns a handle for RemoveOverlayDrawer.
  int32_t AddOverlayDrawer(OverlayDrawer drawer, int32_t order = 0);
  void RemoveOverlayDrawer(int32_t handle);

  // Drawing in screen pixels (y upward); only inside an overlay drawer (else logged).
  // The material picks the look as for sprites (e.g. "Custom/UIGrey"); null is the default.
  void DrawScreenQuad(const Texture* texture, const RenderQuad& quad, const Color& color,
                      const Material* material = nullptr);
  // An axis-aligned rectangle showing `uvRect` (normalised, v upward) of the texture; a
  // null texture fills with the colour.
  void DrawScreenRect(const Texture* texture, const Rect& screenRect, const Rect& uvRect,
                      const Color& color, const Material* material = nullptr);
  void DrawScreenTriangles(const Texture* texture, const RenderVertex* vertices, size_t vertexCount,
                           const int32_t* indices, size_t indexCount);
  // Limits the following overlay drawing to a screen rectangle (y upward) until cleared.
  void SetScreenClip(const Rect& rect);
  void ClearScreenClip();

  // ---- cameras (called by Camera) ----
  void RegisterCamera(Camera* camera);
  void UnregisterCamera(Camera* camera);
  // Enabled cameras in registration order.
  std::vector<Camera*> GetCameras() const;

  const RenderStats& GetLastStats() const;

  // Drawing in software (headless, or a window without an accelerated renderer), rectangle
  // copies are drawn by the engine's own blitter (the default) or, off, by SDL's software
  // back-end: the same pictures, for comparing the two.
  void SetDirectBlit(bool on);
  bool IsDirectBlit() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
