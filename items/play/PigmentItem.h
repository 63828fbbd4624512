#pragma once
// A paint pot: a tap chooses its colour for the board it serves; the little brush of every
// pot of its kind rises out of the pot and the other pots' brushes sink back.
#include <cstdint>

#include "engine/Math.h"
#include "engine/Node.h"
#include "items/framework/BaseItem.h"

namespace play {

class PigmentItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PigmentItem, items::BaseItem)

 public:
  enum class State : int32_t { Default = 0, Up = 1 };
  enum class AnimState : int32_t { Static = 0, Up = 1, Down = 2 };

  // World units per second of the pot's brush.
  static constexpr float MOVE_SPEED = 1.6f;
  // How far the brush of a chosen pot stands out.
  static constexpr float UP_DISTANCE = 0.3f;

  State state = State::Default;
  engine::Color32 paintColor{255, 255, 255, 255};
  AnimState animState = AnimState::Static;
  engine::Ref<engine::Node> brush;
  float originalY = 0.0f;
  float upY = 0.0f;
  float curY = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Only the brush's rise and fall.
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  virtual void SetState(State val);
};

}  // namespace play
