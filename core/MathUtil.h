#pragma once
// Small maths for back-and-forth motions.

namespace core {

struct MathUtil {
  // A triangle wave of period 4: 0 at 0, 1 at 1, 0 at 2, -1 at 3, 0 at 4. The remainder
  // keeps the sign of `val`, so a negative argument returns that (negative) remainder.
  static float GetCurveValue(float val);
};

}  // namespace core
