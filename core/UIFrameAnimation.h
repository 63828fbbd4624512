#pragma once
// FrameAnimation's twin for UI nodes: steps the UI image of its node through the frames of
// an AtlasData, running from the values the art gives it.
#include "core/FrameAnimation.h"
#include "engine/UIImage.h"

namespace core {

class UIFrameAnimation : public engine::Behaviour,
                         public detail::FrameStepper<UIFrameAnimation, engine::ui::Image> {
  ENGINE_COMPONENT(UIFrameAnimation, engine::Behaviour)

 public:
  UIFrameAnimation() = default;

  void Awake() override { TakeCreationState(); }
  void Update() override { Step(engine::Time::GetDeltaTime()); }
};

}  // namespace core
