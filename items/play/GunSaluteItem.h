#pragma once
// A party cannon: a tap plays its firing animation, at whose end its effects burst and its
// sound plays; it fires again only after its wait time (seconds, the script parameters).
#include <cstdint>
#include <memory>

#include "core/FrameAnimation.h"
#include "items/framework/BaseItem.h"

namespace play {

class GunSaluteItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(GunSaluteItem, items::BaseItem)

 public:
  // The burst outlives the wait time by this many seconds; the smoke at the muzzle lasts
  // DRAG_EFC_TIME.
  static constexpr float EFFECT_EXTRA_TIME = 2.0f;
  static constexpr float DRAG_EFC_TIME = 3.0f;

  float timer = 0.0f;
  float waitTime = 0.0f;
  bool isPlayAnim = false;
  engine::Ref<core::FrameAnimation> anim;
  engine::Ref<engine::Node> efc;
  engine::Ref<engine::Node> efcPoint;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  // The cannon shows no drag effect and makes no quick-tap sound of the framework's own.
  void PlayDragEffect(float z, int32_t sortType) override;
  void PlayQuicklyClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

 private:
  void Burst();
};

}  // namespace play
