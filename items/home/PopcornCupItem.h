#pragma once
// A popcorn cup: empty and bare, dragged against a piece of popcorn, it swallows the piece
// and becomes a full cup, which can be eaten and accepts nothing on it.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class PopcornCupItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PopcornCupItem, BaseItem)

 public:
  enum class State : int32_t { Empty = 0, Full = 1 };

  // ---- fields ----
  State state = State::Empty;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void OnItemTriggerEnter(ColliderData collData) override;
  bool CanEat() override;
  bool CanPlaceItem(BaseItem* item) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Shows the popcorn exactly when full.
  void SetState(State val);
};

}  // namespace items
