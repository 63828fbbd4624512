#pragma once
// A drawer: a container whose contents grow into view as its front animation slides it out
// and shrink away as it closes; its inner platform shows only while it is open.
#include <memory>

#include "core/FrameAnimation.h"
#include "items/framework/ContainerItem.h"

namespace items {

class DrawerItem : public ContainerItem {
  ENGINE_COMPONENT_NO_FIELDS(DrawerItem, ContainerItem)

 public:
  engine::Ref<engine::Node> platform;
  bool isPlayAnim = false;
  // The direction of the running animation: true while opening.
  bool isOpen = false;
  float animTimer = 0.0f;
  // The front animation's length: its interval times its frames; 0 without one.
  float totalAnimTimer = 0.0f;
  engine::Ref<core::FrameAnimation> backFrameAnim;

  void SetState(State val) override;
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

  // Each item inside at `val` times its kind's own scale.
  void SetChildsScale(float val);
};

}  // namespace items
