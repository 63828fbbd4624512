#pragma once
// A wind chime: a tap plays its model's frame animation once, with a chime.
#include <memory>

#include "core/FrameAnimation.h"
#include "items/framework/BaseItem.h"

namespace items {

class WindBellItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(WindBellItem, BaseItem)

 public:
  engine::Ref<core::FrameAnimation> frameAnim;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Silent at touch down: the chime goes with the animation.
  void PlayClickSound() override {}
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

}  // namespace items
