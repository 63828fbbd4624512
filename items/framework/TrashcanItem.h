#pragma once
// A bin that swallows what is dropped into its mouth and wobbles as it does: wider and lower
// for a tenth of a second, then back.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class TrashcanItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TrashcanItem, BaseItem)

 public:
  enum class Anim : int32_t { Static = 0, Shake = 1 };

  // How far below the mouth a dropped item is still swallowed.
  static constexpr float DESTROY_BELOW = 0.5f;
  // Each half of the wobble, and its widest stretch.
  static constexpr float SHAKE_HALF_TIME = 0.1f;
  static constexpr float SHAKE_SCALE_X = 1.1f;
  static constexpr float SHAKE_SCALE_Y = 0.9f;

  // ---- fields ----
  Anim anim = Anim::Static;
  float animTimer = 0.0f;
  engine::Ref<engine::Node> destoryPoint;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base update: only the wobble runs.
  void LateUpdate() override;
  bool CanDestroyItem(BaseItem* item) override;
  void PlayDestroyShakeAnim() override;
  engine::Node* GetDestroyPoint() override;

  // The wobble's scale `t` seconds in, (1, 1) at rest.
  static engine::Vector2 ShakeScaleAt(float t);

 private:
  // The scale the wobble starts from and returns to, facing included.
  engine::Vector2 restScale{1.0f, 1.0f};
};

}  // namespace items
