/*
 * Turns the node's world matrix into the four corners of a textured quad and hands it to the sink,
 * drawing nothing without a material or main texture.
 */
#include "engine/MeshRenderer.h"

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

MeshRenderer::MeshRenderer() {
  material = MakeDefaultMaterial();
}

std::shared_ptr<Material> MeshRenderer::MakeDefaultMaterial() const {
  return std::make_shared<Material>("Unlit/Texture");
}

void MeshRenderer::Render(RenderSink& sink) const {
  if (!material) return;
  std::shared_ptr<Texture> texture = material->GetMainTexture();
  if (!texture) return;
  const Affine2D& m = GetNode()->GetWorldMatrix();
  auto world = [&m](float x, float y) { return Vector2(m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty); };
  RenderQuad q;
  // Corners run from the local bottom left through bottom right and top right, and uv must keep
  // the same order or the texture is distorted.
  q.position[0] = world(-0.5f, -0.5f);
  q.position[1] = world(0.5f, -0.5f);
  q.position[2] = world(0.5f, 0.5f);
  q.position[3] = world(-0.5f, 0.5f);
  q.uv[0] = {0.0f, 0.0f};
  q.uv[1] = {1.0f, 0.0f};
  q.uv[2] = {1.0f, 1.0f};
  q.uv[3] = {0.0f, 1.0f};
  // The material's own "_Color" is applied by the sink.
  sink.DrawQuad(texture.get(), q, Color::White(), material.get());
}

}  // namespace engine
