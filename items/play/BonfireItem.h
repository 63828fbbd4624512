#pragma once
// The bonfire is lit and put out by a tap. While it burns it plays its fire effect and
// sound and adds its light to the scene's lighting, like a lamp; the state is saved.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class BonfireItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BonfireItem, items::BaseItem)

 public:
  enum class State : int32_t { Hide = 0, Show = 1 };

  // The fire sits just in front of its point; the puff of putting it out lasts PUFF_TIME.
  static constexpr float EFC_Z = -0.0004f;
  static constexpr float PUFF_Z = -0.00001f;
  static constexpr float PUFF_TIME = 3.0f;

  engine::Ref<engine::Node> effect;
  State state = State::Hide;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void PlayClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val);
  void ShowEffect();
};

}  // namespace play
