#pragma once
// A tap plays the model's frame animation once and shows the kind's effect at the child
// "Efc"; after that the item rests for the configured cool-down (seconds) before a tap
// works again.
#include "core/FrameAnimation.h"
#include "items/framework/BaseItem.h"

namespace play {

class ClickAnimEfcItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickAnimEfcItem, items::BaseItem)

 public:
  // The effect outlives the cool-down by this many seconds.
  static constexpr float EFFECT_EXTRA_TIME = 2.0f;

  float timer = 0.0f;
  float waitTime = 0.0f;
  engine::Ref<core::FrameAnimation> anim;
  engine::Ref<engine::Node> efc;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

}  // namespace play
