#pragma once
// A region of a texture shown as a picture: the rectangle in texture pixels (y measured from
// the bottom of the texture), the pivot the picture turns and scales around (normalised,
// (0, 0) the lower-left corner), and how many texture pixels make one world unit.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Reflect.h"
#include "engine/Texture.h"

namespace engine {

class Sprite : public Asset {
 public:
  Sprite() = default;

  // Null, with a log line, without a texture. A rectangle reaching outside the texture is
  // clipped to it (logged); a pixels-per-unit of 0 or less becomes 100 (logged).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                        const Vector2& pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f,
                                        const std::string& spriteName = "");

  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  // The rectangle in texture pixels, y from the bottom of the texture.
  const Rect& GetRect() const { return rect; }
  // The same rectangle: sprites are never repacked.
  const Rect& GetTextureRect() const { return rect; }
  // Normalised pivot, (0.5, 0.5) the centre.
  const Vector2& GetPivot() const { return pivot; }
  // The pivot in pixels from the rectangle's lower-left corner.
  Vector2 GetPivotPixels() const { return {pivot.x * rect.width, pivot.y * rect.height}; }
  float GetPixelsPerUnit() const { return pixelsPerUnit; }
  // Size in world units at scale one.
  Vector2 GetSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  // Local bounds in world units around the pivot.
  Rect GetBounds() const;
  // Normalised texture coordinates of the rectangle (v upward).
  Rect GetUVRect() const;

 private:
  std::shared_ptr<Texture> texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
};

}  // namespace engine
