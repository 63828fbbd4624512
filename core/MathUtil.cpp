/*
 * Folds val into one period with fmod, so 6.5 becomes 2.5 and gives -0.5.
 */
#include "core/MathUtil.h"

#include <cmath>

namespace core {

float MathUtil::GetCurveValue(float val) {
  const float r = std::fmod(val, 4.0f);
  if (r <= 1.0f) return r;
  if (r <= 3.0f) return 2.0f - r;
  return r - 4.0f;
}

}  // namespace core
