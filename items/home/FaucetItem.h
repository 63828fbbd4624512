#pragma once
// A tap: a tap on it turns the water on or off at once (stream, cup outlet, running-water
// sound and splash) and the handle then turns to its open or closed angle in half a second.
// Cups held under an open tap fill with the kind's body colour.
#include <cstdint>
#include <memory>

#include "items/framework/WaterDispenserItem.h"

namespace items {

class FaucetItem : public WaterDispenserItem {
  ENGINE_COMPONENT_NO_FIELDS(FaucetItem, WaterDispenserItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };
  enum class Anim : int32_t { Static = 0, Open = 1, Close = 2 };

  static constexpr float CLOSE_ANGLE = 0.0f;
  // The handle turns in 1 / ANIM_SPEED seconds.
  static constexpr float ANIM_SPEED = 2.0f;

  // ---- fields ----
  // Replaced by the whole number in the kind's parameters when there is one.
  float OPEN_ANGLE = -90.0f;
  State state = State::Close;
  Anim anim = Anim::Static;
  float animTimer = 0.0f;
  float curVal = 0.0f;
  float targetVal = 0.0f;
  engine::Ref<engine::Node> faucet;
  engine::Ref<engine::Node> waterTrans;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base update: only the handle turns.
  void LateUpdate() override;
  // No drag effect while the tap is dragged: the effect is the splash of the open tap.
  void PlayDragEffect(float z, int32_t sortType) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val);
};

}  // namespace items
