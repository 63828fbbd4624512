#pragma once
// A 2D rigid body on a node. Colliders on this node and below (down to the next body)
// belong to it. Dynamic bodies are simulated in the fixed step and write their position and
// rotation back to the node; kinematic bodies follow their node (moved by code) and push
// dynamic bodies and joints along, or move by a velocity given to them (and write back
// like dynamic ones); static bodies do not move by themselves. A disabled
// body, or one on an inactive node, is out of the simulation and its colliders fall to the
// next body up the tree.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class PhysicsSystem;

enum class BodyType : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D final : public Component {
  ENGINE_COMPONENT(Rigidbody2D, Component)

 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  BodyType GetBodyType() const { return bodyType; }
  void SetBodyType(BodyType value);
  bool IsKinematic() const { return bodyType == BodyType::Kinematic; }

  // Multiplies the world's gravity for this body.
  float GetGravityScale() const { return gravityScale; }
  void SetGravityScale(float value);
  // Mass in kilograms (values <= 0 become 0.0001); the colliders give only its spread.
  float GetMass() const { return mass; }
  void SetMass(float value);
  float GetLinearDamping() const { return linearDamping; }
  void SetLinearDamping(float value);
  float GetAngularDamping() const { return angularDamping; }
  void SetAngularDamping(float value);
  bool IsFixedRotation() const { return fixedRotation; }
  void SetFixedRotation(bool value);

  // World units per second; degrees per second.
  Vector2 GetVelocity() const;
  void SetVelocity(Vector2 value);
  float GetAngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // A force in newtons at the centre of mass, for the next fixed step.
  void AddForce(Vector2 force);
  bool IsAwake() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  void NotifyChanged();
  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 1.0f;
  float mass = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  // Kept while the body is outside the simulation; handed over when it enters.
  Vector2 pendingVelocity;
  float pendingAngularVelocity = 0.0f;  // radians per second
  int32_t physicsSlot = -1;
};

}  // namespace engine
