#pragma once
// Null-safe setters that change one or two components of a node's position, scale or
// rotation, or of a sprite's colour, and keep the rest as they are at the moment of the call.
// Every operation does nothing when its node or renderer is null (a Ref that reads null
// passes as null: `ZPTransform::SetX(model.Get(), 1.0f)`).
#include <cstdint>

#include "engine/Math.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace core {

struct ZPTransform {
  static void SetObjectActive(engine::Node* transform, bool value);

  // 1 when the node is null.
  static float GetLocalScaleY(const engine::Node* transform);
  static void SetLocalScaleX(engine::Node* transform, float x);
  static void SetLocalScaleY(engine::Node* transform, float y);
  static void SetLocalScaleXY(engine::Node* transform, float x, float y);
  static void SetLocalScaleXYZ(engine::Node* transform, float x, float y, float z);

  // World position.
  static void SetX(engine::Node* transform, float x);
  static void SetY(engine::Node* transform, float y);
  static void SetZ(engine::Node* transform, float z);
  static void SetXY(engine::Node* transform, float x, float y);
  static void SetXY(engine::Node* transform, const engine::Vector2& xy);
  static void SetXYZ(engine::Node* transform, const engine::Vector3& xyz);

  // Local position.
  static void SetLocalX(engine::Node* transform, float x);
  static void SetLocalY(engine::Node* transform, float y);
  static void SetLocalZ(engine::Node* transform, float z);
  static void SetLocalXY(engine::Node* transform, float x, float y);
  static void SetLocalXY(engine::Node* transform, const engine::Vector2& xy);
  static void SetLocalXYZ(engine::Node* transform, float x, float y, float z);
  static void SetLocalPosition(engine::Node* transform, const engine::Vector3& position);

  // Local Euler z in degrees, keeping the local Euler x and y.
  static void SetLocalRotationZ(engine::Node* transform, float z);

  // Each channel / 255.
  static void SetSpriteColor(engine::SpriteRenderer* renderer, const engine::Color32& color);
  // Keeps red, green and blue.
  static void SetSpriteAlpha(engine::SpriteRenderer* renderer, float alpha);
};

}  // namespace core
