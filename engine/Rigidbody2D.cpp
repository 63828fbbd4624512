/*
 * Forwards a body's settings, velocities and enabled state to the physics system, which does the
 * simulating. The component keeps its own copy of each setting, so the setters work with no system
 * present; a changed setting is passed on only while the body holds a slot. Enabling adds the
 * body, and disabling or destroying it removes it. Velocities are read from the system when there
 * is one, else from the pending values.
 */
#include "engine/Rigidbody2D.h"

#include <algorithm>

#include "engine/Physics2D.h"

namespace engine {

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
  t.Property("bodyType", &Rigidbody2D::GetBodyType, &Rigidbody2D::SetBodyType);
  t.Property("gravityScale", &Rigidbody2D::GetGravityScale, &Rigidbody2D::SetGravityScale);
  t.Property("mass", &Rigidbody2D::GetMass, &Rigidbody2D::SetMass);
  t.Property("linearDamping", &Rigidbody2D::GetLinearDamping, &Rigidbody2D::SetLinearDamping);
  t.Property("angularDamping", &Rigidbody2D::GetAngularDamping, &Rigidbody2D::SetAngularDamping);
  t.Property("fixedRotation", &Rigidbody2D::IsFixedRotation, &Rigidbody2D::SetFixedRotation);
}

// Covers a body that still holds a slot at destruction, so the system is not left with a dangling
// pointer.
Rigidbody2D::~Rigidbody2D() {
  if (physicsSlot >= 0) {
    if (PhysicsSystem* system = PhysicsSystem::CurrentIfExists()) system->RemoveBody(this);
  }
}

void Rigidbody2D::NotifyChanged() {
  if (physicsSlot < 0) return;
  if (PhysicsSystem* system = PhysicsSystem::CurrentIfExists()) system->BodyParametersChanged(this);
}

void Rigidbody2D::SetBodyType(BodyType value) {
  // A value outside the enum, such as 7 cast from loaded data, falls back to Dynamic before the
  // comparison below, so on a Dynamic body it changes nothing.
  if (value != BodyType::Dynamic && value != BodyType::Kinematic && value != BodyType::Static) {
    value = BodyType::Dynamic;
  }
  if (bodyType == value) return;
  bodyType = value;
  NotifyChanged();
}

void Rigidbody2D::SetGravityScale(float value) {
  gravityScale = value;
  NotifyChanged();
}

void Rigidbody2D::SetMass(float value) {
  mass = std::max(value, 0.0001f);
  NotifyChanged();
}

void Rigidbody2D::SetLinearDamping(float value) {
  linearDamping = std::max(value, 0.0f);
  NotifyChanged();
}

void Rigidbody2D::SetAngularDamping(float value) {
  angularDamping = std::max(value, 0.0f);
  NotifyChanged();
}

void Rigidbody2D::SetFixedRotation(bool value) {
  fixedRotation = value;
  NotifyChanged();
}

Vector2 Rigidbody2D::GetVelocity() const {
  PhysicsSystem* system = PhysicsSystem::CurrentIfExists();
  return system ? system->GetBodyVelocity(this) : pendingVelocity;
}

void Rigidbody2D::SetVelocity(Vector2 value) {
  // Stored even without a system, so a velocity set early is not lost.
  pendingVelocity = value;
  if (PhysicsSystem* system = PhysicsSystem::CurrentIfExists()) system->SetBodyVelocity(this, value);
}

float Rigidbody2D::GetAngularVelocity() const {
  PhysicsSystem* system = PhysicsSystem::CurrentIfExists();
  float radians = system ? system->GetBodyAngularVelocity(this) : pendingAngularVelocity;
  return radians * Mathf::Rad2Deg;
}

// Degrees outside, radians inside: 180 is kept and passed on as about 3.1416, and the getter
// converts back.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  pendingAngularVelocity = degreesPerSecond * Mathf::Deg2Rad;
  if (PhysicsSystem* system = PhysicsSystem::CurrentIfExists()) system->SetBodyAngularVelocity(this, pendingAngularVelocity);
}

void Rigidbody2D::AddForce(Vector2 force) {
  // Unlike a velocity, a force is not kept: with no system it is dropped.
  if (PhysicsSystem* system = PhysicsSystem::CurrentIfExists()) system->AddBodyForce(this, force);
}

bool Rigidbody2D::IsAwake() const {
  PhysicsSystem* system = PhysicsSystem::CurrentIfExists();
  return system && system->IsBodyAwake(this);
}

void Rigidbody2D::WakeUp() {
  if (PhysicsSystem* system = PhysicsSystem::CurrentIfExists()) system->WakeBody(this);
}

void Rigidbody2D::OnEnable() {
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->AddBody(this);
}

void Rigidbody2D::OnDisable() {
  if (physicsSlot < 0) return;
  if (PhysicsSystem* system = PhysicsSystem::CurrentIfExists()) system->RemoveBody(this);
}

}  // namespace engine
