#pragma once
// Draws the material's "_MainTex" on a unit quad centred on its node (local -0.5..0.5 on
// both axes), tinted by the material's "_Color". Each renderer starts with its own
// "Unlit/Texture" material. A texture a camera renders into shows that camera's last frame.
#include <memory>

#include "engine/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  ENGINE_COMPONENT_NO_FIELDS(MeshRenderer, Renderer)

 public:
  MeshRenderer();

  void Render(RenderSink& sink) const override;

 protected:
  std::shared_ptr<Material> MakeDefaultMaterial() const override;
};

}  // namespace engine
