#pragma once
// A bread maker: a burnable item put in bakes at two and a half times the normal rate for
// three seconds, with smoke; then the finished bread lifts up out of the slot with a chime.
// It remembers that the bread is done.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class BreakMakerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BreakMakerItem, BaseItem)

 public:
  enum class BreakState : int32_t { Static = 0, Completed = 1 };
  enum class Anim : int32_t { Static = 0, Up = 1 };

  static constexpr float BAKE_TIME = 3.0f;
  static constexpr float BURN_RATE = 2.5f;
  // The lift takes 1 / LIFT_SPEED seconds.
  static constexpr float LIFT_SPEED = 5.0f;

  // ---- fields ----
  // Local height of the finished bread above the slot.
  float UP_POSITION = 0.3f;
  BreakState breakState = BreakState::Static;
  Anim anim = Anim::Static;
  // The bake's time, then the lift's progress.
  float animTimer = 0.0f;
  engine::Ref<engine::Node> smokeEfc;
  // A burnable item is in it.
  bool isBurn = false;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void IsBurn(bool val);
  void ShowSmokeEffect();
};

}  // namespace items
