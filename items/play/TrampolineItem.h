#pragma once
// The trampoline keeps bouncing whatever is put on it; a plump pet bouncing there turns
// slim again every two seconds.
#include <memory>

#include "core/FrameAnimation.h"
#include "items/framework/BaseItem.h"

namespace play {

class TrampolineItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TrampolineItem, items::BaseItem)

 public:
  // A pet on it slims this often, seconds.
  static constexpr float THIN_TIME = 2.0f;

  engine::Ref<items::BaseItem> targetItem;
  engine::Ref<core::FrameAnimation> anim;
  float stayTimer = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  bool AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
};

}  // namespace play
