/*
 * Converts between world, screen and viewport coordinates for an orthographic view, and tells
 * which layers and depths that view covers. The conversions all build on the target's pixel size,
 * taken from the target texture if there is one and otherwise from the graphics system. The world
 * and viewport pairs go through screen points, so the scaling is kept in one place. Enabling
 * registers the camera with the graphics system, and the main camera is looked up in that system's
 * list.
 */
#include "engine/Camera.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("isMain", &Camera::isMain);
  t.Field("orthographicSize", &Camera::orthographicSize);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
  t.Field("cullingMask", &Camera::cullingMask);
  t.Field("clearFlags", &Camera::clearFlags);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("depth", &Camera::depth);
  t.Field("targetTexture", &Camera::targetTexture);
}

Camera* Camera::GetMain() {
  Engine* engine = Engine::TryGet();
  GraphicsSystem* graphics = engine ? engine->FindSystem<GraphicsSystem>() : nullptr;
  if (!graphics) return nullptr;
  std::vector<Camera*> cameras = graphics->GetCameras();
  // Two passes, so a camera marked main wins over one that merely has the name, even if the named
  // one comes earlier in the list.
  for (Camera* c : cameras) {
    if (c->isMain) return c;
  }
  for (Camera* c : cameras) {
    if (c->GetNode()->GetName() == "Main Camera") return c;
  }
  return nullptr;
}

void Camera::SetOrthographicSize(float value) {
  // Written as a negated comparison so that NaN is refused too; isfinite then refuses infinity.
  // The previous size stays in force.
  if (!(value > 0.0f) || !std::isfinite(value)) {
    Log::Warning("Camera: orthographic size %g ignored", value);
    return;
  }
  orthographicSize = value;
}

void Camera::SetTargetTexture(std::shared_ptr<Texture> texture) { targetTexture = std::move(texture); }

int32_t Camera::GetPixelWidth() const {
  if (targetTexture) return targetTexture->GetWidth();
  return GraphicsSystem::Get().GetTargetSize().width;
}

int32_t Camera::GetPixelHeight() const {
  if (targetTexture) return targetTexture->GetHeight();
  return GraphicsSystem::Get().GetTargetSize().height;
}

float Camera::GetAspect() const {
  const int32_t h = GetPixelHeight();
  return h > 0 ? static_cast<float>(GetPixelWidth()) / static_cast<float>(h) : 1.0f;
}

// One scale serves both axes. Size 5 on a target 1000 pixels high gives 10 / 1000 = 0.01; a target
// without height gives 0, which callers must not divide by.
float Camera::GetUnitsPerPixel() const {
  const int32_t h = GetPixelHeight();
  return h > 0 ? 2.0f * orthographicSize / static_cast<float>(h) : 0.0f;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 p = GetNode()->GetPosition();
  const float upp = GetUnitsPerPixel();
  if (!(upp > 0.0f)) return {};
  // At 0.01 units per pixel, 800 pixels wide, with the camera at x = 2, world x = 3 gives 1 / 0.01
  // + 400 = 500.
  return {(world.x - p.x) / upp + 0.5f * static_cast<float>(GetPixelWidth()),
          (world.y - p.y) / upp + 0.5f * static_cast<float>(GetPixelHeight()), world.z - p.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Vector3 p = GetNode()->GetPosition();
  const float upp = GetUnitsPerPixel();
  // Inverse of WorldToScreenPoint: 2 + (500 - 400) * 0.01 = 3. Nothing is divided, so a zero scale
  // simply yields the camera's own x and y.
  return {p.x + (screen.x - 0.5f * static_cast<float>(GetPixelWidth())) * upp,
          p.y + (screen.y - 0.5f * static_cast<float>(GetPixelHeight())) * upp, p.z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const float w = static_cast<float>(GetPixelWidth());
  const float h = static_cast<float>(GetPixelHeight());
  return {w > 0.0f ? screen.x / w : 0.0f, h > 0.0f ? screen.y / h : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(GetPixelWidth()), viewport.y * static_cast<float>(GetPixelHeight()),
          viewport.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Rect Camera::GetWorldRect() const {
  const Vector3 p = GetNode()->GetPosition();
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * GetAspect();
  // The corner with the smallest x and y, then the full size. Size 5 with aspect 0.8 at (2, 0)
  // gives (-2, -5, 8, 10).
  return {p.x - halfW, p.y - halfH, 2.0f * halfW, 2.0f * halfH};
}

bool Camera::Sees(int32_t layer, float worldZ) const {
  // The range test must come first, since shifting a 32-bit value by 32 or more is undefined.
  if (layer < 0 || layer > 31 || !(cullingMask & (1u << static_cast<uint32_t>(layer)))) return false;
  const float distance = worldZ - GetNode()->GetWorldMatrix().tz;
  return distance >= nearClipPlane && distance <= farClipPlane;
}

void Camera::OnEnable() { GraphicsSystem::Get().RegisterCamera(this); }

void Camera::OnDisable() {
  Engine* engine = Engine::TryGet();
  // Unlike OnEnable, this accepts that the engine or the graphics system no longer exists.
  if (GraphicsSystem* graphics = engine ? engine->FindSystem<GraphicsSystem>() : nullptr) {
    graphics->UnregisterCamera(this);
  }
}

}  // namespace engine
