/*
 * Edits parts of a transform by reading the current vector, replacing the chosen components and
 * writing the whole vector back. Nothing is stored between calls, so each one starts from the
 * node's state at that moment. Setting two components through one XY call writes the node once,
 * where separate X and Y calls write it twice.
 */
#include "core/ZPTransform.h"

#include "engine/Node.h"
#include "engine/SpriteRenderer.h"

namespace core {

using engine::Node;
using engine::Vector2;
using engine::Vector3;

void ZPTransform::SetObjectActive(Node* transform, bool value) {
  if (transform) transform->SetActive(value);
}

float ZPTransform::GetLocalScaleY(const Node* transform) {
  // 1 is the neutral factor, so a caller that multiplies by the result is unaffected by a null
  // node.
  return transform ? transform->GetLocalScale().y : 1.0f;
}

void ZPTransform::SetLocalScaleX(Node* transform, float x) {
  if (!transform) return;
  // The new value replaces the sign as well: x = 2 on a scale of (-1, 1, 1) gives (2, 1, 1), so a
  // mirrored node loses its mirroring unless the caller passes -2.
  Vector3 s = transform->GetLocalScale();
  transform->SetLocalScale({x, s.y, s.z});
}

void ZPTransform::SetLocalScaleY(Node* transform, float y) {
  if (!transform) return;
  Vector3 s = transform->GetLocalScale();
  transform->SetLocalScale({s.x, y, s.z});
}

void ZPTransform::SetLocalScaleXY(Node* transform, float x, float y) {
  if (!transform) return;
  transform->SetLocalScale({x, y, transform->GetLocalScale().z});
}

void ZPTransform::SetLocalScaleXYZ(Node* transform, float x, float y, float z) {
  if (transform) transform->SetLocalScale({x, y, z});
}

void ZPTransform::SetX(Node* transform, float x) {
  if (!transform) return;
  // Keeps the world y and z. Under a rotated parent this can change more than one component of the
  // local position.
  Vector3 p = transform->GetPosition();
  transform->SetPosition({x, p.y, p.z});
}

void ZPTransform::SetY(Node* transform, float y) {
  if (!transform) return;
  Vector3 p = transform->GetPosition();
  transform->SetPosition({p.x, y, p.z});
}

void ZPTransform::SetZ(Node* transform, float z) {
  if (!transform) return;
  Vector3 p = transform->GetPosition();
  transform->SetPosition({p.x, p.y, z});
}

void ZPTransform::SetXY(Node* transform, float x, float y) {
  if (!transform) return;
  transform->SetPosition({x, y, transform->GetPosition().z});
}

// Forwards to the float overload, which does the null check.
void ZPTransform::SetXY(Node* transform, const Vector2& xy) { SetXY(transform, xy.x, xy.y); }

void ZPTransform::SetXYZ(Node* transform, const Vector3& xyz) {
  if (transform) transform->SetPosition(xyz);
}

void ZPTransform::SetLocalX(Node* transform, float x) {
  if (!transform) return;
  // Relative to the parent: x = 0 on a local position of (4, 5, 6) gives (0, 5, 6), wherever the
  // parent stands.
  Vector3 p = transform->GetLocalPosition();
  transform->SetLocalPosition({x, p.y, p.z});
}

void ZPTransform::SetLocalY(Node* transform, float y) {
  if (!transform) return;
  Vector3 p = transform->GetLocalPosition();
  transform->SetLocalPosition({p.x, y, p.z});
}

void ZPTransform::SetLocalZ(Node* transform, float z) {
  if (!transform) return;
  Vector3 p = transform->GetLocalPosition();
  transform->SetLocalPosition({p.x, p.y, z});
}

void ZPTransform::SetLocalXY(Node* transform, float x, float y) {
  if (!transform) return;
  transform->SetLocalPosition({x, y, transform->GetLocalPosition().z});
}

void ZPTransform::SetLocalXY(Node* transform, const Vector2& xy) { SetLocalXY(transform, xy.x, xy.y); }

void ZPTransform::SetLocalXYZ(Node* transform, float x, float y, float z) {
  if (transform) transform->SetLocalPosition({x, y, z});
}

void ZPTransform::SetLocalPosition(Node* transform, const Vector3& position) {
  if (transform) transform->SetLocalPosition(position);
}

void ZPTransform::SetLocalRotationZ(Node* transform, float z) {
  if (!transform) return;
  Vector3 e = transform->GetLocalEulerAngles();
  // The angle is absolute, not added: 45 on a node at 30 gives 45, not 75.
  transform->SetLocalEulerAngles({e.x, e.y, z});
}

void ZPTransform::SetSpriteColor(engine::SpriteRenderer* renderer, const engine::Color32& color) {
  if (renderer) renderer->SetColor32(color);
}

void ZPTransform::SetSpriteAlpha(engine::SpriteRenderer* renderer, float alpha) {
  // The value is passed on as given, with no clamping here.
  if (renderer) renderer->SetAlpha(alpha);
}

}  // namespace core
