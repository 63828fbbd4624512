#pragma once
// A fan: a tap switches it on or off; the blades speed up to a full turn a second in two
// seconds and coast to a stop as long. The switch and the blades' angle are saved.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class FanItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FanItem, BaseItem)

 public:
  // Degrees a second, and degrees a second each second.
  static constexpr float MAX_SPEED = 360.0f;
  static constexpr float ACCELERATION = 180.0f;

  enum class State : int32_t { Static = 0, Rotate = 1 };

  State state = State::Static;
  // The blades' angle in degrees, kept within one turn.
  float angle = 0.0f;
  float speed = 0.0f;
  engine::Ref<engine::Node> fan;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The running sound plays only for a kind whose parameters are "1".
  void SetState(State val);
};

}  // namespace items
