/*
 * Stores a list of points and turns it into coloured triangles each time it is rendered. Render
 * brings the points into world space, measures the whole line, then walks it segment by segment,
 * using the distance covered so far to blend width and colour. Nothing is cached between calls, so
 * changed settings show at the next Render.
 */
#include "engine/LineRenderer.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions);
  t.Field("startWidth", &LineRenderer::startWidth);
  t.Field("endWidth", &LineRenderer::endWidth);
  t.Field("startColor", &LineRenderer::startColor);
  t.Field("endColor", &LineRenderer::endColor);
  t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::SetPositionCount(int32_t count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0u); }

void LineRenderer::SetPosition(int32_t index, const Vector3& position) {
  if (index < 0 || index >= GetPositionCount()) return;
  positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int32_t index) const {
  if (index < 0 || index >= GetPositionCount()) return {};
  return positions[static_cast<size_t>(index)];
}

void LineRenderer::Render(RenderSink& sink) const {
  const size_t n = positions.size();
  if (n < 2) return;
  std::vector<Vector2> points(n);
  const Affine2D& m = GetNode()->GetWorldMatrix();
  for (size_t i = 0; i < n; ++i) {
    Vector2 p = positions[i].XY();
    // Only the points go through the node's matrix. Widths are applied afterwards, so the node's
    // scale does not thicken the line.
    points[i] = useWorldSpace ? p : Vector2(m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty);
  }
  float total = 0.0f;
  for (size_t i = 1; i < n; ++i) total += Vector2::Distance(points[i - 1], points[i]);
  std::vector<RenderVertex> vertices;
  std::vector<int32_t> indices;
  vertices.reserve((n - 1) * 4);
  indices.reserve((n - 1) * 6);
  float walked = 0.0f;
  for (size_t i = 1; i < n; ++i) {
    const Vector2 a = points[i - 1];
    const Vector2 b = points[i];
    const float length = Vector2::Distance(a, b);
    // Repeated points have no direction, and dividing by their zero length would spoil the normal.
    // Skipping them leaves `walked` unchanged.
    if (!(length > 0.0f)) continue;
    // Blending follows length, not point count. For (0,0), (3,0), (3,1) the total is 4, so the
    // middle point sits at 0.75; widths 1 to 2 give it 1.75, or 0.875 to each side.
    const float t0 = total > 0.0f ? walked / total : 0.0f;
    walked += length;
    const float t1 = total > 0.0f ? walked / total : 1.0f;
    // The segment's direction turned a quarter turn and scaled to length 1.
    const Vector2 normal = Vector2(-(b.y - a.y), b.x - a.x) / length;
    const Vector2 n0 = normal * (0.5f * Mathf::LerpUnclamped(startWidth, endWidth, t0));
    const Vector2 n1 = normal * (0.5f * Mathf::LerpUnclamped(startWidth, endWidth, t1));
    const Color c0 = Color::Lerp(startColor, endColor, t0);
    const Color c1 = Color::Lerp(startColor, endColor, t1);
    // Taken from the vertex count, not from `i`, because skipped segments add no vertices.
    const int32_t base = static_cast<int32_t>(vertices.size());
    vertices.push_back({a - n0, c0, {0.0f, 0.0f}});
    vertices.push_back({b - n1, c1, {1.0f, 0.0f}});
    vertices.push_back({b + n1, c1, {1.0f, 1.0f}});
    vertices.push_back({a + n0, c0, {0.0f, 1.0f}});
    // Two triangles sharing the diagonal from a - n0 to b + n1.
    for (int32_t k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  // Reached with nothing to draw when all the points coincide.
  if (indices.empty()) return;
  Color tint = material ? material->GetColor() : Color::White();
  // Multiplying by white changes nothing, so the pass over the vertices is skipped.
  if (!(tint == Color::White())) {
    for (RenderVertex& v : vertices) v.color = v.color * tint;
  }
  sink.DrawTriangles(nullptr, vertices.data(), vertices.size(), indices.data(), indices.size());
}

}  // namespace engine
