#include "core/UIFrameAnimation.h"

namespace core {

void UIFrameAnimation::Reflect(engine::TypeBuilder<UIFrameAnimation>& t) {
  // The UI image and the last frame index are taken at creation.
  t.Field("curFrame", &UIFrameAnimation::curFrame)
      .Field("isReversed", &UIFrameAnimation::isReversed)
      .Field("timer", &UIFrameAnimation::timer)
      .Field("assets", &UIFrameAnimation::assets)
      .Field("interval", &UIFrameAnimation::interval)
      .Field("isLoop", &UIFrameAnimation::isLoop)
      .Field("isPlaying", &UIFrameAnimation::isPlaying);
}

}  // namespace core
