#pragma once
// 2D colliders: a box, a circle or a polygon in the node's local space, placed in the world
// by the node's world matrix (position, rotation, mirrored and non-uniform scale; a rotated
// box under a non-uniform scale becomes a parallelogram, a circle takes the larger of the
// two axis scales). A collider takes its node's layer and belongs to the nearest enabled
// Rigidbody2D on its node or its ancestors, else to the implicit static body. Several
// colliders may sit on one node. Queries and trigger contacts: engine/Physics2D.h.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody2D;
class PhysicsSystem;

class Collider2D : public Component {
  ENGINE_COMPONENT(Collider2D, Component)

 public:
  enum class ShapeKind : int32_t { Box = 0, Circle = 1, Polygon = 2 };

  Collider2D() = default;
  ~Collider2D() override;

  virtual ShapeKind GetShapeKind() const = 0;

  // Offset of the shape from the node's origin, in local units.
  Vector2 GetOffset() const { return offset; }
  void SetOffset(Vector2 value);

  // A trigger reports contacts and takes no part in the simulation's collisions.
  bool IsTrigger() const { return isTrigger; }
  void SetIsTrigger(bool value);

  // The nearest enabled Rigidbody2D on this node or its ancestors; null: static.
  Rigidbody2D* GetAttachedRigidbody() const;

  // World-space tests against the current outline (synced from the transform now).
  // False while the collider is disabled or its node inactive.
  bool OverlapPoint(Vector2 worldPoint) const;
  // The point of the outline nearest to `worldPoint` (the point itself when inside).
  Vector2 ClosestPoint(Vector2 worldPoint) const;
  // World-space bounding rectangle of the outline (empty at the node's position when the
  // shape is degenerate).
  Rect GetBounds() const;

  // Bumped by every change of the shape's parameters.
  uint32_t GetShapeRevision() const { return shapeRevision; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  Vector2 offset;
  bool isTrigger = false;
  uint32_t shapeRevision = 1;
  int32_t physicsSlot = -1;  // index in the physics system's table while registered
};

class BoxCollider2D final : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D, Collider2D)

 public:
  ShapeKind GetShapeKind() const override { return ShapeKind::Box; }
  // Width and height in local units; negative values count as their magnitude.
  Vector2 GetSize() const { return size; }
  void SetSize(Vector2 value);

 private:
  Vector2 size{1.0f, 1.0f};
};

class CircleCollider2D final : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D, Collider2D)

 public:
  ShapeKind GetShapeKind() const override { return ShapeKind::Circle; }
  float GetRadius() const { return radius; }
  // Negative values count as their magnitude.
  void SetRadius(float value);

 private:
  float radius = 0.5f;
};

// A simple polygon (convex or not, either winding) given by its points in local units,
// offset by the collider's offset. Fewer than three distinct points make no shape.
class PolygonCollider2D final : public Collider2D {
  ENGINE_COMPONENT(PolygonCollider2D, Collider2D)

 public:
  PolygonCollider2D();
  ShapeKind GetShapeKind() const override { return ShapeKind::Polygon; }
  const std::vector<Vector2>& GetPoints() const { return points; }
  void SetPoints(const std::vector<Vector2>& value);

  // The polygon split into convex pieces of at most eight points each, counter-clockwise,
  // without the offset. Recomputed when the points change.
  const std::vector<std::vector<Vector2>>& GetConvexPieces() const;

 private:
  std::vector<Vector2> points;
  mutable std::vector<std::vector<Vector2>> pieces;
  mutable bool piecesValid = false;
};

namespace detail {
// Splits a simple polygon into convex pieces of at most `maxPoints` points each,
// counter-clockwise. Exposed for tests.
std::vector<std::vector<Vector2>> DecomposePolygon(const std::vector<Vector2>& points, size_t maxPoints);
}  // namespace detail

}  // namespace engine
