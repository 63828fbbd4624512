#include "core/FrameAnimation.h"

namespace core {

void FrameAnimation::Reflect(engine::TypeBuilder<FrameAnimation>& t) {
  // The picture component and the last frame index are taken at creation.
  t.Field("curFrame", &FrameAnimation::curFrame)
      .Field("isReversed", &FrameAnimation::isReversed)
      .Field("timer", &FrameAnimation::timer)
      .Field("assets", &FrameAnimation::assets)
      .Field("interval", &FrameAnimation::interval)
      .Field("isLoop", &FrameAnimation::isLoop)
      .Field("isPlaying", &FrameAnimation::isPlaying);
}

}  // namespace core
