#pragma once
// A box with a lid that a tap opens or closes: open, it shows its "Open" picture and its
// shelves with what stands on them; closed, the "Close" picture and nothing inside. The
// box takes the shape of the picture shown. The state is saved.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class ContainerBItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ContainerBItem, BaseItem)

 public:
  // The reverse of the shared container's order.
  enum class State : int32_t { Open = 0, Close = 1 };

  // ---- fields ----
  State state = State::Open;
  engine::Ref<engine::Node> open;
  engine::Ref<engine::Node> close;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val);
};

}  // namespace items
