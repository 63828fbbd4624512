#include "engine/Renderer.h"

#include "engine/Node.h"

namespace engine {

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
  t.Field("sortingOrder", &Renderer::sortingOrder);
  t.Field("material", &Renderer::material);
}

Renderer::Renderer() : material(Material::GetDefaultSprite()) {}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
  material = value ? std::move(value) : MakeDefaultMaterial();
  ownMaterial = false;
}

const std::shared_ptr<Material>& Renderer::GetMaterial() {
  if (!ownMaterial) {
    material = std::make_shared<Material>(material ? *material : *MakeDefaultMaterial());
    ownMaterial = true;
  }
  return material;
}

float Renderer::GetSortDepth() const { return GetNode()->GetWorldMatrix().tz; }

void Renderer::CopyFrom(const Component& source, const CloneContext& ctx) {
  Component::CopyFrom(source, ctx);
  // A renderer with its own material gives the copy an own material of its own, so later
  // changes to either do not show on the other; a shared material stays shared.
  const auto* other = dynamic_cast<const Renderer*>(&source);
  ownMaterial = other && other->ownMaterial && material;
  if (ownMaterial) material = std::make_shared<Material>(*material);
  if (!material) material = MakeDefaultMaterial();
}

std::shared_ptr<Material> Renderer::MakeDefaultMaterial() const { return Material::GetDefaultSprite(); }

}  // namespace engine
