#pragma once
// A switch for one looping effect under the child "Efc": a tap starts it, the next lets its
// particles run out. The effect is spawned on the first start and kept. The state is saved.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace play {

class EffectItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(EffectItem, items::BaseItem)

 public:
  enum class State : int32_t { Hide = 0, Show = 1 };

  static constexpr float EFFECT_Z = -0.0004f;

  engine::Ref<engine::Node> effect;
  State state = State::Hide;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  virtual void SetState(int32_t val);
  void ShowEffect();
};

}  // namespace play
