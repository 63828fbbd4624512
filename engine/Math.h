/*
 * Defines the plain value types for geometry and colour, with their short operations inline. The
 * types hold no pointers or shared state, so they can be copied freely. Vector2 converts to
 * Vector3 implicitly, and Color and Color32 convert to each other, so calls can mix them without
 * casts. Affine2D carries positions between coordinate spaces, and Mathf gathers the scalar
 * functions that the other types build on.
 */
#pragma once
// Vectors, colours, rectangles and the scalar helpers, all in single precision.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Does not test for zero; Normalized and MoveTowards check the length before they divide by it.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison with no tolerance. For computed values, compare the components with
  // Mathf::Approximately.
  constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when lengths are only compared; the limit must then be squared too. (3,
  // 4) gives 25, so test it against 5 * 5.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  Vector2 Normalized() const;
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta);
  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
  // The depth becomes 0, so passing a Vector2 where a full position is expected also moves the
  // point to z = 0.
  constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the 2D maths

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
  constexpr Vector2 XY() const { return {x, y}; }

  // Depth counts here and in Distance: (0, 0, 0) and (3, 4, 12) are 13 apart. Take XY() first to
  // measure in the picture plane alone.
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const;
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
  // Multiplies component by component, as scales down a hierarchy combine.
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
};

// Declared ahead because Color and Color32 each have a constructor that takes the other.
struct Color32;

// Float RGBA colour, 0..1 per channel.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // Opaque by default, so a default Color equals Black() and not Clear().
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
  Color(const Color32& c);  // NOLINT: implicit, as colours convert freely

  // A tint: white leaves the other colour unchanged. Results are not clamped here; values above 1
  // survive until the conversion to Color32.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha along with the colour channels, so dimming a colour this way also makes it more
  // transparent.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Alpha is summed too, so adding two opaque colours gives alpha 2.
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  static Color Lerp(const Color& a, const Color& b, float t);
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// 8-bit RGBA colour.
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
  // Clamps to 0..1 before scaling by 255. A Color32 turned into a Color and back keeps its bytes.
  Color32(const Color& c);  // NOLINT: implicit, rounds each channel
  constexpr bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  // Channel-wise lerp with t clamped to [0, 1]; the result is truncated toward zero.
  static Color32 Lerp(const Color32& a, const Color32& b, float t);
};

// Stored as a minimum corner plus a size. The size is not checked, so a negative width puts xMax
// below xMin.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : x(x), y(y), width(w), height(h) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(const Vector2& p) const {
    // The minimum edges are inside and the maximum edges outside, so a point on the border between
    // two adjoining rectangles belongs to just one. Rect(0, 0, 10, 10) contains (0, 0) but not
    // (10, 5), and a rectangle of zero width or height contains nothing.
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // The smallest normal float, far below the rounding error of everyday values, so it is no use as
  // a general tolerance. Approximately uses it only as a floor near zero.
  static constexpr float Epsilon = 1.17549435e-38f;

  // Expects lo <= hi. NaN fails both comparisons and is returned unchanged.
  static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  // A call that mixes int and float arguments is ambiguous between the two overloads; convert them
  // to one type first.
  static constexpr int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  // Interpolation with t clamped to [0, 1].
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  // t outside 0..1 extrapolates: from 0 to 10 at 1.5 gives 15.
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // The clamped fraction of the way from a to b, also for a falling range: 2.5 between 10 and 0
  // gives 0.75. Equal ends give 0.
  static float InverseLerp(float a, float b, float v);
  // t in [0, length): v wrapped.
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  // Difference b - a brought into (-180, 180].
  static float DeltaAngle(float current, float target);
  // Lerp of angles the short way.
  static float LerpAngle(float a, float b, float t);
  static float MoveTowards(float current, float target, float maxDelta);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // The tolerance grows with the larger magnitude: around 1000 it is about 0.001, so 1000 and
  // 1000.0005 match. Against 0 almost nothing but 0 matches.
  static bool Approximately(float a, float b);
  // Rounds half to even.
  static float Round(float v);
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The value must fit in int32_t,
  // here and in the two functions below.
  static int32_t RoundToInt(float v);
  // Rounds down for negative values too: -0.5 gives -1, where a plain cast would give 0.
  static int32_t FloorToInt(float v) { return static_cast<int32_t>(std::floor(v)); }
  static int32_t CeilToInt(float v) { return static_cast<int32_t>(std::ceil(v)); }
  // Zero counts as positive, so the result is never 0.
  static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  // Eases in and out with 3t^2 - 2t^3: from 0 to 10 at t = 0.25 the weight is 0.15625 and the
  // result 1.5625.
  static float SmoothStep(float from, float to, float t);
};

// A 2D affine transform with a separate depth axis: rotation only turns the picture plane,
// z composes by scale and offset alone.
struct Affine2D {
  // x' = a*x + c*y + tx ; y' = b*x + d*y + ty ; z' = sz*z + tz
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
  // Depth has its own scale and offset, so turning a node never changes z.
  float sz = 1.0f, tz = 0.0f;

  static Affine2D TRS(const Vector3& position, float angleDegrees, const Vector3& scale);
  Affine2D operator*(const Affine2D& o) const;
  Vector3 Apply(const Vector3& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
  // Leaves out the translation, for directions and offsets; a position needs Apply.
  Vector2 ApplyVector(const Vector2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D Inverse() const;
  // The signed area factor: scale (2, 3) gives 6, a mirrored axis makes it negative, and 0 means
  // the plane has collapsed and Inverse cannot undo it.
  float Determinant() const { return a * d - b * c; }
};

}  // namespace engine
