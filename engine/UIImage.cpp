/*
 * Draws a node's rect as a tinted sprite, or as a plain coloured area when there is no sprite,
 * whole or partly filled. Draw takes the area from DrawRect and emits a full quad, a cropped quad
 * for straight fills, or leaves radial fills to DrawRadial. DrawRadial builds the slice in a unit
 * square through SliceOutline and Exit, then maps each point to both a position and a texture
 * coordinate, so a partial fill reveals the picture without squeezing it.
 */
#include "engine/UIImage.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Graphics.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine::ui {
namespace {

// Where a ray from `c` at `degrees` leaves the unit square.
Vector2 Exit(const Vector2& c, float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  const float dx = std::cos(r);
  const float dy = std::sin(r);
  float t = 1e9f;
  // Each test gives the distance to a side the ray faces, and the nearest wins: from (0.5, 0.5) at
  // 0 degrees, t is 0.5 and the exit is (1, 0.5). The small limits avoid dividing by almost zero.
  if (dx > 1e-6f) t = std::min(t, (1.0f - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.0f - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  if (t > 1e8f) t = 0.0f;
  return {Mathf::Clamp01(c.x + dx * t), Mathf::Clamp01(c.y + dy * t)};
}

// The outline of the slice of the unit square seen from `c` between `start` and
// `start + sweep` degrees, in order along the sweep.
std::vector<Vector2> SliceOutline(const Vector2& c, float start, float sweep) {
  std::vector<Vector2> out;
  const float span = std::fabs(sweep);
  if (!(span > 0.0f)) return out;
  const float dir = sweep < 0.0f ? -1.0f : 1.0f;
  out.push_back(Exit(c, start));
  std::vector<std::pair<float, Vector2>> corners;
  const Vector2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Vector2& k : square) {
    const Vector2 d = k - c;
    // When the centre is itself a corner, that corner has no direction from it.
    if (d.SqrMagnitude() < 1e-10f) continue;
    const float phi = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // Angle from start, counted in the sweep's direction. Example: centre (0.5, 0.5), start -90,
    // sweep -180. Corner (0, 0) lies at -135 and gives 45, (0, 1) gives 135, and the right-hand
    // corners, at 225 and 315, fall outside the span.
    const float along = Mathf::Repeat((phi - start) * dir, 360.0f);
    // Corners at either end are left out, since Exit supplies those points.
    if (along > 1e-3f && along < span - 1e-3f) corners.emplace_back(along, k);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [along, k] : corners) out.push_back(k);
  out.push_back(Exit(c, start + sweep));
  return out;
}

}  // namespace

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite);
  t.Field("type", &Image::type);
  t.Field("fillMethod", &Image::fillMethod);
  t.Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount);
  t.Field("fillOrigin", &Image::fillOrigin);
  t.Field("fillClockwise", &Image::fillClockwise);
  t.Field("preserveAspect", &Image::preserveAspect);
}

void Image::SetNativeSize() {
  RectTransform* rt = GetRectTransform();
  if (!sprite || !rt) return;
  // At 100, also the fallback for a value that isn't positive, a sprite pixel is one unit of size.
  // A 256 x 128 sprite at 200 becomes 128 x 64.
  const float ppu = sprite->GetPixelsPerUnit() > 0.0f ? sprite->GetPixelsPerUnit() : 100.0f;
  const Rect& r = sprite->GetRect();
  rt->SetAnchorMax(rt->GetAnchorMin());
  rt->SetSizeDelta({r.width * 100.0f / ppu, r.height * 100.0f / ppu});
}

Rect Image::DrawRect() const {
  const RectTransform* rt = GetRectTransform();
  Rect r = rt ? rt->GetRect() : Rect();
  if (!preserveAspect || !sprite || !(sprite->GetRect().height > 0.0f) || !(r.height > 0.0f)) return r;
  const Vector2 pivot = rt->GetPivot();
  const float spriteRatio = sprite->GetRect().width / sprite->GetRect().height;
  const float rectRatio = r.width / r.height;
  if (spriteRatio > rectRatio) {
    const float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * spriteRatio;
    // The pivot shares out the spare space: a square sprite in a 200 x 100 rect gets w = 100 and,
    // with pivot.x 0.5, moves right by 50.
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::Draw(GraphicsSystem& graphics, float groupAlpha) {
  const Color c = DrawColor(groupAlpha);
  if (!(c.a > 0.0f)) return;
  Rect area = DrawRect();
  if (!(area.width > 0.0f) || !(area.height > 0.0f)) return;
  const Texture* texture = sprite ? sprite->GetTexture().get() : nullptr;
  Rect uv = sprite ? sprite->GetUVRect() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
  if (type != ImageType::Filled || fillAmount >= 1.0f) {
    DrawLocalQuad(graphics, texture, area, uv, c, material.get());
    return;
  }
  if (!(fillAmount > 0.0f)) return;
  const float f = fillAmount;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      // Any origin but 1 fills from the left. From the right with f = 0.25, a 200 wide area keeps
      // its last 50 and the UV its last quarter.
      const bool fromRight = fillOrigin == 1;
      const float w = area.width * f;
      const float uw = uv.width * f;
      if (fromRight) {
        area.x += area.width - w;
        uv.x += uv.width - uw;
      }
      area.width = w;
      uv.width = uw;
      DrawLocalQuad(graphics, texture, area, uv, c, material.get());
      return;
    }
    case FillMethod::Vertical: {
      const bool fromTop = fillOrigin == 1;
      const float h = area.height * f;
      const float uh = uv.height * f;
      if (fromTop) {
        area.y += area.height - h;
        uv.y += uv.height - uh;
      }
      area.height = h;
      uv.height = uh;
      DrawLocalQuad(graphics, texture, area, uv, c, material.get());
      return;
    }
    case FillMethod::Radial90:
    case FillMethod::Radial180:
    case FillMethod::Radial360:
      DrawRadial(graphics, area, uv, c);
      return;
  }
}

void Image::DrawRadial(GraphicsSystem& graphics, const Rect& area, const Rect& uv, const Color& c) const {
  // C++ % keeps the sign, so the second step brings negative origins into 0..3: -1 becomes 3.
  const int32_t k = ((fillOrigin % 4) + 4) % 4;
  Vector2 center{0.5f, 0.5f};
  float start = 0.0f;
  float span = 360.0f;
  if (fillMethod == FillMethod::Radial360) {
    // Origins 0 to 3 are bottom, right, top, left here, but bottom, left, top, right in kEdges, so
    // 1 and 3 swap sides between the two methods.
    start = -90.0f + 90.0f * static_cast<float>(k);
  } else {
    // The slice turns about a corner (90) or an edge's middle (180); `inner` points into
    // the picture from there.
    const bool quarter = fillMethod == FillMethod::Radial90;
    static constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr Vector2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    center = quarter ? kCorners[k] : kEdges[k];
    span = quarter ? 90.0f : 180.0f;
    // Each origin step turns the direction 90 degrees clockwise, matching the tables. For origin 0
    // of a quarter, inner is 45: a full clockwise fill runs from 90 down to 0, the other way from
    // 0 up to 90.
    const float inner = (quarter ? 45.0f : 90.0f) - 90.0f * static_cast<float>(k);
    start = fillClockwise ? inner + span * 0.5f : inner - span * 0.5f;
  }
  const float sweep = (fillClockwise ? -span : span) * fillAmount;
  const std::vector<Vector2> outline = SliceOutline(center, start, sweep);
  if (outline.size() < 2) return;

  auto pos = [&](const Vector2& u) { return Vector2{area.x + u.x * area.width, area.y + u.y * area.height}; };
  auto tex = [&](const Vector2& u) { return Vector2{uv.x + u.x * uv.width, uv.y + u.y * uv.height}; };
  const Texture* texture = sprite ? sprite->GetTexture().get() : nullptr;
  if (!texture) {
    std::vector<RenderVertex> vertices;
    std::vector<int32_t> indices;
    vertices.push_back({pos(center), c, tex(center)});
    for (const Vector2& p : outline) vertices.push_back({pos(p), c, tex(p)});
    // A fan round the centre, vertex 0: four outline points give five vertices and three
    // triangles.
    for (int32_t i = 1; i + 1 < static_cast<int32_t>(vertices.size()); ++i) {
      indices.insert(indices.end(), {0, i, i + 1});
    }
    DrawLocalTriangles(graphics, nullptr, vertices, indices);
    return;
  }
  // Each slice triangle as a quad with its last corner doubled, so the material applies.
  const Affine2D& m = GetNode()->GetWorldMatrix();
  auto world = [&](const Vector2& u) { return m.Apply(Vector3(pos(u))).XY(); };
  for (size_t i = 0; i + 1 < outline.size(); ++i) {
    RenderQuad q;
    q.position[0] = world(center);
    q.position[1] = world(outline[i]);
    q.position[2] = world(outline[i + 1]);
    q.position[3] = q.position[2];
    q.uv[0] = tex(center);
    q.uv[1] = tex(outline[i]);
    q.uv[2] = tex(outline[i + 1]);
    q.uv[3] = q.uv[2];
    graphics.DrawScreenQuad(texture, q, c, material.get());
  }
}

}  // namespace engine::ui
