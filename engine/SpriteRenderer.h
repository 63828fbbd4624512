#pragma once
// Draws a sprite at its node: the sprite's rectangle around its pivot, one world unit per
// pixelsPerUnit texture pixels, transformed by the node (mirroring and non-uniform scale
// included), tinted by the colour. Flipping mirrors the picture about the pivot.
#include <memory>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer, Renderer)

 public:
  SpriteRenderer() = default;

  // Null shows nothing.
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }

  const Color& GetColor() const { return color; }
  void SetColor(const Color& value) { color = value; }
  void SetColor32(const Color32& value) { color = Color(value); }
  // Changes the alpha alone.
  void SetAlpha(float alpha) { color.a = alpha; }

  bool GetFlipX() const { return flipX; }
  void SetFlipX(bool value) { flipX = value; }
  bool GetFlipY() const { return flipY; }
  void SetFlipY(bool value) { flipY = value; }

  // The drawn rectangle in the node's local space (world units at scale one); empty
  // without a sprite.
  Rect GetLocalBounds() const;

  void Render(RenderSink& sink) const override;

 private:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
};

}  // namespace engine
