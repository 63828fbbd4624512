/*
 * Turns a sprite into one textured quad for the render sink. The sprite gives a rectangle around
 * its pivot and the matching texture coordinates, the flips mirror that rectangle in local space,
 * and the node's world matrix then places the four corners.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Node.h"

namespace engine {

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
}

Rect SpriteRenderer::GetLocalBounds() const {
  if (!sprite) return {};
  Rect b = sprite->GetBounds();
  // Keeps the width positive: x -0.25 with width 1 spans -0.25..0.75, mirrored -0.75..0.25, so x
  // becomes -0.75.
  if (flipX) b.x = -(b.x + b.width);
  if (flipY) b.y = -(b.y + b.height);
  return b;
}

void SpriteRenderer::Render(RenderSink& sink) const {
  if (!sprite) return;
  const Texture* texture = sprite->GetTexture().get();
  if (!texture) return;
  const Rect bounds = sprite->GetBounds();
  const Rect uv = sprite->GetUVRect();
  float x0 = bounds.x, x1 = bounds.x + bounds.width;
  float y0 = bounds.y, y1 = bounds.y + bounds.height;
  // Only the positions change sign; each corner keeps its texture coordinates, which is what
  // mirrors the picture.
  if (flipX) {
    x0 = -x0;
    x1 = -x1;
  }
  if (flipY) {
    y0 = -y0;
    y1 = -y1;
  }
  const Affine2D& m = GetNode()->GetWorldMatrix();
  auto world = [&m](float x, float y) { return Vector2(m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty); };
  RenderQuad q;
  q.position[0] = world(x0, y0);
  q.position[1] = world(x1, y0);
  q.position[2] = world(x1, y1);
  q.position[3] = world(x0, y1);
  q.uv[0] = {uv.x, uv.y};
  q.uv[1] = {uv.x + uv.width, uv.y};
  q.uv[2] = {uv.x + uv.width, uv.y + uv.height};
  q.uv[3] = {uv.x, uv.y + uv.height};
  sink.DrawQuad(texture, q, color, material.get());
}

}  // namespace engine
