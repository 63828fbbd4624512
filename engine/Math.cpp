/*
 * Implements the vector, colour, angle and 2D transform arithmetic that is not inline in the
 * header. The functions keep no state. Angles are in degrees, and the angle helpers build on
 * Repeat, which wraps a value, and DeltaAngle, which finds the short way round. Affine2D is built
 * by TRS, chained with operator* and undone with Inverse.
 */
#include "engine/Math.h"

#include <algorithm>

namespace engine {

Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  // Lengths up to 1e-5 give the zero vector, which avoids dividing by almost nothing.
  return m > 1e-5f ? *this / m : Vector2();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
  Vector2 d = target - current;
  float dist = d.Magnitude();
  if (dist <= maxDelta || dist == 0.0f) return target;
  // From (0, 0) to (3, 4) with maxDelta 2 the distance is 5, so the result is (1.2, 1.6).
  return current + d / dist * maxDelta;
}

Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  return m > 1e-5f ? *this / m : Vector3();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.Magnitude();
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

namespace {
uint8_t ToByte(float v) {
  // Clamping first stops values outside 0..1 from wrapping in the byte; 0.5 becomes 127.5 and
  // rounds to 128.
  return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color Color::Lerp(const Color& x, const Color& y, float t) {
  t = Mathf::Clamp01(t);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
  t = Mathf::Clamp01(t);
  auto ch = [t](uint8_t p, uint8_t q) {
    // q - p is computed as int, so a falling channel works: 20 to 10 at 0.25 is 17.5, stored as
    // 17.
    return static_cast<uint8_t>(static_cast<float>(p) + static_cast<float>(q - p) * t);
  };
  return {ch(x.r, y.r), ch(x.g, y.g), ch(x.b, y.b), ch(x.a, y.a)};
}

float Mathf::InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float Mathf::Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp absorbs
  // rounding error.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 stays 4 after wrapping at 6 and gives 3 - 1 = 2, on the way back down.
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 350 to 10 Repeat gives 20; from 10 to 350 it gives 340, which becomes -20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
  // The result is not wrapped: 350 to 10 at 0.5 gives 360.
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

bool Mathf::Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::Round(float v) { return std::nearbyint(v); }

int32_t Mathf::RoundToInt(float v) { return static_cast<int32_t>(std::nearbyint(v)); }

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

Affine2D Affine2D::TRS(const Vector3& p, float angleDegrees, const Vector3& s) {
  Affine2D m;
  float rad = angleDegrees * Mathf::Deg2Rad;
  float cs = std::cos(rad);
  float sn = std::sin(rad);
  // Exact quarter turns keep axis-aligned layouts exact.
  float rem = std::fmod(angleDegrees, 90.0f);
  if (rem == 0.0f) {
    cs = std::round(cs);
    sn = std::round(sn);
  }
  // Scale acts before rotation. At 90 degrees with scale (2, 3), a = 0, b = 2, c = -3 and d = 0,
  // so the vector (1, 0) turns into (0, 2).
  m.a = cs * s.x;
  m.b = sn * s.x;
  m.c = -sn * s.y;
  m.d = cs * s.y;
  m.tx = p.x;
  m.ty = p.y;
  m.sz = s.z;
  m.tz = p.z;
  return m;
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
  Affine2D m;
  m.a = a * o.a + c * o.b;
  m.b = b * o.a + d * o.b;
  m.c = a * o.c + c * o.d;
  m.d = b * o.c + d * o.d;
  // o is applied first and this transform second, so a parent belongs on the left.
  m.tx = a * o.tx + c * o.ty + tx;
  m.ty = b * o.tx + d * o.ty + ty;
  m.sz = sz * o.sz;
  m.tz = sz * o.tz + tz;
  return m;
}

Affine2D Affine2D::Inverse() const {
  Affine2D m;
  float det = Determinant();
  // A collapsed transform has no inverse; each point then maps to x = 0, y = 0.
  if (det == 0.0f) {
    m.a = m.d = 0.0f;
  } else {
    float inv = 1.0f / det;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
  }
  // Uses the inverted a to d, so it must come after them.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  m.sz = sz != 0.0f ? 1.0f / sz : 0.0f;
  m.tz = -tz * m.sz;
  return m;
}

}  // namespace engine
