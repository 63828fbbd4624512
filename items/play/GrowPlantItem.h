#pragma once
// Growing plants, watered by the garden tools: a growing plant is exchanged, stage by stage,
// for the next kind of its growth chain; a two-stage plant switches its own look once.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace play {

class GrowPlantItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(GrowPlantItem, items::BaseItem)

 public:
  // ---- virtual operations added ----
  // True while the kind names a next stage.
  virtual bool CanGrowUp();
  // The plant exchanged for its next stage, put back where it was; null when fully grown or
  // when the scene cannot exchange it.
  virtual items::BaseItem* GrowUp();
};

class GrowPlantBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(GrowPlantBItem, items::BaseItem)

 public:
  enum class State : int32_t { State1 = 0, State2 = 1 };

  // ---- fields ----
  State state = State::State1;
  engine::Ref<engine::Node> platform;
  engine::Ref<engine::Node> state1;
  engine::Ref<engine::Node> state2;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val);
  bool CanGrowUp() const { return state == State::State1; }
  // This plant grown, or null when it already was.
  items::BaseItem* GrowUp();
};

// `item` as a growing plant (script type and class checked), else null.
GrowPlantItem* AsGrowPlant(items::BaseItem* item);

// "sound_explode" and the growth burst at a plant's position.
void PlayGrowBurst(const engine::Vector3& position);

}  // namespace play
