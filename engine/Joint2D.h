#pragma once
// 2D joints between the Rigidbody2D on the joint's node and a connected body (or a fixed
// point of the world when there is none). The joint is built at the next fixed step after
// it is enabled or changed; disabling and enabling it again rebuilds it from the current
// poses, which re-anchors it when the connected anchor is configured automatically.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

class Joint2D : public Component {
  ENGINE_COMPONENT(Joint2D, Component)

 public:
  enum class JointKind : int32_t { Hinge = 0, Distance = 1 };

  Joint2D() = default;
  ~Joint2D() override;

  virtual JointKind GetJointKind() const = 0;

  // The other body; null ties the joint to the world at the connected anchor.
  Rigidbody2D* GetConnectedBody() const { return connectedBody.Get(); }
  void SetConnectedBody(Rigidbody2D* value);
  // The anchor on this node, in its local units.
  Vector2 GetAnchor() const { return anchor; }
  void SetAnchor(Vector2 value);
  // The anchor on the connected body's node in its local units, or in world units without
  // a connected body. With automatic configuration it is computed when the joint is built,
  // so that it lies where this joint's anchor is at that moment.
  Vector2 GetConnectedAnchor() const { return connectedAnchor; }
  void SetConnectedAnchor(Vector2 value);
  bool GetAutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor; }
  void SetAutoConfigureConnectedAnchor(bool value);
  // Whether the two bodies still collide with each other.
  bool GetEnableCollision() const { return enableCollision; }
  void SetEnableCollision(bool value);

  // The body the joint moves: the Rigidbody2D on this node.
  Rigidbody2D* GetAttachedRigidbody() const;
  // True while the joint exists in the simulation.
  bool IsBuilt() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ParametersChanged();

 private:
  friend class PhysicsSystem;
  Ref<Rigidbody2D> connectedBody;
  Vector2 anchor;
  Vector2 connectedAnchor;
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;
  uint32_t revision = 1;
  int32_t physicsSlot = -1;
};

// Holds two points together and lets the bodies turn about them.
class HingeJoint2D final : public Joint2D {
  ENGINE_COMPONENT(HingeJoint2D, Joint2D)

 public:
  JointKind GetJointKind() const override { return JointKind::Hinge; }

  // Limits of this body's angle relative to the connected body, in degrees, measured from
  // the angle between them when the joint was built.
  bool GetUseLimits() const { return useLimits; }
  void SetUseLimits(bool value);
  float GetLowerAngle() const { return lowerAngle; }
  float GetUpperAngle() const { return upperAngle; }
  void SetLimits(float lowerDegrees, float upperDegrees);
  // The current angle in degrees, on the same measure as the limits; 0 when not built.
  float GetJointAngle() const;

 private:
  void SetLowerAngle(float value);
  void SetUpperAngle(float value);
  bool useLimits = false;
  float lowerAngle = 0.0f;
  float upperAngle = 0.0f;
};

// Keeps the two anchors at a distance, or (maxDistanceOnly) at most at that distance like a
// rope.
class DistanceJoint2D final : public Joint2D {
  ENGINE_COMPONENT(DistanceJoint2D, Joint2D)

 public:
  // The connected anchor is not configured automatically by default: it is the connected
  // body's origin (or a world point) unless set.
  DistanceJoint2D();
  JointKind GetJointKind() const override { return JointKind::Distance; }

  float GetDistance() const { return distance; }
  // Values below 0.005 become 0.005.
  void SetDistance(float value);
  // When set, the distance is taken from the anchors' separation when the joint is built.
  bool GetAutoConfigureDistance() const { return autoConfigureDistance; }
  void SetAutoConfigureDistance(bool value);
  bool GetMaxDistanceOnly() const { return maxDistanceOnly; }
  void SetMaxDistanceOnly(bool value);

 private:
  friend class PhysicsSystem;
  float distance = 1.0f;
  bool autoConfigureDistance = true;
  bool maxDistanceOnly = false;
};

}  // namespace engine
