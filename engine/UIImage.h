#pragma once
// A UI picture: a sprite stretched over the node's rectangle, tinted by the colour (a plain
// rectangle of the colour without a sprite). Filled mode shows only part of it, by a fill
// amount 0..1: a horizontal or vertical strip from one side, or a pie slice around the
// centre (360), an edge's middle (180) or a corner (90).
#include <cstdint>
#include <memory>

#include "engine/Sprite.h"
#include "engine/UI.h"

namespace engine::ui {

enum class ImageType : int32_t {
  Simple = 0,
  Sliced = 1,  // drawn as Simple: sprites carry no borders
  Tiled = 2,   // drawn as Simple
  Filled = 3,
};

enum class FillMethod : int32_t {
  Horizontal = 0,
  Vertical = 1,
  Radial90 = 2,
  Radial180 = 3,
  Radial360 = 4,
};

// fillOrigin values by method:
//   Horizontal: 0 left, 1 right.   Vertical: 0 bottom, 1 top.
//   Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner).
//   Radial180: 0 bottom, 1 left, 2 top, 3 right (the edge the slice turns about).
//   Radial360: 0 bottom, 1 right, 2 top, 3 left (where the slice starts).
class Image : public Graphic {
  ENGINE_COMPONENT(Image, Graphic)

 public:
  Image() = default;

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }

  ImageType GetImageType() const { return type; }
  void SetImageType(ImageType value) { type = value; }
  FillMethod GetFillMethod() const { return fillMethod; }
  void SetFillMethod(FillMethod value) { fillMethod = value; }
  // Clamped to 0..1.
  float GetFillAmount() const { return fillAmount; }
  void SetFillAmount(float value) { fillAmount = Mathf::Clamp01(value); }
  int32_t GetFillOrigin() const { return fillOrigin; }
  void SetFillOrigin(int32_t value) { fillOrigin = value; }
  // Radial fills turn clockwise when on.
  bool GetFillClockwise() const { return fillClockwise; }
  void SetFillClockwise(bool value) { fillClockwise = value; }
  // The sprite keeps its aspect inside the rectangle (placed by the pivot).
  bool GetPreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool value) { preserveAspect = value; }

  // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit); anchors are
  // brought together first. Nothing without a sprite.
  void SetNativeSize();

  void Draw(GraphicsSystem& graphics, float groupAlpha) override;

 private:
  Rect DrawRect() const;
  void DrawRadial(GraphicsSystem& graphics, const Rect& area, const Rect& uv, const Color& c) const;

  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  int32_t fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
};

}  // namespace engine::ui
