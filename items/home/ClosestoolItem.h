#pragma once
// A toilet: a tap lifts or lowers the lid. Only with the lid up does it swallow what is
// dropped into it, and then its bowl squashes for a moment.
#include <cstdint>
#include <memory>

#include "items/framework/TrashcanItem.h"

namespace items {

class ClosestoolItem : public TrashcanItem {
  ENGINE_COMPONENT_NO_FIELDS(ClosestoolItem, TrashcanItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  // ---- fields ----
  State state = State::Close;
  // The lid pictures, each with the item's shape in that state.
  engine::Ref<engine::Node> open;
  engine::Ref<engine::Node> close;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // The squash scales the model, not the item.
  void LateUpdate() override;
  bool CanDestroyItem(BaseItem* item) override;
  // Replaces the base tap: the lid's own sound only.
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val);
};

}  // namespace items
