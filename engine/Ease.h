#pragma once
// Easing curves for tweens: map the linear progress t in [0, 1] to the eased progress.
#include <cstdint>

namespace engine {

enum class Ease : int32_t {
  Linear = 0,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased value; exactly 0 for t <= 0 and exactly 1 for t >= 1. Back and elastic curves
// overshoot [0, 1] in between.
float EvaluateEase(Ease ease, float t);

// The name as written above ("OutQuad"); "?" for an unknown value.
const char* EaseName(Ease ease);

}  // namespace engine
