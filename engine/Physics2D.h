#pragma once
// 2D physics: world queries (point, ray, box), trigger contacts and the simulation of
// dynamic bodies and joints. One world unit is one metre.
//
// Queries see the enabled colliders of active nodes whose layer is in the mask, with the
// poses their nodes have at the moment of the query (nodes moved by code in the same frame
// are seen where they are now). Hits are in a fixed order everywhere:
//   1. distance along the query (0 for point and overlap queries, and for colliders that
//      contain a ray's origin), smaller first;
//   2. then the world z of the collider's node, smaller (nearer the viewer) first;
//   3. then the order in which the colliders were created.
//
// Trigger contacts: in every fixed step, after the transforms are synced and the bodies
// simulated, each pair of overlapping colliders of which at least one is a trigger gets
// OnTriggerEnter2D once when it starts touching and OnTriggerExit2D once when it stops, on
// every component of each collider's node and of its body's node (when that is another
// node); `other` is the collider of the other party. Body types do not matter (kinematic
// and static colliders report to each other), except that colliders of one body never
// touch each other, nor do two static ones (no body, or static bodies). The layer collision
// matrix can switch pairs of layers off. Disabling a collider or deactivating or destroying
// its node delivers its exits at once, while both colliders still exist; a change of layer,
// of the matrix or of the trigger flag that parts a pair delivers them at the next step.
// Handlers get components that are not being destroyed; a handler may move, disable,
// destroy or add colliders. In a step, exits go out before enters; within each, pairs go by
// the creation order of their colliders, the earlier-created side first. When a frame runs
// no fixed step, contacts are brought up to date before the frame's input, so the overlaps
// of one frame are known before the next frame's touches are handled.
//
// The simulation runs only while a dynamic body, a joint or a moving kinematic body exists;
// it then mirrors every body and every solid collider.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/System.h"

namespace engine {

class Collider2D;
class Joint2D;
class Node;
class Rigidbody2D;

struct LayerMask {
  static constexpr int32_t Everything = -1;
  static constexpr int32_t Nothing = 0;
  // The bits of the given layers (0..31; others are ignored).
  static int32_t GetMask(std::initializer_list<int32_t> layers);
  static constexpr int32_t Layer(int32_t layer) {
    return (layer >= 0 && layer < 32) ? static_cast<int32_t>(1u << static_cast<uint32_t>(layer)) : 0;
  }
  static constexpr bool Contains(int32_t mask, int32_t layer) {
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> static_cast<uint32_t>(layer)) & 1u) != 0;
  }
};

struct RaycastHit2D {
  Ref<Collider2D> collider;  // null: no hit
  Vector2 point;             // world point of the hit
  Vector2 normal;            // surface normal at the hit (zero for point and overlap hits)
  float distance = 0.0f;     // along the query's direction, in world units
  float fraction = 0.0f;     // distance / the query's distance

  explicit operator bool() const { return collider.Get() != nullptr; }
};

class Physics2D {
 public:
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static Vector2 GetGravity();
  static void SetGravity(Vector2 value);

  // Layer collision matrix for contacts (queries ignore it). All pairs on by default.
  static void IgnoreLayerCollision(int32_t layerA, int32_t layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int32_t layerA, int32_t layerB);

  // Colliders containing the point (outline included).
  static std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point, int32_t layerMask = LayerMask::Everything);
  static Ref<Collider2D> OverlapPoint(Vector2 point, int32_t layerMask = LayerMask::Everything);

  // Every collider along the ray, one hit each, up to `distance` world units along the
  // direction (which need not be normalised). A collider containing the origin is hit at the
  // origin, distance 0, normal against the direction. A zero direction (or a distance of 0
  // or less) is the point query: every collider containing the origin. An infinite
  // distance stops at a million units.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                              int32_t layerMask = LayerMask::Everything);
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                              int32_t layerMask = LayerMask::Everything);

  // Every collider overlapping the box of that centre, size and angle (degrees), by the real
  // outlines. Each hit's point is the point of the collider nearest to the box centre.
  static std::vector<RaycastHit2D> OverlapBoxAll(Vector2 centre, Vector2 size, float angle,
                                                 int32_t layerMask = LayerMask::Everything);
  // The box swept along the direction up to `distance`. A zero direction (or distance) is
  // OverlapBoxAll; colliders the box overlaps at its start are hit at distance 0 with the
  // point nearest to the centre.
  static std::vector<RaycastHit2D> BoxCastAll(Vector2 centre, Vector2 size, float angle, Vector2 direction,
                                              float distance = Infinity, int32_t layerMask = LayerMask::Everything);
  static RaycastHit2D BoxCast(Vector2 centre, Vector2 size, float angle, Vector2 direction,
                              float distance = Infinity, int32_t layerMask = LayerMask::Everything);

  // Brings every collider up to its node's transform now (queries do this by themselves).
  static void SyncTransforms();
};

// The engine system behind Physics2D and the physics components. Created on first use.
class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  int32_t Order() const override { return -100; }
  void OnFixedStep(float fixedDeltaTime) override;
  void OnInput() override;

  // Counters of the last fixed step, for tests and benchmarks.
  struct Stats {
    int32_t colliders = 0;
    int32_t collidersResynced = 0;
    int32_t collidersChecked = 0;  // colliders the step's sync looked at (queued since the last)
    int32_t contacts = 0;
    int32_t bodiesSimulated = 0;
    bool simulationRan = false;
  };
  const Stats& GetStats() const { return stats; }

 private:
  friend class Physics2D;
  friend class Collider2D;
  friend class Node;
  friend class Rigidbody2D;
  friend class Joint2D;
  friend class HingeJoint2D;

  // Null when no engine runs; otherwise the engine's system (created on first use).
  static PhysicsSystem* Current();
  static PhysicsSystem* CurrentIfExists();
  // The nearest enabled body on the node or its ancestors.
  static Rigidbody2D* FindBody(const Node* node);

  void AddCollider(Collider2D* collider);
  // A node with registered colliders moved or changed layer; a collider changed its shape or
  // trigger flag: they are synced at the next query or step (nothing else is walked).
  static void NodeChanged(Node* node);
  static void ColliderChanged(const Collider2D* collider);
  static void CountParts(Node* node, int32_t delta);
  // Delivers the collider's pending exits (when `dispatch`), then forgets it.
  void RemoveCollider(Collider2D* collider, bool dispatch);
  bool ColliderOverlapPoint(const Collider2D* collider, Vector2 point);
  Vector2 ColliderClosestPoint(const Collider2D* collider, Vector2 point);
  Rect ColliderBounds(const Collider2D* collider);

  void AddBody(Rigidbody2D* body);
  void RemoveBody(Rigidbody2D* body);
  void BodyParametersChanged(Rigidbody2D* body);
  Vector2 GetBodyVelocity(const Rigidbody2D* body) const;
  void SetBodyVelocity(Rigidbody2D* body, Vector2 value);
  float GetBodyAngularVelocity(const Rigidbody2D* body) const;
  void SetBodyAngularVelocity(Rigidbody2D* body, float radiansPerSecond);
  void AddBodyForce(Rigidbody2D* body, Vector2 force);
  bool IsBodyAwake(const Rigidbody2D* body) const;
  void WakeBody(Rigidbody2D* body);

  void AddJoint(Joint2D* joint);
  void RemoveJoint(Joint2D* joint);
  bool IsJointBuilt(const Joint2D* joint) const;
  float GetHingeAngle(const Joint2D* joint) const;

  struct Impl;
  std::unique_ptr<Impl> impl;
  Stats stats;
};

}  // namespace engine
