#pragma once
// A basketball hoop: whatever comes to rest in it drops through the net to the ground, with
// a swish of the net.
#include <memory>

#include "core/FrameAnimation.h"
#include "items/framework/BaseItem.h"

namespace play {

class BasketballHoopItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BasketballHoopItem, items::BaseItem)

 public:
  // The bottom of the net, and the net's frame animation.
  engine::Ref<engine::Node> downPoint;
  engine::Ref<core::FrameAnimation> anim;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
};

}  // namespace play
