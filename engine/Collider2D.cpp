/*
 * Keeps the settings of 2D colliders, passes changes and geometric queries to the physics system,
 * and splits polygon outlines into convex pieces. A setter that changes the shape ends in
 * ShapeChanged, which raises a revision number and notifies physics. A slot of 0 or more marks a
 * collider that physics holds; disabling or destroying it gives the slot up. Polygon pieces are
 * built on first request and cached until the points are set again.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"

namespace engine {

// ---- Collider2D ----

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
  t.Property("offset", &Collider2D::GetOffset, &Collider2D::SetOffset);
  t.Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::SetIsTrigger);
}

Collider2D::~Collider2D() {
  // Normally OnDisable has run; this covers a collider freed without its hooks.
  if (physicsSlot >= 0) {
    if (PhysicsSystem* system = PhysicsSystem::CurrentIfExists()) system->RemoveCollider(this, false);
  }
}

void Collider2D::SetOffset(Vector2 value) {
  if (offset == value) return;
  offset = value;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool value) {
  if (isTrigger == value) return;
  isTrigger = value;
  // The geometry is the same, so the revision is not raised as ShapeChanged would do.
  PhysicsSystem::ColliderChanged(this);
}

void Collider2D::ShapeChanged() {
  ++shapeRevision;
  PhysicsSystem::ColliderChanged(this);
}

// Looked up on each call rather than stored, so there is no pointer here to go stale.
Rigidbody2D* Collider2D::GetAttachedRigidbody() const { return PhysicsSystem::FindBody(GetNode()); }

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  if (physicsSlot < 0) return false;
  PhysicsSystem* system = PhysicsSystem::Current();
  return system && system->ColliderOverlapPoint(this, worldPoint);
}

Vector2 Collider2D::ClosestPoint(Vector2 worldPoint) const {
  PhysicsSystem* system = PhysicsSystem::Current();
  // Without a physics system the point comes back unchanged, which a caller can't tell from a
  // point that is its own closest.
  return system ? system->ColliderClosestPoint(this, worldPoint) : worldPoint;
}

Rect Collider2D::GetBounds() const {
  PhysicsSystem* system = PhysicsSystem::Current();
  return system ? system->ColliderBounds(this) : Rect();
}

void Collider2D::OnEnable() {
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->AddCollider(this);
}

void Collider2D::OnDisable() {
  // A collider that never got a slot, or has already lost it, has nothing to remove.
  if (physicsSlot < 0) return;
  if (PhysicsSystem* system = PhysicsSystem::CurrentIfExists()) system->RemoveCollider(this, true);
}

// ---- BoxCollider2D ----

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
  t.Property("size", &BoxCollider2D::GetSize, &BoxCollider2D::SetSize);
}

void BoxCollider2D::SetSize(Vector2 value) {
  // The sign is dropped before the comparison, so setting (-2, 3) on a box of (2, 3) counts as no
  // change.
  value = {std::fabs(value.x), std::fabs(value.y)};
  if (size == value) return;
  size = value;
  ShapeChanged();
}

// ---- CircleCollider2D ----

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
  t.Property("radius", &CircleCollider2D::GetRadius, &CircleCollider2D::SetRadius);
}

void CircleCollider2D::SetRadius(float value) {
  value = std::fabs(value);
  if (radius == value) return;
  radius = value;
  ShapeChanged();
}

// ---- PolygonCollider2D ----

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
  t.Property("points", &PolygonCollider2D::GetPoints, &PolygonCollider2D::SetPoints);
}

PolygonCollider2D::PolygonCollider2D() : points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(const std::vector<Vector2>& value) {
  points = value;
  // Cleared before ShapeChanged, so pieces requested during the notification already come from the
  // new points.
  piecesValid = false;
  ShapeChanged();
}

const std::vector<std::vector<Vector2>>& PolygonCollider2D::GetConvexPieces() const {
  if (!piecesValid) {
    // Limits each piece to 8 points. The returned reference shows the new contents after a later
    // rebuild, so don't hold it across SetPoints.
    pieces = detail::DecomposePolygon(points, 8);
    piecesValid = true;
  }
  return pieces;
}

// ---- polygon decomposition ----

namespace detail {
namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn, negative for a right turn,
// 0 on a line. (0,0), (1,0), (0,1) gives 1. Doubles limit the rounding error in the differences
// and products.
double Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Shoelace sum, positive for counter-clockwise order: a unit square gives 1, or -1 when listed
// clockwise.
double SignedArea(const std::vector<Vector2>& p) {
  double sum = 0.0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return sum * 0.5;
}

// Inside or on the edges of the counter-clockwise triangle abc.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

}  // namespace

// Returns counter-clockwise pieces of 3 to maxPoints points, or nothing for an outline that has no
// usable area. The steps run in order: clean the points, fix the winding, drop straight points,
// then fan a convex outline or clip ears from a concave one.
std::vector<std::vector<Vector2>> DecomposePolygon(const std::vector<Vector2>& input, size_t maxPoints) {
  std::vector<std::vector<Vector2>> out;
  // The fan below advances by maxPoints - 2, which must be at least 1 for its loop to move on.
  if (maxPoints < 3) maxPoints = 3;
  // Drop non-finite points and repeated neighbours.
  std::vector<Vector2> p;
  p.reserve(input.size());
  for (const Vector2& v : input) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
    // The limit is a squared distance, so points within about 1e-6 units merge.
    if (!p.empty() && (p.back() - v).SqrMagnitude() <= 1e-12f) continue;
    p.push_back(v);
  }
  while (p.size() > 1 && (p.front() - p.back()).SqrMagnitude() <= 1e-12f) p.pop_back();
  if (p.size() < 3) return out;
  double area = SignedArea(p);
  if (std::fabs(area) <= 1e-12) return out;
  // All later tests read a positive cross product as a convex corner, which holds only for
  // counter-clockwise order.
  if (area < 0.0) std::reverse(p.begin(), p.end());
  // Drop points on a straight line between their neighbours.
  for (size_t i = 0; p.size() >= 3 && i < p.size();) {
    size_t n = p.size();
    const Vector2& prev = p[(i + n - 1) % n];
    const Vector2& next = p[(i + 1) % n];
    double scale = std::max(1e-12, static_cast<double>((next - prev).SqrMagnitude()));
    // The tolerance grows with the squared distance between the neighbours, so large and small
    // outlines are judged alike. After an erase, i stays put because the next point has moved into
    // its place.
    if (std::fabs(Cross(prev, p[i], next)) <= 1e-9 * scale) {
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  const size_t n = p.size();
  if (n < 3) return out;

  bool convex = true;
  for (size_t i = 0; i < n && convex; ++i) {
    // A single right turn is enough to send the outline to ear clipping.
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0.0) convex = false;
  }
  if (convex) {
    // Fans from the first point, each at most maxPoints long.
    for (size_t start = 1; start + 1 < n; start += maxPoints - 2) {
      // Neighbouring pieces share an edge from p[0]. Ten points with a limit of 8 give p0 to p7,
      // then start = 7 gives p0, p7, p8, p9.
      std::vector<Vector2> piece{p[0]};
      for (size_t k = start; k < n && piece.size() < maxPoints; ++k) piece.push_back(p[k]);
      bool last = piece.size() < maxPoints;
      out.push_back(std::move(piece));
      if (last) break;
    }
    return out;
  }

  // Ear clipping.
  std::vector<size_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = i;
  // Each pass removes exactly one index, so the loop ends. For (0,0), (4,0), (4,4), (2,1) the
  // corner at (0,0) is cut first, and the other three points form the last triangle.
  while (idx.size() > 3) {
    size_t m = idx.size();
    bool clipped = false;
    for (size_t i = 0; i < m; ++i) {
      size_t ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      const Vector2 &a = p[ia], &b = p[ib], &c = p[ic];
      if (Cross(a, b, c) <= 0.0) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t j = 0; j < m && empty; ++j) {
        size_t k = idx[j];
        if (k == ia || k == ib || k == ic) continue;
        // A point that coincides with a corner would count as inside, since InTriangle includes
        // the edges, and would block an otherwise usable ear.
        if (p[k] == a || p[k] == b || p[k] == c) continue;
        if (InTriangle(p[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      // Starts over from the first corner, because the erase changed both the count and the
      // neighbours.
      break;
    }
    if (!clipped) {
      // Self-crossing outline: cut the first convex corner anyway so the loop ends.
      size_t cut = 0;
      for (size_t i = 0; i < m; ++i) {
        if (Cross(p[idx[(i + m - 1) % m]], p[idx[i]], p[idx[(i + 1) % m]]) > 0.0) {
          cut = i;
          break;
        }
      }
      const Vector2 &a = p[idx[(cut + m - 1) % m]], &b = p[idx[cut]], &c = p[idx[(cut + 1) % m]];
      // If no convex corner was found, cut is still 0 and the point is dropped without a triangle.
      if (Cross(a, b, c) > 0.0) out.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(cut));
    }
  }
  // The last three points get the same test, so a flat or reversed remainder adds no piece.
  if (Cross(p[idx[0]], p[idx[1]], p[idx[2]]) > 0.0) out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
  return out;
}

}  // namespace detail

}  // namespace engine
