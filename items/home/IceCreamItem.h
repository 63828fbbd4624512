#pragma once
// An ice-cream cone: empty, dragged against the ice-cream machine, it takes a scoop and stays
// full; a full cone takes the scoop's collision box and accepts nothing on it.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class IceCreamItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(IceCreamItem, BaseItem)

 public:
  enum class State : int32_t { Empty = 0, Full = 1 };

  // ---- fields ----
  State state = State::Empty;
  // The scoop, with a box collider of its own.
  engine::Ref<engine::Node> iceCream;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void OnItemTriggerEnter(ColliderData collData) override;
  bool CanPlaceItem(BaseItem* item) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val);
};

}  // namespace items
