#pragma once
// Base of every component the cameras draw (sprites, meshes, lines), and the sink that
// receives their geometry. Cameras draw visible renderers farthest first: by world z (larger
// z first), then sortingOrder (lower first), then hierarchy order.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"

namespace engine {

class Texture;

// A textured quad. Corners 0 and 1 lie on the bottom edge of the picture (lower v), 3 and 2
// on its top edge: bottom-left, bottom-right, top-right, top-left in texture space. The
// positions may be mirrored or turned any way.
struct RenderQuad {
  Vector2 position[4];
  Vector2 uv[4];  // normalised, v upward
};

struct RenderVertex {
  Vector2 position;
  Color color;
  Vector2 uv;  // normalised, v upward; ignored without a texture
};

// Receives geometry in world units (in screen pixels, y upward, for the overlay API).
class RenderSink {
 public:
  virtual ~RenderSink() = default;
  // The material's shader decides the look; a null material draws as the default.
  virtual void DrawQuad(const Texture* texture, const RenderQuad& quad, const Color& color,
                        const Material* material) = 0;
  // Triangles drawn as given (null texture: plain colour).
  virtual void DrawTriangles(const Texture* texture, const RenderVertex* vertices, size_t vertexCount,
                             const int32_t* indices, size_t indexCount) = 0;
};

class Renderer : public Component {
  ENGINE_COMPONENT(Renderer, Component)

 public:
  Renderer();

  int32_t GetSortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int32_t value) { sortingOrder = value; }

  // The material drawn with: the renderer's own copy once GetMaterial made one.
  const std::shared_ptr<Material>& GetSharedMaterial() const { return material; }
  // Shares `value` (null: the renderer's default); drops the renderer's own copy.
  void SetSharedMaterial(std::shared_ptr<Material> value);
  // The renderer's own material, copied from the shared one on first access; changing it
  // changes only this renderer.
  const std::shared_ptr<Material>& GetMaterial();
  bool HasOwnMaterial() const { return ownMaterial; }

  // Emits this renderer's geometry in world units.
  virtual void Render(RenderSink& sink) const = 0;
  // The depth used for sorting and for the cameras' clip planes.
  virtual float GetSortDepth() const;

  void CopyFrom(const Component& source, const CloneContext& ctx) override;

 protected:
  // What SetSharedMaterial(nullptr) falls back to.
  virtual std::shared_ptr<Material> MakeDefaultMaterial() const;

  int32_t sortingOrder = 0;
  std::shared_ptr<Material> material;
  bool ownMaterial = false;
};

}  // namespace engine
