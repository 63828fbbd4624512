/*
 * Keeps colliders, bodies and joints in slot tables, reports trigger enters and exits, and answers
 * point, ray and box queries. Changes to nodes and components only queue slots. A fixed step then
 * syncs the queued colliders, mirrors them into Box2D when something needs simulating, steps the
 * world, writes moving bodies back to their nodes and last updates the trigger contacts. In a
 * frame without a fixed step, OnInput does the sync and contact part alone. Queries first run a
 * lighter sync, then take candidates from the tree and test their exact shapes. Handlers run after
 * the contact tables are settled, because they may call back in and change them.
 */
#include "engine/Physics2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <unordered_map>
#include <utility>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Joint2D.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Rigidbody2D.h"

// Two halves live here. Queries and trigger contacts run on our own broad phase (a Box2D
// dynamic tree of every collider's world box) with exact tests on world-space shapes built
// from the node matrices. The Box2D world only simulates: it exists while any dynamic body
// or joint does, and then mirrors every body and every solid collider.

namespace engine {
namespace {

// Rays and casts of infinite length stop here.
constexpr float kMaxQueryDistance = 1.0e6f;
// Squared length below which a direction counts as zero.
constexpr float kZeroDirection = 1.0e-12f;
// Solver passes for each world step. More passes give stiffer joints and stacks at a higher cost.
constexpr int32_t kVelocityIterations = 8;
constexpr int32_t kPositionIterations = 3;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// (a, b) is where the local x axis lands and (c, d) where the y axis lands. With a=0, b=1, c=-1,
// d=0, tx=5, ty=0, a quarter turn, the point (1, 0) goes to (5, 1).
Vector2 Apply2(const Affine2D& m, Vector2 p) { return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty}; }

// Exact comparison on purpose of change detection: one side is a stored copy of the other, so an
// untouched matrix matches bit for bit. tz is left out, since a change of depth alone does not
// alter the outline or the body pose.
bool Same2D(const Affine2D& m, const Affine2D& n) {
  return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}

// Angle of the matrix's local x axis (of its y axis when x collapses), in radians.
float AngleOf(const Affine2D& m) {
  if (m.a != 0.0f || m.b != 0.0f) return std::atan2(m.b, m.a);
  // Under a rotation by r the y axis is (-sin r, cos r), so atan2(-c, d) gives the same r as the x
  // axis would. For c=-1, d=0 that is a quarter turn.
  if (m.c != 0.0f || m.d != 0.0f) return std::atan2(-m.c, m.d);
  return 0.0f;
}

// Position and rotation of a node matrix: the frame of a body on that node.
b2Transform PoseOf(const Affine2D& m) {
  // Scale and shear are dropped, because a Box2D transform has none. They survive in the vertices
  // instead: pieces are built in world units and only then carried into this frame.
  b2Transform xf;
  xf.p.Set(m.tx, m.ty);
  xf.q.Set(AngleOf(m));
  return xf;
}

// Brings an angle into [-pi, pi], so that a difference of two angles means the short way round. A
// difference of 350 degrees becomes -10.
float WrapAngle(float radians) {
  while (radians > b2_pi) radians -= 2.0f * b2_pi;
  while (radians < -b2_pi) radians += 2.0f * b2_pi;
  return radians;
}

// One bad component is enough to reject a matrix. Callers then leave the outline empty or the body
// where it is, so NaN and infinity do not reach Box2D from here.
bool Finite(const Affine2D& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

// One convex part of a collider's outline.
struct Piece {
  // Chooses which of the two shapes below is filled in; the other one holds default values and
  // must not be read.
  bool isCircle = false;
  b2PolygonShape polygon;
  b2CircleShape circle;
  const b2Shape* Shape() const {
    // Points into this Piece, so the pointer is good only as long as the Piece stays alive and is
    // not moved, for example by a growing vector.
    return isCircle ? static_cast<const b2Shape*>(&circle) : static_cast<const b2Shape*>(&polygon);
  }
};

// Fills `out` from a convex outline of up to eight points in either winding. False when
// the outline has no area.
bool MakeConvex(const b2Vec2* in, int32_t count, float skin, b2PolygonShape& out) {
  // The fields of the polygon are filled directly and b2PolygonShape::Set is not called, so this
  // function has to supply the winding, normals, centroid, count and radius that Box2D relies on.
  // `out` may be partly written when the result is false.
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  b2Vec2 p[b2_maxPolygonVertices];
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (!in[i].IsValid()) return false;
    // Skips a point within 1e-7 of the last one kept (the limit is squared). A box squeezed so
    // that two neighbouring corners meet goes on as a triangle.
    if (n > 0 && b2DistanceSquared(p[n - 1], in[i]) <= 1.0e-14f) continue;
    p[n++] = in[i];
  }
  while (n > 1 && b2DistanceSquared(p[0], p[n - 1]) <= 1.0e-14f) --n;
  if (n < 3) return false;
  // The sum of cross products is twice the signed area: a counter-clockwise unit square gives 0 +
  // 1 + 1 + 0 = 2, and the clockwise one gives -2.
  float area = 0.0f;
  for (int32_t i = 0; i < n; ++i) area += b2Cross(p[i], p[(i + 1) % n]);
  if (std::fabs(area) <= 1.0e-12f) return false;
  // A mirrored node (negative scale on one axis) turns the outline clockwise. It is reversed
  // because the normals computed below point outward only for counter-clockwise points.
  if (area < 0.0f) std::reverse(p, p + n);
  // Drop corners on a straight line.
  for (int32_t i = 0; n >= 3 && i < n;) {
    const b2Vec2& prev = p[(i + n - 1) % n];
    const b2Vec2& next = p[(i + 1) % n];
    float cross = b2Cross(p[i] - prev, next - p[i]);
    float scale = b2DistanceSquared(prev, next);
    // The limit grows with the squared distance between the neighbours, so the test judges the
    // bend and not the size of the shape. For (0,0), (1,0), (2,0) the cross product is 0 and the
    // middle corner goes.
    if (std::fabs(cross) <= 1.0e-7f * scale) {
      // Closes the gap and leaves i where it is, since the next corner has just moved into this
      // position and needs the test too.
      for (int32_t k = i; k + 1 < n; ++k) p[k] = p[k + 1];
      --n;
    } else {
      ++i;
    }
  }
  if (n < 3) return false;
  b2Vec2 centroid(0.0f, 0.0f);
  float total = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    b2Vec2 edge = p[(i + 1) % n] - p[i];
    if (edge.LengthSquared() <= 1.0e-14f) return false;
    out.m_vertices[i] = p[i];
    // Crossing an edge with 1 turns it clockwise by a quarter: the bottom edge (1, 0) of a
    // counter-clockwise box gets the outward normal (0, -1).
    out.m_normals[i] = b2Cross(edge, 1.0f);
    out.m_normals[i].Normalize();
    // Centroid of the fan from the first point.
    if (i >= 1 && i + 1 < n) {
      // Each fan triangle adds its own centroid, the mean of its three corners, weighted by its
      // area. Dividing by the total area afterwards gives the centroid of the whole polygon.
      float a = 0.5f * b2Cross(p[i] - p[0], p[i + 1] - p[0]);
      total += a;
      centroid += (a / 3.0f) * (p[0] + p[i] + p[i + 1]);
    }
  }
  out.m_count = n;
  out.m_centroid = total > 0.0f ? (1.0f / total) * centroid : p[0];
  // World pieces for queries and triggers pass 0 to stay exact; fixtures pass b2_polygonRadius,
  // the skin Box2D's contact solver expects.
  out.m_radius = skin;
  return true;
}

// World-space outline of a collider under a node matrix. Degenerate parts are left out.
void BuildWorldPieces(const Collider2D& collider, const Affine2D& m, std::vector<Piece>& out) {
  // An empty result is valid: the collider stays registered but cannot be hit, paired or given
  // fixtures until a later rebuild finds an outline.
  out.clear();
  if (!Finite(m)) return;
  const Vector2 off = collider.GetOffset();
  switch (collider.GetShapeKind()) {
    case Collider2D::ShapeKind::Box: {
      const Vector2 h = static_cast<const BoxCollider2D&>(collider).GetSize() * 0.5f;
      const Vector2 corners[4] = {{off.x - h.x, off.y - h.y}, {off.x + h.x, off.y - h.y},
                                  {off.x + h.x, off.y + h.y}, {off.x - h.x, off.y + h.y}};
      b2Vec2 w[4];
      // Each corner goes through the full matrix, so under an uneven scale inside a rotated parent
      // the box becomes a parallelogram, which is still convex.
      for (int32_t i = 0; i < 4; ++i) w[i] = ToB2(Apply2(m, corners[i]));
      Piece piece;
      if (MakeConvex(w, 4, 0.0f, piece.polygon)) out.push_back(piece);
      break;
    }
    case Collider2D::ShapeKind::Circle: {
      // A circle stays a circle under uneven scale and takes the larger axis scale: radius 0.5 on
      // a node scaled (2, 3) becomes 1.5.
      float scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
      float r = static_cast<const CircleCollider2D&>(collider).GetRadius() * scale;
      // Written as !(r > 0) so that NaN is rejected together with zero and negative radii.
      if (!(r > 0.0f) || !std::isfinite(r)) break;
      Piece piece;
      piece.isCircle = true;
      piece.circle.m_p = ToB2(Apply2(m, off));
      piece.circle.m_radius = r;
      out.push_back(piece);
      break;
    }
    case Collider2D::ShapeKind::Polygon: {
      for (const std::vector<Vector2>& local : static_cast<const PolygonCollider2D&>(collider).GetConvexPieces()) {
        b2Vec2 w[b2_maxPolygonVertices];
        int32_t n = 0;
        for (const Vector2& v : local) {
          if (n == b2_maxPolygonVertices) break;
          // The offset is added before the matrix, so it is in the node's local units and turns
          // and scales with the node. MakeConvex may drop a flattened part while the others stay.
          w[n++] = ToB2(Apply2(m, v + off));
        }
        Piece piece;
        if (MakeConvex(w, n, 0.0f, piece.polygon)) out.push_back(piece);
      }
      break;
    }
  }
}

// With no pieces the result is a point at the node's origin, a non-finite coordinate counting as
// 0. The collider thus still has a box to register in the tree, though exact tests find nothing in
// it.
b2AABB BoundsOf(const std::vector<Piece>& pieces, const Affine2D& m) {
  b2AABB box;
  if (pieces.empty()) {
    b2Vec2 p(std::isfinite(m.tx) ? m.tx : 0.0f, std::isfinite(m.ty) ? m.ty : 0.0f);
    box.lowerBound = p;
    box.upperBound = p;
    return box;
  }
  // Pieces are already in world coordinates, so this and the other exact tests hand Box2D an
  // identity transform.
  b2Transform identity;
  identity.SetIdentity();
  pieces[0].Shape()->ComputeAABB(&box, identity, 0);
  for (size_t i = 1; i < pieces.size(); ++i) {
    b2AABB more;
    pieces[i].Shape()->ComputeAABB(&more, identity, 0);
    box.Combine(more);
  }
  return box;
}

bool PieceContains(const Piece& piece, const b2Vec2& p) {
  b2Transform identity;
  identity.SetIdentity();
  return piece.Shape()->TestPoint(identity, p);
}

// The point of the piece nearest to `p` (p itself when inside) and its distance.
b2Vec2 PieceClosest(const Piece& piece, const b2Vec2& p, float& distance) {
  if (piece.isCircle) {
    b2Vec2 d = p - piece.circle.m_p;
    float len = d.Length();
    if (len <= piece.circle.m_radius) {
      distance = 0.0f;
      return p;
    }
    // Steps from the centre towards p by the radius. For radius 1 at the origin and p = (3, 0) the
    // distance is 2 and the point (1, 0). len is above the positive radius here, so the division
    // holds.
    distance = len - piece.circle.m_radius;
    return piece.circle.m_p + (piece.circle.m_radius / len) * d;
  }
  if (PieceContains(piece, p)) {
    distance = 0.0f;
    return p;
  }
  b2DistanceInput input;
  // p is a one-point proxy A and the piece is proxy B, which is why the answer is read from
  // pointB. Points inside the polygon have returned above, because b2Distance would only report a
  // distance of 0 for them.
  input.proxyA.Set(&p, 1, 0.0f);
  input.proxyB.Set(piece.Shape(), 0);
  input.transformA.SetIdentity();
  input.transformB.SetIdentity();
  input.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  distance = output.distance;
  return output.pointB;
}

// Exact test of two world-space pieces. Box2D measures their distance with radii included, so
// shapes that just touch count as overlapping.
bool PiecesOverlap(const Piece& a, const Piece& b) {
  b2Transform identity;
  identity.SetIdentity();
  return b2TestOverlap(a.Shape(), 0, b.Shape(), 0, identity, identity);
}

// Decides whether fixtures can stay. Taking world vertices back into a moving body's frame gives
// slightly different numbers each time; an exact test would recreate the fixtures after each move
// and lose their contacts. The comparison is with the shapes last used for fixtures, so small
// drifts cannot add up unnoticed.
bool NearlyEqual(const std::vector<Piece>& a, const std::vector<Piece>& b) {
  constexpr float kTolerance = 1.0e-5f;
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].isCircle != b[i].isCircle) return false;
    if (a[i].isCircle) {
      if (b2DistanceSquared(a[i].circle.m_p, b[i].circle.m_p) > kTolerance * kTolerance) return false;
      if (std::fabs(a[i].circle.m_radius - b[i].circle.m_radius) > kTolerance) return false;
      continue;
    }
    if (a[i].polygon.m_count != b[i].polygon.m_count) return false;
    for (int32_t k = 0; k < a[i].polygon.m_count; ++k) {
      if (b2DistanceSquared(a[i].polygon.m_vertices[k], b[i].polygon.m_vertices[k]) > kTolerance * kTolerance) {
        return false;
      }
    }
  }
  return true;
}

// Dynamic is handled by the final return, which also covers a value outside the enum.
b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

// The same key for both orders: slots 7 and 3 give 3 in the upper half and 7 in the lower. "Low"
// and "high" in PairState refer to these slots.
uint64_t PairKey(int32_t a, int32_t b) {
  uint32_t lo = static_cast<uint32_t>(std::min(a, b));
  uint32_t hi = static_cast<uint32_t>(std::max(a, b));
  return (static_cast<uint64_t>(lo) << 32) | hi;
}

// Slots are stored plus one so that slot 0 differs from null user data. Fixtures, bodies and
// joints use the same shift; reading back empty user data gives -1, which the readers treat as no
// slot.
void* SlotData(int32_t slot) { return reinterpret_cast<void*>(static_cast<uintptr_t>(slot) + 1u); }
int32_t SlotOf(void* data) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(data)) - 1; }

// Fits a callable to the callback b2DynamicTree::Query wants. Returning true keeps the search
// going to the last box. It holds a bare pointer, so the callable must outlive the query.
template <class F>
struct TreeQuery {
  F* fn;
  bool QueryCallback(int32 proxyId) {
    (*fn)(proxyId);
    return true;
  }
};

// The same adapter for rays. Returning the unchanged maxFraction keeps the ray at full length; a
// smaller value would clip it and hide boxes further along.
template <class F>
struct TreeRay {
  F* fn;
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    (*fn)(proxyId);
    return input.maxFraction;
  }
};

template <class F>
void TryHandler(Component* component, const char* hook, F&& fn) {
  // An exception from a handler ends here with a log entry, so the remaining receivers and events
  // are still served.
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error("%s.%s threw: %s", component->GetType().name.c_str(), hook, e.what());
  } catch (...) {
    Log::Error("%s.%s threw an unknown exception", component->GetType().name.c_str(), hook);
  }
}

}  // namespace

int32_t LayerMask::GetMask(std::initializer_list<int32_t> layers) {
  uint32_t mask = 0;
  for (int32_t layer : layers) {
    // Layers outside 0..31 are skipped. {0, 3} gives binary 1001, which is 9. The shift is done
    // unsigned because layer 31 lands on the sign bit, so that mask comes out negative as an
    // int32_t.
    if (layer >= 0 && layer < 32) mask |= 1u << static_cast<uint32_t>(layer);
  }
  return static_cast<int32_t>(mask);
}

// ---- the system's state ----

struct PhysicsSystem::Impl final : public b2ContactFilter, public b2DestructionListener {
  // One row of the collider table: the cached outline, its tree proxy, its trigger partners and
  // its Box2D mirror. Slot numbers stay fixed while a collider is registered, but references to
  // rows do not survive growth of the vector.
  struct ColliderEntry {
    Collider2D* collider = nullptr;  // null: free slot
    uint64_t serial = 0;             // creation order
    Affine2D matrix;                 // node matrix the shape was built from
    uint32_t shapeRevision = 0;
    bool shapeValid = false;
    bool bodyDirty = false;          // the attached body must be looked up again
    float z = 0.0f;
    int32_t layer = 0;
    bool trigger = false;
    int32_t bodySlot = -1;           // -1: the implicit static body
    std::vector<Piece> pieces;       // world space
    // The tight box of the pieces. The tree holds a fattened copy, so a tree hit alone does not
    // mean that this box is touched.
    b2AABB aabb;
    int32_t proxy = -1;
    bool queued = false;             // in the moved list
    bool syncQueued = false;         // in the sync queue
    uint64_t seenHierarchy = 0;      // the node tree's version at the last body lookup
    std::vector<int32_t> contacts;   // partner slots of current trigger contacts
    // Simulation mirror (solid colliders while the simulation exists).
    bool fixturesDirty = true;
    bool fixtureQueued = false;      // in the fixture queue
    b2Body* fixtureBody = nullptr;
    b2Body* ownBody = nullptr;       // static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures;
    std::vector<Piece> localPieces;  // fixture shapes in their body's frame
  };

  // One row of the body table. `body` is null while no simulation exists; velocities then live in
  // the Rigidbody2D's pending fields.
  struct BodyEntry {
    Rigidbody2D* rb = nullptr;  // null: free slot
    b2Body* body = nullptr;
    // The type this row was counted under in dynamicCount. Keeping it lets a change of type or a
    // removal take back exactly what was added.
    BodyType countedType = BodyType::Dynamic;
    Affine2D written;           // node matrix the body was last placed from or wrote
    bool paramsDirty = true;
    bool massDirty = true;
    bool driven = false;        // kinematic: moved towards its node this step
    bool stepQueued = false;    // in the step queue
    b2Transform target;
    std::vector<int32_t> attached;  // collider slots that belong to this body
  };

  // One row of the joint table. The built fields record what the Box2D joint was made from; when
  // one no longer matches, SyncJoints destroys the joint and builds it again. `warned` keeps the
  // setup warnings to one per registration.
  struct JointEntry {
    Joint2D* joint = nullptr;  // null: free slot
    b2Joint* handle = nullptr;
    uint32_t builtRevision = 0;
    Ref<Rigidbody2D> builtOwn;
    Ref<Rigidbody2D> builtConnected;
    bool warned = false;
  };

  // State of one current trigger contact. The serial is new for each contact, so a pair that
  // parted and met again can be told from the contact an older event was made for.
  struct PairState {
    uint64_t serial = 0;
    bool lowNotified = false;   // the side of the lower slot has had its enter
    bool highNotified = false;
  };

  // An enter or exit waiting for delivery. It holds Refs because handlers may destroy colliders
  // before their turn comes, and copied serials so that sorting needs no live collider.
  struct Event {
    Ref<Collider2D> a, b;  // a: the earlier-created collider
    Ref<Rigidbody2D> bodyA, bodyB;
    uint64_t serialA = 0, serialB = 0;
    uint64_t contactSerial = 0;
    bool notifyA = true, notifyB = true;
  };

  struct Candidate {
    int32_t slot;
    RaycastHit2D hit;
  };

  // The world keeps raw pointers to this object as its filter and listener, so an Impl must stay
  // at one address; the owner holds it through a unique_ptr.
  explicit Impl(PhysicsSystem& owner) : owner(owner), world(b2Vec2(0.0f, -9.81f)) {
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    b2BodyDef def;
    // A static body at the origin that stands in for the missing partner of a joint with no
    // connected body. In its frame world and local coordinates are the same.
    ground = world.CreateBody(&def);
  }

  ~Impl() override {
    // Components may outlive the system. Setting their slots to -1 makes later calls treat them as
    // unregistered.
    for (ColliderEntry& e : colliders) {
      if (e.collider) e.collider->physicsSlot = -1;
    }
    for (BodyEntry& e : bodies) {
      if (e.rb) e.rb->physicsSlot = -1;
    }
    for (JointEntry& e : joints) {
      if (e.joint) e.joint->physicsSlot = -1;
    }
  }

  PhysicsSystem& owner;
  b2World world;
  b2Body* ground = nullptr;
  b2DynamicTree tree;
  std::vector<ColliderEntry> colliders;
  std::vector<int32_t> freeColliders;
  int32_t colliderCount = 0;
  std::vector<BodyEntry> bodies;
  std::vector<int32_t> freeBodies;
  std::vector<JointEntry> joints;
  std::vector<int32_t> freeJoints;
  int32_t dynamicCount = 0;
  int32_t jointCount = 0;
  bool kinematicMoving = false;  // a kinematic body was given a velocity
  // Slots whose trigger pairs must be tested at the next UpdateContacts.
  std::vector<int32_t> moved;
  std::vector<int32_t> fixtureQueue;
  // Colliders whose node moved, changed layer or shape, or whose body must be looked up again
  // since the last full sync: only these are brought up to their nodes.
  std::vector<int32_t> syncQueue;
  // Bodies whose node moved or whose parameters or mass changed since the last step: only
  // these are placed or updated before a step.
  std::vector<int32_t> bodyQueue;
  std::unordered_map<uint64_t, PairState> pairs;
  // Bit b of ignored[a] is set when layers a and b ignore each other. IgnoreLayerCollision writes
  // both directions, so the order of a lookup does not matter.
  uint32_t ignored[32] = {};
  uint64_t nextContactSerial = 1;
  bool simulationBuilt = false;
  // True while UpdateContacts compares shapes. OnFixedStep and OnInput return at once during that
  // time, so the tables are not changed under the loop.
  bool computing = false;
  bool recheckAll = false;
  int32_t lastContactFrame = -1;

  // ---- Box2D callbacks ----

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    // Replaces Box2D's category and mask filter with the layer matrix. Fixtures carry slot + 1 in
    // their user data; a fixture without a usable slot may collide with everything.
    int32_t a = static_cast<int32_t>(fa->GetUserData().pointer) - 1;
    int32_t b = static_cast<int32_t>(fb->GetUserData().pointer) - 1;
    if (a < 0 || b < 0 || a >= static_cast<int32_t>(colliders.size()) || b >= static_cast<int32_t>(colliders.size())) {
      return true;
    }
    return !Ignored(colliders[static_cast<size_t>(a)].layer, colliders[static_cast<size_t>(b)].layer);
  }

  void SayGoodbye(b2Joint* joint) override {
    int32_t slot = static_cast<int32_t>(joint->GetUserData().pointer) - 1;
    // Box2D destroys a body's joints along with the body and calls this for each. Clearing the
    // handle prevents a second DestroyJoint and makes SyncJoints build the joint anew when both
    // bodies are there.
    if (slot >= 0 && slot < static_cast<int32_t>(joints.size()) && joints[static_cast<size_t>(slot)].handle == joint) {
      joints[static_cast<size_t>(slot)].handle = nullptr;
    }
  }

  void SayGoodbye(b2Fixture* fixture) override {
    int32_t slot = static_cast<int32_t>(fixture->GetUserData().pointer) - 1;
    if (slot < 0 || slot >= static_cast<int32_t>(colliders.size())) return;
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    auto it = std::find(e.fixtures.begin(), e.fixtures.end(), fixture);
    if (it == e.fixtures.end()) return;
    // Called when fixtures go because their body is destroyed, not for a direct DestroyFixture.
    // The stale pointer is dropped, and once the last one is gone the entry counts as having no
    // fixtures, so the next SyncFixtures makes new ones.
    e.fixtures.erase(it);
    if (e.fixtures.empty()) {
      e.fixtureBody = nullptr;
      e.localPieces.clear();
    }
    MarkFixtures(slot);
  }

  // ---- layer matrix ----

  bool Ignored(int32_t a, int32_t b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((ignored[a] >> static_cast<uint32_t>(b)) & 1u) != 0;
  }

  // ---- collider table ----

  ColliderEntry* EntryOf(const Collider2D* c) {
    // Checks that the row points back at the collider as well as the range, so a stale slot number
    // that now belongs to another collider gives null. BodyOf does the same for bodies.
    if (!c || c->physicsSlot < 0 || c->physicsSlot >= static_cast<int32_t>(colliders.size())) return nullptr;
    ColliderEntry& e = colliders[static_cast<size_t>(c->physicsSlot)];
    return e.collider == c ? &e : nullptr;
  }

  BodyEntry* BodyOf(const Rigidbody2D* rb) {
    if (!rb || rb->physicsSlot < 0 || rb->physicsSlot >= static_cast<int32_t>(bodies.size())) return nullptr;
    BodyEntry& e = bodies[static_cast<size_t>(rb->physicsSlot)];
    return e.rb == rb ? &e : nullptr;
  }

  void MarkMoved(int32_t slot) {
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    if (e.queued) return;
    e.queued = true;
    moved.push_back(slot);
  }

  int32_t BodySlotFor(const Node* node) const {
    Rigidbody2D* rb = PhysicsSystem::FindBody(node);
    return rb ? rb->physicsSlot : -1;
  }

  // A collider with no body counts as static, as does one on a Static body. ShouldPair uses this
  // to leave out pairs in which neither side can move by simulation.
  bool IsStatic(const ColliderEntry& e) const {
    if (e.bodySlot < 0) return true;
    const BodyEntry& b = bodies[static_cast<size_t>(e.bodySlot)];
    return !b.rb || b.rb->GetBodyType() == BodyType::Static;
  }

  void RebuildShape(int32_t slot, const Affine2D& m) {
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    BuildWorldPieces(*e.collider, m, e.pieces);
    b2AABB box = BoundsOf(e.pieces, m);
    // A box that Box2D calls invalid, for instance after overflow, is replaced by an empty outline
    // at the origin, because the tree must not receive it.
    if (!box.IsValid()) {
      e.pieces.clear();
      box.lowerBound.SetZero();
      box.upperBound.SetZero();
    }
    e.aabb = box;
    if (e.proxy < 0) {
      e.proxy = tree.CreateProxy(box, SlotData(slot));
    } else {
      // Pieces are placed, not swept: no stretching of the fat box along the motion.
      tree.MoveProxy(e.proxy, box, b2Vec2(0.0f, 0.0f));
    }
  }

  // Brings one collider up to its node. `full` also follows layer, trigger flag and body
  // (looked up again when marked, or when any node changed parent since its last lookup).
  void SyncEntry(int32_t slot, bool full) {
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    Collider2D* c = e.collider;
    Node* node = c->GetNode();
    const Affine2D& m = node->GetWorldMatrix();
    // Taken on each sync, even when the outline is kept, because z only breaks ties between query
    // hits and does not count as a change of shape.
    e.z = m.tz;
    // Three reasons to rebuild: no outline yet, a changed setting on the collider (its revision),
    // or a moved node. A rebuild also queues the fixtures and the trigger test, since both depend
    // on the outline.
    if (!e.shapeValid || e.shapeRevision != c->GetShapeRevision() || !Same2D(m, e.matrix)) {
      e.matrix = m;
      e.shapeRevision = c->GetShapeRevision();
      e.shapeValid = true;
      RebuildShape(slot, m);
      MarkFixtures(slot);
      MarkMoved(slot);
      ++owner.stats.collidersResynced;
    }
    // A query needs only outline and z. The collider stays queued, so what is skipped here is
    // picked up by the next full sync.
    if (!full) return;
    const uint64_t hierarchy = Node::GetHierarchyVersion();
    // The version is shared by the whole node tree, so a change of parent anywhere makes each
    // collider in the sync queue search for its body once more. That is simpler than tracking
    // which ancestors changed.
    if (hierarchy != e.seenHierarchy || e.bodyDirty) {
      e.seenHierarchy = hierarchy;
      e.bodyDirty = false;
      int32_t body = BodySlotFor(node);
      if (body != e.bodySlot) {
        SetBodySlot(slot, body);
        MarkFixtures(slot);
        MarkMoved(slot);
      }
    }
    int32_t layer = node->GetLayer();
    if (layer != e.layer) {
      e.layer = layer;
      // Makes Box2D ask ShouldCollide again about contacts it already holds. That callback reads
      // e.layer, which has the new value by then.
      for (b2Fixture* f : e.fixtures) f->Refilter();
      MarkMoved(slot);
    }
    // Switching to a trigger removes the fixtures in SyncFixtures and switching back creates them.
    // Pairs are tested again too, as ShouldPair needs at least one trigger.
    if (c->IsTrigger() != e.trigger) {
      e.trigger = c->IsTrigger();
      MarkFixtures(slot);
      MarkMoved(slot);
    }
  }

  // The collider's fixtures are brought up to date at the next step that simulates.
  void MarkFixtures(int32_t slot) {
    // The dirty flag says that work is due, and the queued flag keeps the slot from being pushed
    // twice. BuildSimulation clears the second and SyncFixtures the first.
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    e.fixturesDirty = true;
    if (e.fixtureQueued) return;
    e.fixtureQueued = true;
    fixtureQueue.push_back(slot);
  }

  // Keeps e.bodySlot and the body's `attached` list in step, so bodySlot of a live entry should
  // change only through here. A body of -1 just detaches.
  void SetBodySlot(int32_t slot, int32_t body) {
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    if (e.bodySlot == body) return;
    if (e.bodySlot >= 0) {
      std::vector<int32_t>& list = bodies[static_cast<size_t>(e.bodySlot)].attached;
      auto at = std::find(list.begin(), list.end(), slot);
      if (at != list.end()) list.erase(at);
    }
    e.bodySlot = body;
    if (body >= 0) bodies[static_cast<size_t>(body)].attached.push_back(slot);
  }

  // The collider is brought up to its node at the next sync.
  void QueueSync(int32_t slot) {
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    if (e.syncQueued) return;
    e.syncQueued = true;
    syncQueue.push_back(slot);
  }

  // Syncs the queued colliders. A query's sync (not `full`) keeps them queued, so the next
  // full sync still follows their layer, trigger flag and body.
  void SyncAll(bool full) {
    // Indexing keeps the loop valid if the queue grows while it runs. Slots freed since they were
    // queued have a null collider and are passed over.
    for (size_t i = 0; i < syncQueue.size(); ++i) {
      const int32_t slot = syncQueue[i];
      if (colliders[static_cast<size_t>(slot)].collider) SyncEntry(slot, full);
    }
    if (!full) return;
    for (int32_t slot : syncQueue) colliders[static_cast<size_t>(slot)].syncQueued = false;
    syncQueue.clear();
  }

  void QueueBody(int32_t slot) {
    BodyEntry& e = bodies[static_cast<size_t>(slot)];
    if (e.stepQueued) return;
    e.stepQueued = true;
    bodyQueue.push_back(slot);
  }

  void NodeChanged(Node* node) {
    // Looks at the components of this one node. Colliders on child nodes are queued only when
    // their own node is reported.
    for (Component* part : node->GetAllComponents()) {
      if (auto* c = dynamic_cast<Collider2D*>(part)) {
        if (EntryOf(c)) QueueSync(c->physicsSlot);
      } else if (auto* rb = dynamic_cast<Rigidbody2D*>(part)) {
        if (BodyOf(rb)) QueueBody(rb->physicsSlot);
      }
    }
  }

  int32_t AllocCollider() {
    if (!freeColliders.empty()) {
      int32_t slot = freeColliders.back();
      freeColliders.pop_back();
      return slot;
    }
    colliders.emplace_back();
    return static_cast<int32_t>(colliders.size()) - 1;
  }

  void AddCollider(Collider2D* c) {
    if (EntryOf(c)) return;
    int32_t slot = AllocCollider();
    // Taken after AllocCollider, which may grow the vector and move its rows.
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    e = ColliderEntry();
    Node* node = c->GetNode();
    e.collider = c;
    // Instance ids serve as creation order. Events and equal query hits are sorted by them, so the
    // result does not depend on which slot was free.
    e.serial = c->GetInstanceID();
    e.layer = node->GetLayer();
    e.trigger = c->IsTrigger();
    e.seenHierarchy = Node::GetHierarchyVersion();
    SetBodySlot(slot, BodySlotFor(node));
    c->physicsSlot = slot;
    CountParts(node, 1);
    ++colliderCount;
    // Builds the outline and the tree proxy at once, so the new collider can be queried before the
    // next step. The light sync is enough because layer, trigger flag and body were set just
    // above.
    SyncEntry(slot, false);
    MarkMoved(slot);
  }

  void DestroyFixtures(ColliderEntry& e) {
    if (e.fixtureBody) {
      // A direct DestroyFixture does not call SayGoodbye, so the list is not edited while this
      // loop walks it. The body's mass is marked because it was computed from these fixtures.
      for (b2Fixture* f : e.fixtures) e.fixtureBody->DestroyFixture(f);
      MarkBodyMass(e.fixtureBody);
    }
    e.fixtures.clear();
    e.fixtureBody = nullptr;
    e.localPieces.clear();
  }

  void MarkBodyMass(b2Body* body) {
    // Bodies of Rigidbody2Ds carry slot + 1. The ground body and the static bodies of lone
    // colliders carry 0, give -1 here and are left alone.
    int32_t slot = static_cast<int32_t>(body->GetUserData().pointer) - 1;
    if (slot < 0 || slot >= static_cast<int32_t>(bodies.size())) return;
    bodies[static_cast<size_t>(slot)].massDirty = true;
    QueueBody(slot);
  }

  void RemoveCollider(Collider2D* c, bool dispatch) {
    ColliderEntry* found = EntryOf(c);
    if (!found) {
      c->physicsSlot = -1;
      return;
    }
    int32_t slot = c->physicsSlot;
    std::vector<Event> exits;
    // A copy, because RemovePair erases from the contacts list being walked. This has to come
    // before the entry is cleared: the exit events are built from its serial, body and slot.
    std::vector<int32_t> partners = found->contacts;
    for (int32_t partner : partners) RemovePair(slot, partner, &exits);
    SetBodySlot(slot, -1);
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    DestroyFixtures(e);
    if (e.ownBody) world.DestroyBody(e.ownBody);
    if (e.proxy >= 0) tree.DestroyProxy(e.proxy);
    // A slot still in the sync queue is skipped while free and synced harmlessly once reused.
    const bool syncQueued = e.syncQueued;
    e = ColliderEntry();
    e.syncQueued = syncQueued;
    freeColliders.push_back(slot);
    if (Node* node = c->GetNode()) CountParts(node, -1);
    --colliderCount;
    c->physicsSlot = -1;
    // Last, when the slot is free and the tables agree again, because exit handlers may add or
    // remove colliders themselves. Without `dispatch` the exits are dropped.
    if (dispatch) DispatchExits(exits);
  }

  // ---- trigger pairs ----

  bool ShouldPair(const ColliderEntry& a, const ColliderEntry& b) const {
    // Two solid colliders make no trigger pair; their contact is left to Box2D.
    if (!a.trigger && !b.trigger) return false;
    if (a.bodySlot == b.bodySlot) return false;  // one body, or both implicitly static
    if (IsStatic(a) && IsStatic(b)) return false;
    return !Ignored(a.layer, b.layer);
  }

  static bool Overlap(const ColliderEntry& a, const ColliderEntry& b) {
    // The cheap box test comes first, so the pieces are compared only for colliders that are close
    // to each other.
    if (!b2TestOverlap(a.aabb, b.aabb)) return false;
    for (const Piece& pa : a.pieces) {
      for (const Piece& pb : b.pieces) {
        if (PiecesOverlap(pa, pb)) return true;
      }
    }
    return false;
  }

  Event MakeEvent(int32_t x, int32_t y) {
    ColliderEntry& ex = colliders[static_cast<size_t>(x)];
    ColliderEntry& ey = colliders[static_cast<size_t>(y)];
    // Side a is the collider created first, whatever the slots are. Slots are reused, so slot
    // order says nothing about age.
    bool xFirst = ex.serial < ey.serial;
    ColliderEntry& a = xFirst ? ex : ey;
    ColliderEntry& b = xFirst ? ey : ex;
    Event ev;
    ev.a = a.collider;
    ev.b = b.collider;
    ev.serialA = a.serial;
    ev.serialB = b.serial;
    if (a.bodySlot >= 0) ev.bodyA = bodies[static_cast<size_t>(a.bodySlot)].rb;
    if (b.bodySlot >= 0) ev.bodyB = bodies[static_cast<size_t>(b.bodySlot)].rb;
    return ev;
  }

  void AddPair(int32_t x, int32_t y, std::vector<Event>& enters) {
    // Both colliders list each other, so either one can find and end the contact. No side counts
    // as notified yet; DispatchEnters sets that just before each delivery.
    PairState state;
    state.serial = nextContactSerial++;
    pairs.emplace(PairKey(x, y), state);
    colliders[static_cast<size_t>(x)].contacts.push_back(y);
    colliders[static_cast<size_t>(y)].contacts.push_back(x);
    Event ev = MakeEvent(x, y);
    ev.contactSerial = state.serial;
    enters.push_back(std::move(ev));
  }

  void RemovePair(int32_t x, int32_t y, std::vector<Event>* exits) {
    auto it = pairs.find(PairKey(x, y));
    if (it == pairs.end()) return;
    // Copied because erasing the map entry ends the life of the original.
    PairState state = it->second;
    pairs.erase(it);
    auto drop = [](std::vector<int32_t>& list, int32_t value) {
      auto at = std::find(list.begin(), list.end(), value);
      if (at != list.end()) list.erase(at);
    };
    drop(colliders[static_cast<size_t>(x)].contacts, y);
    drop(colliders[static_cast<size_t>(y)].contacts, x);
    // A contact that ended before an enter reached either side leaves no trace, so handlers do not
    // see an exit without an enter.
    if (!exits || (!state.lowNotified && !state.highNotified)) return;
    Event ev = MakeEvent(x, y);
    ev.contactSerial = state.serial;
    int32_t slotA = ev.a.Get()->physicsSlot;
    int32_t slotB = ev.b.Get()->physicsSlot;
    // Turns the flags from slot order to creation order. With a in slot 7 and b in slot 3, a takes
    // highNotified and b takes lowNotified.
    ev.notifyA = slotA < slotB ? state.lowNotified : state.highNotified;
    ev.notifyB = slotB < slotA ? state.lowNotified : state.highNotified;
    exits->push_back(std::move(ev));
  }

  void UpdateContacts() {
    std::vector<int32_t> list;
    // Takes the queue and leaves an empty one, so moves made by handlers during the dispatch below
    // are kept for the next pass.
    list.swap(moved);
    // After a change to the layer matrix any pair may start or end, so the list is replaced by all
    // live colliders. The queued flag is set on each because the loop below skips slots without
    // it.
    if (recheckAll) {
      recheckAll = false;
      list.clear();
      for (size_t i = 0; i < colliders.size(); ++i) {
        if (!colliders[i].collider) continue;
        colliders[i].queued = true;
        list.push_back(static_cast<int32_t>(i));
      }
    }
    std::vector<Event> exits, enters;
    std::vector<int32_t> candidates;
    // Lowers the flag in its destructor, so it does not stay up if something in the loop throws.
    struct Computing {
      bool& flag;
      explicit Computing(bool& f) : flag(f) { flag = true; }
      ~Computing() { flag = false; }
    };
    std::optional<Computing> guard(std::in_place, computing);
    for (int32_t slot : list) {
      ColliderEntry& e = colliders[static_cast<size_t>(slot)];
      // Skips slots freed since they were queued. A slot that was freed and reused can be in the
      // list twice; the first visit clears the flag and the second ends here.
      if (!e.collider || !e.queued) continue;
      e.queued = false;
      for (size_t i = 0; i < e.contacts.size();) {
        int32_t other = e.contacts[i];
        const ColliderEntry& o = colliders[static_cast<size_t>(other)];
        if (ShouldPair(e, o) && Overlap(e, o)) {
          ++i;
        } else {
          // RemovePair erases this partner from e.contacts, so the next one moves to index i and i
          // must not advance.
          RemovePair(slot, other, &exits);
        }
      }
      if (e.pieces.empty()) continue;
      candidates.clear();
      auto collect = [&](int32_t proxyId) { candidates.push_back(SlotOf(tree.GetUserData(proxyId))); };
      TreeQuery<decltype(collect)> query{&collect};
      tree.Query(&query, e.aabb);
      for (int32_t other : candidates) {
        if (other == slot || other < 0) continue;
        const ColliderEntry& o = colliders[static_cast<size_t>(other)];
        // When both colliders moved, the one visited first adds the pair and the other finds it
        // here, so a contact is entered once.
        if (!o.collider || pairs.count(PairKey(slot, other))) continue;
        if (ShouldPair(e, o) && Overlap(e, o)) AddPair(slot, other, enters);
      }
    }
    // Ends the guarded part before any handler runs. Exits go out before enters, so a handler that
    // tracks what it touches lets go of the old before it gets the new.
    guard.reset();
    owner.stats.contacts = static_cast<int32_t>(pairs.size());
    DispatchExits(exits);
    DispatchEnters(enters);
  }

  // ---- dispatch ----

  static void Deliver(const Ref<Collider2D>& self, const Ref<Rigidbody2D>& body, const Ref<Collider2D>& other,
                      bool enter) {
    Collider2D* s = self.Get();
    if (!s || !other) return;
    // The receivers are gathered before the first call, because a handler may add or remove
    // components. As Refs, those destroyed meanwhile read as null and are skipped.
    std::vector<Ref<Component>> receivers;
    Node* node = s->GetNode();
    for (Component* c : node->GetAllComponents()) receivers.emplace_back(c);
    Rigidbody2D* rb = body.Get();
    // Components on the body's node hear of contacts of child colliders too. When body and
    // collider share a node it is left out, so that no component is called twice.
    if (rb && rb->GetNode() != node) {
      for (Component* c : rb->GetNode()->GetAllComponents()) receivers.emplace_back(c);
    }
    for (const Ref<Component>& r : receivers) {
      Component* comp = r.Get();
      if (!comp || comp->IsDestroyPending()) continue;
      // Fetched anew for each receiver, since an earlier handler may have destroyed the other
      // collider. Nothing is left to report in that case.
      Collider2D* o = other.Get();
      if (!o) return;
      if (enter) {
        TryHandler(comp, "OnTriggerEnter2D", [comp, o] { comp->OnTriggerEnter2D(o); });
      } else {
        TryHandler(comp, "OnTriggerExit2D", [comp, o] { comp->OnTriggerExit2D(o); });
      }
    }
  }

  static void SortEvents(std::vector<Event>& events) {
    // Orders events by creation of the two colliders, so delivery does not depend on the layout of
    // the tree or the order of moves.
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
      if (x.serialA != y.serialA) return x.serialA < y.serialA;
      return x.serialB < y.serialB;
    });
  }

  void DispatchExits(std::vector<Event>& exits) {
    SortEvents(exits);
    for (const Event& ev : exits) {
      if (!ev.a || !ev.b) continue;
      if (ev.notifyA) Deliver(ev.a, ev.bodyA, ev.b, false);
      if (ev.notifyB) Deliver(ev.b, ev.bodyB, ev.a, false);
    }
  }

  // The pair's state when it is still the contact the event was made for.
  PairState* CurrentPair(const Event& ev) {
    Collider2D* a = ev.a.Get();
    Collider2D* b = ev.b.Get();
    if (!EntryOf(a) || !EntryOf(b)) return nullptr;
    auto it = pairs.find(PairKey(a->physicsSlot, b->physicsSlot));
    // The serial guards against a contact that ended and began again while events were being
    // delivered: it has the same key but a new number, and the old event is dropped.
    if (it == pairs.end() || it->second.serial != ev.contactSerial) return nullptr;
    return &it->second;
  }

  void DispatchEnters(std::vector<Event>& enters) {
    SortEvents(enters);
    for (const Event& ev : enters) {
      for (int32_t side = 0; side < 2; ++side) {
        // Looked up again for each side, because the first side's handler may have ended the
        // contact or changed the map so that an old pointer dangles.
        PairState* state = CurrentPair(ev);
        if (!state) break;  // a handler parted them
        const Ref<Collider2D>& self = side == 0 ? ev.a : ev.b;
        const Ref<Collider2D>& other = side == 0 ? ev.b : ev.a;
        // The side is marked as notified before its handlers run. If a handler then removes a
        // collider, RemovePair sends an exit to the side that had its enter and none to the side
        // still waiting.
        bool selfLow = self.Get()->physicsSlot < other.Get()->physicsSlot;
        (selfLow ? state->lowNotified : state->highNotified) = true;
        Deliver(self, side == 0 ? ev.bodyA : ev.bodyB, other, true);
      }
    }
  }

  // ---- bodies ----

  void AddBody(Rigidbody2D* rb) {
    if (BodyOf(rb)) return;
    int32_t slot;
    if (!freeBodies.empty()) {
      slot = freeBodies.back();
      freeBodies.pop_back();
    } else {
      bodies.emplace_back();
      slot = static_cast<int32_t>(bodies.size()) - 1;
    }
    BodyEntry& e = bodies[static_cast<size_t>(slot)];
    e = BodyEntry();
    // Only fills the row. The Box2D body is made by CreateBody when a step first simulates.
    e.rb = rb;
    e.countedType = rb->GetBodyType();
    if (e.countedType == BodyType::Dynamic) ++dynamicCount;
    rb->physicsSlot = slot;
    CountParts(rb->GetNode(), 1);
    ReattachBelow(rb->GetNode());
  }

  // Colliders under the node resolve their body again at the next sync.
  void ReattachBelow(Node* node) {
    // Covers the whole subtree. A collider with a nearer body keeps it, because the lookup climbs
    // from the collider and stops at the first registered body.
    for (Collider2D* c : node->GetComponentsInChildren<Collider2D>(true)) {
      if (ColliderEntry* e = EntryOf(c)) {
        e->bodyDirty = true;
        QueueSync(c->physicsSlot);
      }
    }
  }

  void RemoveBody(Rigidbody2D* rb) {
    BodyEntry* found = BodyOf(rb);
    if (!found) {
      rb->physicsSlot = -1;
      return;
    }
    int32_t slot = rb->physicsSlot;
    if (found->body) {
      // The velocities are kept in the component, so a body added again goes on with the motion it
      // had. They must be read before DestroyBody.
      rb->pendingVelocity = FromB2(found->body->GetLinearVelocity());
      rb->pendingAngularVelocity = found->body->GetAngularVelocity();
      world.DestroyBody(found->body);
    }
    if (found->countedType == BodyType::Dynamic) --dynamicCount;
    // A copy, as SetBodySlot edits the original. The colliders count as static from here until the
    // next full sync, which may find another body higher up.
    std::vector<int32_t> attached = found->attached;
    for (int32_t c : attached) {
      SetBodySlot(c, -1);
      ColliderEntry& e = colliders[static_cast<size_t>(c)];
      e.bodyDirty = true;
      QueueSync(c);
      MarkFixtures(c);
      MarkMoved(c);
    }
    bodies[static_cast<size_t>(slot)] = BodyEntry();
    freeBodies.push_back(slot);
    if (Node* node = rb->GetNode()) CountParts(node, -1);
    rb->physicsSlot = -1;
  }

  void BodyParametersChanged(Rigidbody2D* rb) {
    BodyEntry* e = BodyOf(rb);
    if (!e) return;
    e->paramsDirty = true;
    QueueBody(rb->physicsSlot);
    // The count is corrected with the old counted type first and the new type second, so
    // dynamicCount holds whichever way the type changed.
    if (rb->GetBodyType() != e->countedType) {
      if (e->countedType == BodyType::Dynamic) --dynamicCount;
      e->countedType = rb->GetBodyType();
      if (e->countedType == BodyType::Dynamic) ++dynamicCount;
      // Static pairs are not reported; a new type may start or end contacts.
      for (int32_t c : e->attached) MarkMoved(c);
    }
  }

  void ApplyMass(BodyEntry& e) {
    e.massDirty = false;
    b2Body* b = e.body;
    if (b->GetType() != b2_dynamicBody) return;
    // Box2D derives mass and inertia from the fixtures at density 1, so only their proportions
    // matter.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float mass = e.rb->GetMass();
    b2MassData out;
    out.mass = mass;
    if (md.mass > 0.0f) {
      out.center = md.center;
      // Scales the inertia by the same ratio as the mass. A solid 2 by 1 box has mass 2 at density
      // 1; for a set mass of 6 the inertia is tripled. Both calls use inertia about the body's
      // origin, so the centre needs no correction.
      out.I = md.I * (mass / md.mass);
    } else {
      // No solid collider: spread the mass like a unit square about the origin.
      out.center.SetZero();
      // A square of side 1 and mass m has inertia m * (1 + 1) / 12 about its centre, which is m /
      // 6.
      out.I = mass / 6.0f;
    }
    b->SetMassData(&out);
  }

  void ApplyParams(BodyEntry& e) {
    e.paramsDirty = false;
    Rigidbody2D* rb = e.rb;
    b2Body* b = e.body;
    if (b->GetType() != ToB2(rb->GetBodyType())) b->SetType(ToB2(rb->GetBodyType()));
    b->SetGravityScale(rb->GetGravityScale());
    b->SetLinearDamping(rb->GetLinearDamping());
    b->SetAngularDamping(rb->GetAngularDamping());
    b->SetFixedRotation(rb->IsFixedRotation());
    // SetType and SetFixedRotation make Box2D recompute the mass from the fixtures, which would
    // replace the configured one. PreStep therefore runs ApplyMass after this function.
    e.massDirty = true;
  }

  void CreateBody(int32_t slot) {
    BodyEntry& e = bodies[static_cast<size_t>(slot)];
    const Affine2D& m = e.rb->GetNode()->GetWorldMatrix();
    b2BodyDef def;
    def.type = ToB2(e.rb->GetBodyType());
    b2Transform pose = PoseOf(m);
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    def.linearVelocity = ToB2(e.rb->pendingVelocity);
    def.angularVelocity = e.rb->pendingAngularVelocity;
    def.userData.pointer = static_cast<uintptr_t>(slot) + 1u;
    e.body = world.CreateBody(&def);
    // Records the pose just used, so PreStep does not take the new body for one whose node has
    // moved.
    e.written = m;
    e.paramsDirty = true;
    e.massDirty = true;
    QueueBody(slot);
    // These colliders may sit on static bodies of their own or have no fixtures; SyncFixtures
    // moves them to the new body.
    for (int32_t c : e.attached) MarkFixtures(c);
  }

  // ---- simulation mirror ----

  bool NeedsSimulation() const { return dynamicCount > 0 || jointCount > 0 || kinematicMoving; }

  void SyncFixtures(int32_t slot) {
    ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    if (!e.fixturesDirty) return;
    e.fixturesDirty = false;
    // Triggers and empty outlines have no place in the simulation, so whatever the collider had
    // there is removed.
    if (e.trigger || e.pieces.empty()) {
      DestroyFixtures(e);
      if (e.ownBody) {
        world.DestroyBody(e.ownBody);
        e.ownBody = nullptr;
      }
      return;
    }
    b2Body* target = nullptr;
    b2Transform frame;
    BodyEntry* body = e.bodySlot >= 0 ? &bodies[static_cast<size_t>(e.bodySlot)] : nullptr;
    if (body && body->body) {
      target = body->body;
      // The node's pose is used, not the Box2D body's. The pieces were built from the nodes, and
      // the body may not have been moved to its node until PreStep.
      frame = PoseOf(body->rb->GetNode()->GetWorldMatrix());
      if (e.ownBody) {
        DestroyFixtures(e);
        world.DestroyBody(e.ownBody);
        e.ownBody = nullptr;
      }
    } else {
      // Without a simulated body the collider gets a static one at its own node. On a later move
      // that body is only repositioned, so the local shapes stay equal and the fixtures can be
      // kept.
      frame = PoseOf(e.matrix);
      if (!e.ownBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = frame.p;
        def.angle = frame.q.GetAngle();
        e.ownBody = world.CreateBody(&def);
      } else {
        e.ownBody->SetTransform(frame.p, frame.q.GetAngle());
      }
      target = e.ownBody;
    }
    std::vector<Piece> local;
    local.reserve(e.pieces.size());
    for (const Piece& w : e.pieces) {
      Piece p;
      if (w.isCircle) {
        p.isCircle = true;
        // From world to the body's frame: with the frame at (5, 2) and no rotation, a circle at
        // (6, 2) gets the local centre (1, 0).
        p.circle.m_p = b2MulT(frame, w.circle.m_p);
        p.circle.m_radius = w.circle.m_radius;
      } else {
        b2Vec2 v[b2_maxPolygonVertices];
        for (int32_t k = 0; k < w.polygon.m_count; ++k) v[k] = b2MulT(frame, w.polygon.m_vertices[k]);
        if (!MakeConvex(v, w.polygon.m_count, b2_polygonRadius, p.polygon)) continue;
      }
      local.push_back(p);
    }
    // Same body and same local shapes, as after a plain move of the node: the fixtures stay, and
    // with them Box2D's contacts.
    if (target == e.fixtureBody && NearlyEqual(local, e.localPieces)) return;
    DestroyFixtures(e);
    for (const Piece& p : local) {
      b2FixtureDef def;
      def.shape = p.Shape();
      // Density is the same for all fixtures; ApplyMass later scales the sum to the body's set
      // mass.
      def.density = 1.0f;
      def.friction = 0.4f;
      def.restitution = 0.0f;
      def.userData.pointer = static_cast<uintptr_t>(slot) + 1u;
      e.fixtures.push_back(target->CreateFixture(&def));
    }
    e.fixtureBody = target;
    e.localPieces = std::move(local);
    MarkBodyMass(target);
  }

  void TearDownSimulation() {
    // Runs only when no dynamic body, joint or moving kinematic body is left. Velocities go back
    // to the components, and destroying a body clears its colliders' fixture lists through
    // SayGoodbye, so the loop below finds just the fixtures on static bodies of their own.
    for (BodyEntry& b : bodies) {
      if (!b.rb || !b.body) continue;
      b.rb->pendingVelocity = FromB2(b.body->GetLinearVelocity());
      b.rb->pendingAngularVelocity = b.body->GetAngularVelocity();
      world.DestroyBody(b.body);
      b.body = nullptr;
    }
    for (ColliderEntry& c : colliders) {
      if (!c.collider) continue;
      DestroyFixtures(c);
      if (c.ownBody) {
        world.DestroyBody(c.ownBody);
        c.ownBody = nullptr;
      }
      c.fixturesDirty = true;
    }
    simulationBuilt = false;
  }

  // Local point of a world point in the frame of a body's node (the world without one).
  static b2Vec2 LocalAnchor(const Rigidbody2D* rb, Vector2 world) {
    if (!rb) return ToB2(world);
    // Uses the unscaled pose, which is the frame Box2D knows. On a node scaled by 2, an anchor one
    // world unit away is still at distance 1 here.
    return b2MulT(PoseOf(rb->GetNode()->GetWorldMatrix()), ToB2(world));
  }

  void BuildJoint(int32_t slot) {
    JointEntry& je = joints[static_cast<size_t>(slot)];
    Joint2D* j = je.joint;
    // Each early return leaves the handle null, so SyncJoints tries again at the next simulated
    // step. A joint may thus be registered before its bodies are.
    Rigidbody2D* own = j->GetAttachedRigidbody();
    if (!own) {
      if (!je.warned && !j->GetNode()->GetComponent<Rigidbody2D>()) {
        Log::Warning("%s on '%s' needs a Rigidbody2D on the same node", j->GetType().name.c_str(),
                     j->GetNode()->GetName().c_str());
        je.warned = true;
      }
      return;
    }
    BodyEntry* ownEntry = BodyOf(own);
    if (!ownEntry || !ownEntry->body) return;
    Rigidbody2D* conn = j->GetConnectedBody();
    b2Body* connBody = ground;
    if (conn) {
      BodyEntry* connEntry = BodyOf(conn);
      if (!connEntry || !connEntry->body) return;  // waits until the connected body is simulated
      if (conn == own) {
        if (!je.warned) {
          Log::Warning("%s on '%s' is connected to its own body", j->GetType().name.c_str(),
                       j->GetNode()->GetName().c_str());
          je.warned = true;
        }
        return;
      }
      connBody = connEntry->body;
    }
    // Anchors are taken to the world through the node, scale included, and only then into each
    // body's frame.
    const Vector2 worldA = own->GetNode()->TransformPoint(Vector3(j->anchor)).XY();
    Vector2 worldB;
    if (j->autoConfigureConnectedAnchor) {
      // The connected anchor is overwritten with the place where the own anchor is now, so the
      // joint starts satisfied and does not pull the bodies together.
      worldB = worldA;
      j->connectedAnchor = conn ? conn->GetNode()->InverseTransformPoint(Vector3(worldA)).XY() : worldA;
    } else {
      worldB = conn ? conn->GetNode()->TransformPoint(Vector3(j->connectedAnchor)).XY() : j->connectedAnchor;
    }
    const float ownAngle = AngleOf(own->GetNode()->GetWorldMatrix());
    const float connAngle = conn ? AngleOf(conn->GetNode()->GetWorldMatrix()) : 0.0f;
    b2Joint* handle = nullptr;
    if (j->GetJointKind() == Joint2D::JointKind::Hinge) {
      const auto* hinge = static_cast<const HingeJoint2D*>(j);
      b2RevoluteJointDef def;
      def.bodyA = connBody;
      def.bodyB = ownEntry->body;
      def.localAnchorA = LocalAnchor(conn, worldB);
      def.localAnchorB = LocalAnchor(own, worldA);
      // The present angle between the bodies becomes the joint's zero, and the limits count from
      // there. With the own body at -170 degrees and the other at 170 the difference is -340,
      // which wraps to 20.
      def.referenceAngle = WrapAngle(ownAngle - connAngle);
      def.enableLimit = hinge->GetUseLimits();
      // Ordered with min and max, so limits given the wrong way round still form a valid range.
      def.lowerAngle = std::min(hinge->GetLowerAngle(), hinge->GetUpperAngle()) * Mathf::Deg2Rad;
      def.upperAngle = std::max(hinge->GetLowerAngle(), hinge->GetUpperAngle()) * Mathf::Deg2Rad;
      def.collideConnected = j->enableCollision;
      def.userData.pointer = static_cast<uintptr_t>(slot) + 1u;
      handle = world.CreateJoint(&def);
    } else {
      auto* dist = static_cast<DistanceJoint2D*>(j);
      // Measures the distance when the joint is built and stores it in the component. The lower
      // bound keeps the length above zero when the anchors coincide.
      if (dist->autoConfigureDistance) dist->distance = std::max((worldA - worldB).Magnitude(), 0.005f);
      b2DistanceJointDef def;
      def.bodyA = connBody;
      def.bodyB = ownEntry->body;
      def.localAnchorA = LocalAnchor(conn, worldB);
      def.localAnchorB = LocalAnchor(own, worldA);
      def.length = dist->distance;
      // Equal minimum and maximum make a rigid rod; a minimum of 0 makes a rope that only limits
      // how far the anchors get apart.
      def.minLength = dist->maxDistanceOnly ? 0.0f : dist->distance;
      def.maxLength = dist->distance;
      def.stiffness = 0.0f;
      def.damping = 0.0f;
      def.collideConnected = j->enableCollision;
      def.userData.pointer = static_cast<uintptr_t>(slot) + 1u;
      handle = world.CreateJoint(&def);
    }
    je.handle = handle;
    je.builtRevision = j->revision;
    je.builtOwn = own;
    je.builtConnected = conn;
    // A sleeping body would not respond to the new joint.
    ownEntry->body->SetAwake(true);
  }

  void SyncJoints() {
    for (size_t i = 0; i < joints.size(); ++i) {
      JointEntry& je = joints[i];
      if (!je.joint) continue;
      Joint2D* j = je.joint;
      // Compares the joint with what it was built from. A Ref to a destroyed body reads as null,
      // so losing a body counts as a change as well.
      if (je.handle && (je.builtRevision != j->revision || je.builtConnected.Get() != j->GetConnectedBody() ||
                        je.builtOwn.Get() != j->GetAttachedRigidbody())) {
        world.DestroyJoint(je.handle);
        je.handle = nullptr;
      }
      if (!je.handle) BuildJoint(static_cast<int32_t>(i));
    }
  }

  void BuildSimulation() {
    const bool fresh = !simulationBuilt;
    simulationBuilt = true;
    // Bodies come first because fixtures are attached to them; Step calls SyncJoints after this
    // for the same reason.
    for (size_t i = 0; i < bodies.size(); ++i) {
      if (bodies[i].rb && !bodies[i].body) CreateBody(static_cast<int32_t>(i));
    }
    // After a teardown the entries are marked dirty without being queued, so a fresh build visits
    // all colliders. The queue pass that follows then finds their flags already cleared.
    if (fresh) {
      for (size_t i = 0; i < colliders.size(); ++i) {
        if (colliders[i].collider) SyncFixtures(static_cast<int32_t>(i));
      }
    }
    std::vector<int32_t> queue;
    queue.swap(fixtureQueue);
    for (int32_t slot : queue) {
      ColliderEntry& e = colliders[static_cast<size_t>(slot)];
      e.fixtureQueued = false;
      if (e.collider) SyncFixtures(slot);
    }
  }

  void PreStep(float dt) {
    std::vector<int32_t> queue;
    queue.swap(bodyQueue);
    for (int32_t slot : queue) {
      BodyEntry& e = bodies[static_cast<size_t>(slot)];
      e.stepQueued = false;
      if (!e.rb || !e.body) continue;
      // Parameters before mass: ApplyParams marks the mass, and the next line applies it in the
      // same pass.
      if (e.paramsDirty) ApplyParams(e);
      if (e.massDirty) ApplyMass(e);
      const Affine2D& m = e.rb->GetNode()->GetWorldMatrix();
      // An unchanged matrix means that nothing but the simulation has moved the node, so the body
      // keeps its own position. A non-finite matrix leaves it in place too.
      if (Same2D(m, e.written) || !Finite(m)) continue;
      b2Transform pose = PoseOf(m);
      if (e.rb->GetBodyType() == BodyType::Kinematic && dt > 0.0f) {
        // Move there through the step so that joints and contacts feel the motion.
        e.target = pose;
        e.driven = true;
        // The velocity that closes the gap in one step: 0.2 units with dt 0.02 gives 10 units per
        // second. PostStep then puts the body exactly on the target.
        e.body->SetLinearVelocity((1.0f / dt) * (pose.p - e.body->GetPosition()));
        // Wrapped so that the body turns the short way; from 170 to -170 degrees it turns by 20,
        // not by -340.
        e.body->SetAngularVelocity(WrapAngle(pose.q.GetAngle() - e.body->GetAngle()) / dt);
        e.body->SetAwake(true);
      } else {
        // Other bodies are placed at once, without sweeping through what lies between. Their
        // velocity is kept.
        e.body->SetTransform(pose.p, pose.q.GetAngle());
        e.body->SetAwake(true);
      }
      e.written = m;
    }
  }

  // Depth of a node in the tree, for writing parents before children.
  static int32_t DepthOf(const Node* node) {
    int32_t depth = 0;
    for (const Node* n = node->GetParent(); n; n = n->GetParent()) ++depth;
    return depth;
  }

  void WriteBack(BodyEntry& e) {
    Node* node = e.rb->GetNode();
    const b2Vec2 p = e.body->GetPosition();
    const Affine2D& current = node->GetWorldMatrix();
    // Only the change of angle is added to the stored Euler angle, so full turns are not lost.
    // With the node at 350 degrees, its matrix reads -10; a body at 5 gives a delta of 15 and the
    // node gets 365.
    const float delta = WrapAngle(e.body->GetAngle() - AngleOf(current)) * Mathf::Rad2Deg;
    Node* parent = node->GetParent();
    Vector3 local = node->GetLocalPosition();
    Vector3 world(p.x, p.y, current.tz);
    // Depends on the parent's current matrix, which is why PostStep writes parents before
    // children.
    Vector3 placed = parent ? parent->InverseTransformPoint(world) : world;
    // Under a mirrored parent a local turn appears reversed in the world, so the change is
    // negated.
    float sign = (parent && parent->GetWorldMatrix().Determinant() < 0.0f) ? -1.0f : 1.0f;
    Vector3 euler = node->GetLocalEulerAngles();
    euler.z += sign * delta;
    node->SetLocalTransform(Vector3(placed.x, placed.y, local.z), euler, node->GetLocalScale());
    // Read back from the node and not taken from the body, because the way through local values
    // rounds. Otherwise PreStep would see a difference, take the node for moved and place the body
    // again.
    e.written = node->GetWorldMatrix();
  }

  // Returns the nodes written back, parents first.
  std::vector<Node*> PostStep() {
    std::vector<std::pair<int32_t, BodyEntry*>> awake;
    int32_t simulated = 0;
    // Found anew after each step. Once the kinematic bodies rest and no dynamic body or joint is
    // left, the next step tears the simulation down.
    kinematicMoving = false;
    for (BodyEntry& e : bodies) {
      if (!e.rb || !e.body) continue;
      ++simulated;
      // A driven body has done its move: it is placed on the target and stopped, or it would drift
      // on in the next step. With zero velocity it is not written back, so its node keeps the pose
      // it was given.
      if (e.driven) {
        e.driven = false;
        e.body->SetTransform(e.target.p, e.target.q.GetAngle());
        e.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        e.body->SetAngularVelocity(0.0f);
      }
      bool moving = e.body->IsAwake() &&
                    (e.body->GetType() == b2_dynamicBody ||
                     (e.body->GetType() == b2_kinematicBody &&
                      (e.body->GetLinearVelocity().LengthSquared() > 0.0f || e.body->GetAngularVelocity() != 0.0f)));
      if (moving) awake.emplace_back(DepthOf(e.rb->GetNode()), &e);
      if (moving && e.body->GetType() == b2_kinematicBody) kinematicMoving = true;
    }
    // By depth, so that a child is converted with its parent's new matrix. The stable sort keeps
    // table order among bodies of equal depth.
    std::stable_sort(awake.begin(), awake.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Node*> written;
    written.reserve(awake.size());
    for (auto& item : awake) {
      WriteBack(*item.second);
      written.push_back(item.second->rb->GetNode());
    }
    owner.stats.bodiesSimulated = simulated;
    return written;
  }

  void Step(float dt) {
    owner.stats.collidersResynced = 0;
    owner.stats.simulationRan = false;
    owner.stats.bodiesSimulated = 0;
    // Read before SyncAll, which empties the queue.
    owner.stats.collidersChecked = static_cast<int32_t>(syncQueue.size());
    SyncAll(true);
    if (NeedsSimulation()) {
      BuildSimulation();
      SyncJoints();
      PreStep(dt);
      world.Step(dt, kVelocityIterations, kPositionIterations);
      // Only the nodes the simulation moved (and what hangs below them) need syncing again.
      for (Node* node : PostStep()) {
        for (Collider2D* c : node->GetComponentsInChildren<Collider2D>()) {
          if (EntryOf(c)) SyncEntry(c->physicsSlot, true);
        }
        // (The write also queued them; the queue's next pass finds them in step.)
      }
      owner.stats.simulationRan = true;
    } else if (simulationBuilt) {
      TearDownSimulation();
    }
    owner.stats.colliders = colliderCount;
    // Comes last, so contacts and handlers see the poses after the simulation.
    UpdateContacts();
  }

  // ---- queries ----

  Impl& ForQuery() {
    SyncAll(false);
    return *this;
  }

  template <class F>
  void QueryBox(const b2AABB& box, F&& fn) {
    std::vector<int32_t> found;
    // Slots are collected first and handled after the search, so fn does not run inside the tree's
    // traversal. The tree works with fattened boxes, so fn must make its own exact test.
    auto collect = [&](int32_t proxyId) { found.push_back(SlotOf(tree.GetUserData(proxyId))); };
    TreeQuery<decltype(collect)> query{&collect};
    tree.Query(&query, box);
    for (int32_t slot : found) {
      if (slot >= 0 && colliders[static_cast<size_t>(slot)].collider) fn(slot);
    }
  }

  bool InMask(int32_t slot, int32_t layerMask) const {
    // Reads the layer from the node, not the cached one, because a query's sync does not refresh
    // the cache.
    return LayerMask::Contains(layerMask, colliders[static_cast<size_t>(slot)].collider->GetNode()->GetLayer());
  }

  bool Contains(const ColliderEntry& e, const b2Vec2& p) const {
    if (!e.aabb.Contains(b2AABB{p, p})) return false;
    for (const Piece& piece : e.pieces) {
      if (PieceContains(piece, p)) return true;
    }
    return false;
  }

  static b2Vec2 Closest(const std::vector<Piece>& pieces, const b2Vec2& p, float& distance) {
    // With no pieces this returns p itself and an infinite distance.
    b2Vec2 best = p;
    distance = std::numeric_limits<float>::infinity();
    for (const Piece& piece : pieces) {
      float d;
      b2Vec2 q = PieceClosest(piece, p, d);
      if (d < distance) {
        distance = d;
        best = q;
      }
    }
    return best;
  }

  std::vector<RaycastHit2D> Sorted(std::vector<Candidate>& found) const {
    std::sort(found.begin(), found.end(), [this](const Candidate& x, const Candidate& y) {
      // Nearest first, then the smaller z, then the older collider. Point and overlap hits leave
      // the distance at its default, so z and age decide among them.
      if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
      const ColliderEntry& a = colliders[static_cast<size_t>(x.slot)];
      const ColliderEntry& b = colliders[static_cast<size_t>(y.slot)];
      if (a.z != b.z) return a.z < b.z;
      return a.serial < b.serial;
    });
    std::vector<RaycastHit2D> out;
    out.reserve(found.size());
    for (Candidate& c : found) out.push_back(std::move(c.hit));
    return out;
  }

  std::vector<RaycastHit2D> PointHits(Vector2 point, int32_t layerMask) {
    const b2Vec2 p = ToB2(point);
    std::vector<Candidate> found;
    QueryBox(b2AABB{p, p}, [&](int32_t slot) {
      if (!InMask(slot, layerMask) || !Contains(colliders[static_cast<size_t>(slot)], p)) return;
      Candidate c{slot, {}};
      c.hit.collider = colliders[static_cast<size_t>(slot)].collider;
      c.hit.point = point;
      found.push_back(std::move(c));
    });
    return Sorted(found);
  }

  std::vector<RaycastHit2D> RayHits(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
    // Without a usable direction or length the ray shrinks to its origin and becomes a point test.
    // !(distance > 0) also catches NaN.
    if (direction.SqrMagnitude() <= kZeroDirection || !(distance > 0.0f)) return PointHits(origin, layerMask);
    const float length = std::min(distance, kMaxQueryDistance);
    const Vector2 dir = direction / direction.Magnitude();
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + dir * length);
    input.maxFraction = 1.0f;
    std::vector<int32_t> slots;
    auto collect = [&](int32_t proxyId) { slots.push_back(SlotOf(tree.GetUserData(proxyId))); };
    TreeRay<decltype(collect)> ray{&collect};
    tree.RayCast(&ray, input);
    // Sorted so that duplicates are neighbours and can be erased; the hits are put in their final
    // order later.
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    b2Transform identity;
    identity.SetIdentity();
    std::vector<Candidate> found;
    for (int32_t slot : slots) {
      if (slot < 0 || !colliders[static_cast<size_t>(slot)].collider || !InMask(slot, layerMask)) continue;
      const ColliderEntry& e = colliders[static_cast<size_t>(slot)];
      Candidate c{slot, {}};
      c.hit.collider = e.collider;
      // A ray that starts inside is reported at its origin with a normal facing back along it.
      // Box2D's own ray test gives no hit from inside a shape.
      if (Contains(e, input.p1)) {
        c.hit.point = origin;
        c.hit.normal = -dir;
        found.push_back(std::move(c));
        continue;
      }
      // 2 stands for no hit, since real fractions are at most 1. Among several pieces the nearest
      // one wins.
      float best = 2.0f;
      b2Vec2 normal(0.0f, 0.0f);
      for (const Piece& piece : e.pieces) {
        b2RayCastOutput out;
        if (piece.Shape()->RayCast(&out, input, identity, 0) && out.fraction < best) {
          best = out.fraction;
          normal = out.normal;
        }
      }
      if (best > 1.0f) continue;
      c.hit.fraction = best;
      // The fraction is relative to the capped length: 0.25 of a ray of length 10 is a distance of
      // 2.5.
      c.hit.distance = best * length;
      c.hit.point = origin + dir * c.hit.distance;
      c.hit.normal = FromB2(normal);
      found.push_back(std::move(c));
    }
    return Sorted(found);
  }

  static b2PolygonShape MakeBox(Vector2 centre, Vector2 size, float angle) {
    b2PolygonShape box;
    // SetAsBox takes half extents, so a size of (4, 2) becomes 2 and 1. Negative sizes count as
    // positive.
    box.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, ToB2(centre), angle * Mathf::Deg2Rad);
    // Removes Box2D's default skin, so the box is tested at its exact size.
    box.m_radius = 0.0f;
    return box;
  }

  Candidate OverlapHit(int32_t slot, Vector2 centre) const {
    const ColliderEntry& e = colliders[static_cast<size_t>(slot)];
    Candidate c{slot, {}};
    c.hit.collider = e.collider;
    float d;
    // The hit point is the collider's nearest point to the box centre. If the centre lies inside,
    // that is the centre itself, and the normal keeps its default because there is no direction to
    // derive it from.
    b2Vec2 q = Closest(e.pieces, ToB2(centre), d);
    c.hit.point = FromB2(q);
    if (d > 0.0f) c.hit.normal = (centre - c.hit.point) / d;
    return c;
  }

  static bool BoxOverlaps(const ColliderEntry& e, const b2PolygonShape& box, const b2AABB& boxBounds) {
    if (!b2TestOverlap(e.aabb, boxBounds)) return false;
    b2Transform identity;
    identity.SetIdentity();
    for (const Piece& piece : e.pieces) {
      if (b2TestOverlap(&box, 0, piece.Shape(), 0, identity, identity)) return true;
    }
    return false;
  }

  std::vector<RaycastHit2D> BoxHits(Vector2 centre, Vector2 size, float angle, int32_t layerMask) {
    b2PolygonShape box = MakeBox(centre, size, angle);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB bounds;
    box.ComputeAABB(&bounds, identity, 0);
    std::vector<Candidate> found;
    if (!bounds.IsValid()) return {};
    QueryBox(bounds, [&](int32_t slot) {
      if (!InMask(slot, layerMask) || !BoxOverlaps(colliders[static_cast<size_t>(slot)], box, bounds)) return;
      found.push_back(OverlapHit(slot, centre));
    });
    return Sorted(found);
  }

  // Sweeps the box along `translation` against one piece by conservative advancement.
  // Returns the fraction of the translation at first touch, or a value above 1.
  static float SweepPiece(const Piece& piece, Vector2 centre, Vector2 size, float angle, const b2Vec2& translation,
                          b2Vec2& point, b2Vec2& normal) {
    constexpr float kTouch = 1.0e-5f;
    float t = 0.0f;
    b2Transform identity;
    identity.SetIdentity();
    // The iteration limit bounds grazing sweeps that approach in ever smaller steps; when it is
    // reached, the last fraction is returned as the touch.
    for (int32_t iter = 0; iter < 64; ++iter) {
      b2PolygonShape box = MakeBox(centre + FromB2(t * translation), size, angle);
      b2DistanceInput input;
      input.proxyA.Set(piece.Shape(), 0);
      input.proxyB.Set(&box, 0);
      input.transformA = identity;
      input.transformB = identity;
      // Needed for circles, whose proxy is just the centre with a radius.
      input.useRadii = true;
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &input);
      if (out.distance <= kTouch) {
        point = out.pointA;
        return t;
      }
      b2Vec2 n = (1.0f / out.distance) * (out.pointB - out.pointA);  // from the piece to the box
      normal = n;
      float approach = -b2Dot(translation, n);
      // Moving away from the piece or along it. Both shapes are convex and separated along n, so
      // the rest of the sweep cannot meet.
      if (approach <= 0.0f) return 2.0f;
      // Advances by the time needed to close the gap along n, which cannot pass the first touch.
      // With a gap of 3 and a translation of 10 straight at the piece, t becomes 0.3 and the next
      // pass finds contact.
      t += out.distance / approach;
      if (t > 1.0f) return 2.0f;
      point = out.pointA;
    }
    return t;
  }

  std::vector<RaycastHit2D> BoxCastHits(Vector2 centre, Vector2 size, float angle, Vector2 direction, float distance,
                                        int32_t layerMask) {
    if (direction.SqrMagnitude() <= kZeroDirection || !(distance > 0.0f)) return BoxHits(centre, size, angle, layerMask);
    const float length = std::min(distance, kMaxQueryDistance);
    const Vector2 dir = direction / direction.Magnitude();
    const b2Vec2 translation = ToB2(dir * length);
    b2PolygonShape box = MakeBox(centre, size, angle);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB start;
    box.ComputeAABB(&start, identity, 0);
    if (!start.IsValid()) return {};
    b2AABB end = start;
    end.lowerBound += translation;
    end.upperBound += translation;
    b2AABB swept;
    // One box around start and end: x from 0 to 1 moved by 5 gives 0 to 6. A diagonal sweep covers
    // much empty space, and SweepPiece sorts those candidates out.
    swept.Combine(start, end);
    std::vector<Candidate> found;
    QueryBox(swept, [&](int32_t slot) {
      if (!InMask(slot, layerMask)) return;
      const ColliderEntry& e = colliders[static_cast<size_t>(slot)];
      // Already touching at the start: reported as an overlap with the normal against the motion.
      // SweepPiece is used only for shapes that start apart, since it needs a gap to derive a
      // direction.
      if (BoxOverlaps(e, box, start)) {
        Candidate c = OverlapHit(slot, centre);
        c.hit.normal = -dir;
        found.push_back(std::move(c));
        return;
      }
      float best = 2.0f;
      b2Vec2 bestPoint, bestNormal;
      for (const Piece& piece : e.pieces) {
        b2Vec2 point(0.0f, 0.0f), normal(0.0f, 0.0f);
        float t = SweepPiece(piece, centre, size, angle, translation, point, normal);
        if (t < best) {
          best = t;
          bestPoint = point;
          bestNormal = normal;
        }
      }
      if (best > 1.0f) return;
      Candidate c{slot, {}};
      c.hit.collider = e.collider;
      c.hit.fraction = best;
      c.hit.distance = best * length;
      c.hit.point = FromB2(bestPoint);
      c.hit.normal = FromB2(bestNormal);
      found.push_back(std::move(c));
    });
    return Sorted(found);
  }

  // A collider's outline now, registered or not.
  void OutlineOf(const Collider2D* c, std::vector<Piece>& scratch, const std::vector<Piece>*& pieces) {
    // `pieces` ends up pointing either into the collider's row or at `scratch`, so scratch must
    // outlive its use and the table must not change meanwhile.
    if (ColliderEntry* e = EntryOf(c)) {
      SyncEntry(c->physicsSlot, false);
      pieces = &e->pieces;
      return;
    }
    BuildWorldPieces(*c, c->GetNode()->GetWorldMatrix(), scratch);
    pieces = &scratch;
  }
};

// ---- PhysicsSystem ----

PhysicsSystem::PhysicsSystem() : impl(std::make_unique<Impl>(*this)) {}

// Defined here because the unique_ptr needs the complete Impl to destroy it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Current() {
  Engine* engine = Engine::TryGet();
  return engine ? &engine->GetSystem<PhysicsSystem>() : nullptr;
}

// NodeChanged and ColliderChanged go through this one and do nothing when it gives null.
PhysicsSystem* PhysicsSystem::CurrentIfExists() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->FindSystem<PhysicsSystem>() : nullptr;
}

Rigidbody2D* PhysicsSystem::FindBody(const Node* node) {
  // Climbs from the node itself to the root and takes the nearest body. Bodies with no slot are
  // passed over, so a collider can belong to one higher up while a nearer one is unregistered.
  for (const Node* n = node; n; n = n->GetParent()) {
    for (int32_t i = 0, count = n->GetComponentCount(); i < count; ++i) {
      auto* rb = dynamic_cast<Rigidbody2D*>(n->GetComponentAt(i));
      if (rb && rb->physicsSlot >= 0) return rb;
    }
  }
  return nullptr;
}

void PhysicsSystem::OnFixedStep(float fixedDeltaTime) {
  if (impl->computing) return;
  impl->Step(fixedDeltaTime);
  // Tells OnInput that this frame's contacts are done.
  if (Engine* engine = Engine::TryGet()) impl->lastContactFrame = engine->GetTimeState().frameCount;
}

void PhysicsSystem::OnInput() {
  Engine* engine = Engine::TryGet();
  if (!engine || impl->computing) return;
  const int32_t frame = engine->GetTimeState().frameCount;
  if (impl->lastContactFrame == frame) return;
  // No fixed step ran this frame: bring the contacts up to date before input is handled.
  impl->lastContactFrame = frame;
  // Syncs and updates contacts without stepping Box2D, so triggers respond in frames that are
  // shorter than a fixed step.
  impl->SyncAll(true);
  impl->UpdateContacts();
}

void PhysicsSystem::AddCollider(Collider2D* collider) { impl->AddCollider(collider); }

void PhysicsSystem::NodeChanged(Node* node) {
  if (PhysicsSystem* system = CurrentIfExists()) system->impl->NodeChanged(node);
}

void PhysicsSystem::CountParts(Node* node, int32_t delta) {
  // The number of registered colliders and bodies on the node; joints are not counted. It is held
  // at zero or above.
  node->physicsParts = std::max(0, node->physicsParts + delta);
}

void PhysicsSystem::ColliderChanged(const Collider2D* collider) {
  if (collider->physicsSlot < 0) return;
  PhysicsSystem* system = CurrentIfExists();
  if (system && system->impl->EntryOf(collider)) system->impl->QueueSync(collider->physicsSlot);
}

void PhysicsSystem::RemoveCollider(Collider2D* collider, bool dispatch) { impl->RemoveCollider(collider, dispatch); }

bool PhysicsSystem::ColliderOverlapPoint(const Collider2D* collider, Vector2 point) {
  std::vector<Piece> scratch;
  const std::vector<Piece>* pieces = nullptr;
  // Works for an unregistered collider as well, whose outline is then built just for this call.
  impl->OutlineOf(collider, scratch, pieces);
  for (const Piece& piece : *pieces) {
    if (PieceContains(piece, ToB2(point))) return true;
  }
  return false;
}

Vector2 PhysicsSystem::ColliderClosestPoint(const Collider2D* collider, Vector2 point) {
  std::vector<Piece> scratch;
  const std::vector<Piece>* pieces = nullptr;
  impl->OutlineOf(collider, scratch, pieces);
  // A collider without an outline has no nearest point, so the input comes back unchanged.
  if (pieces->empty()) return point;
  float distance;
  return FromB2(Impl::Closest(*pieces, ToB2(point), distance));
}

Rect PhysicsSystem::ColliderBounds(const Collider2D* collider) {
  std::vector<Piece> scratch;
  const std::vector<Piece>* pieces = nullptr;
  impl->OutlineOf(collider, scratch, pieces);
  // For an empty outline this gives a rectangle of zero size at the node's position.
  b2AABB box = BoundsOf(*pieces, collider->GetNode()->GetWorldMatrix());
  if (!box.IsValid()) return Rect();
  return Rect(box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
              box.upperBound.y - box.lowerBound.y);
}

void PhysicsSystem::AddBody(Rigidbody2D* body) { impl->AddBody(body); }

void PhysicsSystem::RemoveBody(Rigidbody2D* body) { impl->RemoveBody(body); }

void PhysicsSystem::BodyParametersChanged(Rigidbody2D* body) { impl->BodyParametersChanged(body); }

Vector2 PhysicsSystem::GetBodyVelocity(const Rigidbody2D* body) const {
  Impl::BodyEntry* e = impl->BodyOf(body);
  // Before the simulation is built, or after it is torn down, the value comes from the component.
  return (e && e->body) ? FromB2(e->body->GetLinearVelocity()) : body->pendingVelocity;
}

void PhysicsSystem::SetBodyVelocity(Rigidbody2D* body, Vector2 value) {
  Impl::BodyEntry* e = impl->BodyOf(body);
  if (e && e->body) e->body->SetLinearVelocity(ToB2(value));
  // Lets the next step simulate even if there is no dynamic body or joint, since otherwise nothing
  // would carry the kinematic body along. A zero velocity does not clear the flag; PostStep works
  // it out again.
  if (e && body->GetBodyType() == BodyType::Kinematic && value.SqrMagnitude() > 0.0f) impl->kinematicMoving = true;
}

float PhysicsSystem::GetBodyAngularVelocity(const Rigidbody2D* body) const {
  Impl::BodyEntry* e = impl->BodyOf(body);
  return (e && e->body) ? e->body->GetAngularVelocity() : body->pendingAngularVelocity;
}

void PhysicsSystem::SetBodyAngularVelocity(Rigidbody2D* body, float radiansPerSecond) {
  Impl::BodyEntry* e = impl->BodyOf(body);
  if (e && e->body) e->body->SetAngularVelocity(radiansPerSecond);
  if (e && body->GetBodyType() == BodyType::Kinematic && radiansPerSecond != 0.0f) impl->kinematicMoving = true;
}

void PhysicsSystem::AddBodyForce(Rigidbody2D* body, Vector2 force) {
  Impl::BodyEntry* e = impl->BodyOf(body);
  // Has no effect while the body is not simulated; the force is not kept for later. A sleeping
  // body is woken.
  if (e && e->body) e->body->ApplyForceToCenter(ToB2(force), true);
}

bool PhysicsSystem::IsBodyAwake(const Rigidbody2D* body) const {
  Impl::BodyEntry* e = impl->BodyOf(body);
  return e && e->body && e->body->IsAwake();
}

void PhysicsSystem::WakeBody(Rigidbody2D* body) {
  Impl::BodyEntry* e = impl->BodyOf(body);
  if (e && e->body) e->body->SetAwake(true);
}

void PhysicsSystem::AddJoint(Joint2D* joint) {
  Impl& im = *impl;
  if (joint->physicsSlot >= 0 && joint->physicsSlot < static_cast<int32_t>(im.joints.size()) &&
      im.joints[static_cast<size_t>(joint->physicsSlot)].joint == joint) {
    return;
  }
  int32_t slot;
  if (!im.freeJoints.empty()) {
    slot = im.freeJoints.back();
    im.freeJoints.pop_back();
  } else {
    im.joints.emplace_back();
    slot = static_cast<int32_t>(im.joints.size()) - 1;
  }
  // Only registers the joint. The count makes the next step simulate, and SyncJoints builds the
  // Box2D joint there once its bodies exist.
  im.joints[static_cast<size_t>(slot)] = Impl::JointEntry();
  im.joints[static_cast<size_t>(slot)].joint = joint;
  joint->physicsSlot = slot;
  ++im.jointCount;
}

void PhysicsSystem::RemoveJoint(Joint2D* joint) {
  Impl& im = *impl;
  int32_t slot = joint->physicsSlot;
  joint->physicsSlot = -1;
  if (slot < 0 || slot >= static_cast<int32_t>(im.joints.size())) return;
  Impl::JointEntry& je = im.joints[static_cast<size_t>(slot)];
  if (je.joint != joint) return;
  // The handle can be null here, either because the joint was not built yet or because destroying
  // a body took it along.
  if (je.handle) im.world.DestroyJoint(je.handle);
  je = Impl::JointEntry();
  im.freeJoints.push_back(slot);
  --im.jointCount;
}

bool PhysicsSystem::IsJointBuilt(const Joint2D* joint) const {
  int32_t slot = joint->physicsSlot;
  if (slot < 0 || slot >= static_cast<int32_t>(impl->joints.size())) return false;
  const Impl::JointEntry& je = impl->joints[static_cast<size_t>(slot)];
  return je.joint == joint && je.handle != nullptr;
}

float PhysicsSystem::GetHingeAngle(const Joint2D* joint) const {
  // Checked before the cast below, which is valid only for a built hinge. The angle is in radians,
  // counted from the pose in which the joint was built.
  if (!IsJointBuilt(joint) || joint->GetJointKind() != Joint2D::JointKind::Hinge) return 0.0f;
  auto* hinge = static_cast<b2RevoluteJoint*>(impl->joints[static_cast<size_t>(joint->physicsSlot)].handle);
  return hinge->GetJointAngle();
}

// ---- Physics2D facade ----

Vector2 Physics2D::GetGravity() {
  PhysicsSystem* system = PhysicsSystem::Current();
  return system ? FromB2(system->impl->world.GetGravity()) : Vector2(0.0f, -9.81f);
}

void Physics2D::SetGravity(Vector2 value) {
  if (PhysicsSystem* system = PhysicsSystem::Current()) {
    system->impl->world.SetGravity(ToB2(value));
    // Sleeping bodies are not integrated, so without this a body at rest would ignore the new
    // gravity.
    for (b2Body* b = system->impl->world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
  }
}

void Physics2D::IgnoreLayerCollision(int32_t layerA, int32_t layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    Log::Error("IgnoreLayerCollision: layers %d and %d must be 0..31", layerA, layerB);
    return;
  }
  PhysicsSystem* system = PhysicsSystem::Current();
  if (!system) return;
  PhysicsSystem::Impl& im = *system->impl;
  uint32_t bitB = 1u << static_cast<uint32_t>(layerB);
  uint32_t bitA = 1u << static_cast<uint32_t>(layerA);
  if (ignore) {
    // Both directions are written: for layers 2 and 5, bit 5 of ignored[2] and bit 2 of
    // ignored[5].
    im.ignored[layerA] |= bitB;
    im.ignored[layerB] |= bitA;
  } else {
    im.ignored[layerA] &= ~bitB;
    im.ignored[layerB] &= ~bitA;
  }
  // Trigger pairs are tested again at the next contact update, and Refilter below does the same
  // for Box2D's solid contacts.
  im.recheckAll = true;
  for (b2Body* b = im.world.GetBodyList(); b; b = b->GetNext()) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
  }
}

bool Physics2D::GetIgnoreLayerCollision(int32_t layerA, int32_t layerB) {
  PhysicsSystem* system = PhysicsSystem::Current();
  return system && system->impl->Ignored(layerA, layerB);
}

std::vector<Ref<Collider2D>> Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask) {
  std::vector<Ref<Collider2D>> out;
  PhysicsSystem* system = PhysicsSystem::Current();
  if (!system) return out;
  // The list keeps the order of Sorted, so its first collider, the one OverlapPoint returns, has
  // the smallest z.
  for (RaycastHit2D& hit : system->impl->ForQuery().PointHits(point, layerMask)) out.push_back(std::move(hit.collider));
  return out;
}

Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point, int32_t layerMask) {
  std::vector<Ref<Collider2D>> all = OverlapPointAll(point, layerMask);
  return all.empty() ? Ref<Collider2D>() : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (!system) return {};
  return system->impl->ForQuery().RayHits(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
  // Collects and sorts all hits before taking the first, so it costs as much as RaycastAll.
  std::vector<RaycastHit2D> all = RaycastAll(origin, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D() : all.front();
}

std::vector<RaycastHit2D> Physics2D::OverlapBoxAll(Vector2 centre, Vector2 size, float angle, int32_t layerMask) {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (!system) return {};
  // `size` is the full width and height and `angle` is in degrees.
  return system->impl->ForQuery().BoxHits(centre, size, angle, layerMask);
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 centre, Vector2 size, float angle, Vector2 direction,
                                                float distance, int32_t layerMask) {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (!system) return {};
  return system->impl->ForQuery().BoxCastHits(centre, size, angle, direction, distance, layerMask);
}

RaycastHit2D Physics2D::BoxCast(Vector2 centre, Vector2 size, float angle, Vector2 direction, float distance,
                                int32_t layerMask) {
  std::vector<RaycastHit2D> all = BoxCastAll(centre, size, angle, direction, distance, layerMask);
  return all.empty() ? RaycastHit2D() : all.front();
}

void Physics2D::SyncTransforms() {
  // Brings colliders up to their nodes but calls no trigger handlers; those wait for the next
  // fixed step or OnInput.
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->impl->SyncAll(true);
}

}  // namespace engine
