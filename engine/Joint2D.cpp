/*
 * Holds the settings of 2D joints and keeps PhysicsSystem informed about them; the simulation
 * itself happens there. Enabling a joint registers it, and disabling or destroying it removes it
 * again. Setters store a value and raise a shared revision counter through ParametersChanged,
 * which marks the joint as changed. Queries about the live joint, such as its angle or whether it
 * is built, are passed on to the physics system.
 */
#include "engine/Joint2D.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"

namespace engine {

// ---- Joint2D ----

void Joint2D::Reflect(TypeBuilder<Joint2D>& t) {
  // A reference is set from data after the tree is built, so it is a plain field; the
  // physics system notices a changed body when it next builds the joint.
  t.Field("connectedBody", &Joint2D::connectedBody);
  // Registered with their setters rather than as plain fields, so a value written through
  // reflection raises the revision as a call from code does.
  t.Property("anchor", &Joint2D::GetAnchor, &Joint2D::SetAnchor);
  t.Property("connectedAnchor", &Joint2D::GetConnectedAnchor, &Joint2D::SetConnectedAnchor);
  t.Property("autoConfigureConnectedAnchor", &Joint2D::GetAutoConfigureConnectedAnchor,
             &Joint2D::SetAutoConfigureConnectedAnchor);
  t.Property("enableCollision", &Joint2D::GetEnableCollision, &Joint2D::SetEnableCollision);
}

Joint2D::~Joint2D() {
  // A slot of -1 means the joint is not registered. This covers a joint destroyed while still
  // registered, which would otherwise leave the system with a dangling pointer.
  if (physicsSlot >= 0) {
    if (PhysicsSystem* system = PhysicsSystem::CurrentIfExists()) system->RemoveJoint(this);
  }
}

// Counts up even when a setter stores the value already held. A new setter for a simulated value
// must call this too.
void Joint2D::ParametersChanged() { ++revision; }

void Joint2D::SetConnectedBody(Rigidbody2D* value) {
  connectedBody = value;
  ParametersChanged();
}

void Joint2D::SetAnchor(Vector2 value) {
  anchor = value;
  ParametersChanged();
}

void Joint2D::SetConnectedAnchor(Vector2 value) {
  connectedAnchor = value;
  ParametersChanged();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool value) {
  autoConfigureConnectedAnchor = value;
  ParametersChanged();
}

void Joint2D::SetEnableCollision(bool value) {
  enableCollision = value;
  ParametersChanged();
}

// Null when the joint has no node, when the node has no Rigidbody2D, or when that body is inactive
// or disabled.
Rigidbody2D* Joint2D::GetAttachedRigidbody() const {
  Rigidbody2D* body = GetNode() ? GetNode()->GetComponent<Rigidbody2D>() : nullptr;
  return (body && body->IsActiveAndEnabled()) ? body : nullptr;
}

bool Joint2D::IsBuilt() const {
  PhysicsSystem* system = PhysicsSystem::CurrentIfExists();
  return system && system->IsJointBuilt(this);
}

void Joint2D::OnEnable() {
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->AddJoint(this);
}

void Joint2D::OnDisable() {
  if (physicsSlot < 0) return;
  if (PhysicsSystem* system = PhysicsSystem::CurrentIfExists()) system->RemoveJoint(this);
}

// ---- HingeJoint2D ----

void HingeJoint2D::Reflect(TypeBuilder<HingeJoint2D>& t) {
  t.Property("useLimits", &HingeJoint2D::GetUseLimits, &HingeJoint2D::SetUseLimits);
  t.Property("lowerAngle", &HingeJoint2D::GetLowerAngle, &HingeJoint2D::SetLowerAngle);
  t.Property("upperAngle", &HingeJoint2D::GetUpperAngle, &HingeJoint2D::SetUpperAngle);
}

void HingeJoint2D::SetUseLimits(bool value) {
  useLimits = value;
  ParametersChanged();
}

// Accepts the angles in either order: SetLimits(30, -10) stores -10 and 30. Both change under a
// single revision step.
void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
  lowerAngle = std::min(lowerDegrees, upperDegrees);
  upperAngle = std::max(lowerDegrees, upperDegrees);
  ParametersChanged();
}

// Stored as given, without comparing it to upperAngle. Reflection sets one property at a time, so
// a lower angle of 20 can arrive while the upper one is still 0.
void HingeJoint2D::SetLowerAngle(float value) {
  lowerAngle = value;
  ParametersChanged();
}

void HingeJoint2D::SetUpperAngle(float value) {
  upperAngle = value;
  ParametersChanged();
}

float HingeJoint2D::GetJointAngle() const {
  PhysicsSystem* system = PhysicsSystem::CurrentIfExists();
  // The physics system reports radians.
  return system ? system->GetHingeAngle(this) * Mathf::Rad2Deg : 0.0f;
}

// ---- DistanceJoint2D ----

void DistanceJoint2D::Reflect(TypeBuilder<DistanceJoint2D>& t) {
  t.Property("distance", &DistanceJoint2D::GetDistance, &DistanceJoint2D::SetDistance);
  t.Property("autoConfigureDistance", &DistanceJoint2D::GetAutoConfigureDistance,
             &DistanceJoint2D::SetAutoConfigureDistance);
  t.Property("maxDistanceOnly", &DistanceJoint2D::GetMaxDistanceOnly, &DistanceJoint2D::SetMaxDistanceOnly);
}

// The base class starts with automatic configuration on. Its flag is private there, so it is
// switched off through the setter.
DistanceJoint2D::DistanceJoint2D() { SetAutoConfigureConnectedAnchor(false); }

// Does not switch off autoConfigureDistance, which starts on; while it is on, building the joint
// takes the distance from the anchors instead.
void DistanceJoint2D::SetDistance(float value) {
  distance = std::max(value, 0.005f);
  ParametersChanged();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool value) {
  autoConfigureDistance = value;
  ParametersChanged();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool value) {
  maxDistanceOnly = value;
  ParametersChanged();
}

}  // namespace engine
