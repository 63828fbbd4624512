/*
 * Builds sprites from a texture and a pixel rectangle, and derives their local bounds and texture
 * coordinates. Create repairs bad input with a warning or a default instead of failing; only a
 * missing texture yields null.
 */
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit,
                                       const std::string& spriteName) {
  if (!texture) {
    Log::Warning("Sprite '%s': no texture", spriteName.c_str());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = spriteName;
  sprite->texture = std::move(texture);
  // Read through the sprite, since the parameter was emptied by the move.
  const float texW = static_cast<float>(sprite->texture->GetWidth());
  const float texH = static_cast<float>(sprite->texture->GetHeight());
  Rect r = rect;
  bool finite = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
  if (!finite) r = Rect(0.0f, 0.0f, texW, texH);
  float x0 = std::clamp(r.x, 0.0f, texW);
  float y0 = std::clamp(r.y, 0.0f, texH);
  // The lower limit x0 keeps the width from going negative. On a 64-pixel texture, x 50 with width
  // 30 is cut to 14, and a rectangle wholly outside becomes empty.
  float x1 = std::clamp(r.x + r.width, x0, texW);
  float y1 = std::clamp(r.y + r.height, y0, texH);
  Rect clipped(x0, y0, x1 - x0, y1 - y0);
  if (!finite || !(clipped == r)) {
    Log::Warning("Sprite '%s': rectangle (%g, %g, %g, %g) is outside the %gx%g texture; clipped",
                 spriteName.c_str(), rect.x, rect.y, rect.width, rect.height, texW, texH);
  }
  sprite->rect = clipped;
  sprite->pivot = (std::isfinite(pivot.x) && std::isfinite(pivot.y)) ? pivot : Vector2(0.5f, 0.5f);
  // The negated comparison also catches NaN.
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
    Log::Warning("Sprite '%s': pixels per unit %g; using 100", spriteName.c_str(), pixelsPerUnit);
    pixelsPerUnit = 100.0f;
  }
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

Rect Sprite::GetBounds() const {
  Vector2 size = GetSize();
  // Places the pivot at the origin: pivot 0.5 with width 2 spans -1 to 1.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::GetUVRect() const {
  if (!texture) return {0.0f, 0.0f, 1.0f, 1.0f};
  const float texW = static_cast<float>(texture->GetWidth());
  const float texH = static_cast<float>(texture->GetHeight());
  return {rect.x / texW, rect.y / texH, rect.width / texW, rect.height / texH};
}

}  // namespace engine
