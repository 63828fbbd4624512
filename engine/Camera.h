#pragma once
// An orthographic camera. It looks along +z from its node's world position (smaller z is
// nearer the viewer); its view is 2 * orthographicSize world units high, and as wide as the
// target's aspect gives. The node's rotation and scale do not turn or scale the view.
//
// Screen points are in pixels of the camera's target with the origin at the BOTTOM-left
// corner and y upward; their z is the distance along +z from the camera.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

enum class CameraClearFlags : int32_t {
  SolidColor = 0,  // clear to the background colour first
  DontClear = 1,   // draw over what the target holds
};

class Camera : public Component {
  ENGINE_COMPONENT(Camera, Component)

 public:
  Camera() = default;

  // The first enabled camera on an active node that is marked main (SetMain), else the
  // first whose node is named "Main Camera"; null when there is none.
  static Camera* GetMain();

  bool IsMain() const { return isMain; }
  void SetMain(bool value) { isMain = value; }

  float GetOrthographicSize() const { return orthographicSize; }
  // Half the view height in world units; values of 0 or less are ignored (logged).
  void SetOrthographicSize(float value);

  // Clip planes: distances along +z from the camera; renderers outside [near, far] are not
  // drawn.
  float GetNearClipPlane() const { return nearClipPlane; }
  void SetNearClipPlane(float value) { nearClipPlane = value; }
  float GetFarClipPlane() const { return farClipPlane; }
  void SetFarClipPlane(float value) { farClipPlane = value; }

  // One bit per node layer; a renderer is drawn when its node's layer bit is set.
  uint32_t GetCullingMask() const { return cullingMask; }
  void SetCullingMask(uint32_t value) { cullingMask = value; }

  CameraClearFlags GetClearFlags() const { return clearFlags; }
  void SetClearFlags(CameraClearFlags value) { clearFlags = value; }
  const Color& GetBackgroundColor() const { return backgroundColor; }
  void SetBackgroundColor(const Color& value) { backgroundColor = value; }

  // Among cameras of the same target, lower depth draws first. Cameras with a target
  // texture all draw before the screen.
  float GetDepth() const { return depth; }
  void SetDepth(float value) { depth = value; }

  // Null: the screen. A target texture is drawn into every frame; its pixels then read as
  // the last frame this camera drew.
  const std::shared_ptr<Texture>& GetTargetTexture() const { return targetTexture; }
  void SetTargetTexture(std::shared_ptr<Texture> texture);

  // Size of the target in pixels.
  int32_t GetPixelWidth() const;
  int32_t GetPixelHeight() const;
  float GetAspect() const;
  // World units per target pixel.
  float GetUnitsPerPixel() const;

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // Viewport points are normalised: (0, 0) bottom-left, (1, 1) top-right.
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  // The world rectangle the camera sees.
  Rect GetWorldRect() const;

  // True when a renderer at this layer and world z is inside the camera's mask and clip range.
  bool Sees(int32_t layer, float worldZ) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool isMain = false;
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  uint32_t cullingMask = 0xFFFFFFFFu;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor = Color::Black();
  float depth = 0.0f;
  std::shared_ptr<Texture> targetTexture;
};

}  // namespace engine
