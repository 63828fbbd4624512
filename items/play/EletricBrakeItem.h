#pragma once
// A wall power switch: a tap cuts or restores the power of every plain lamp of the place, and
// the lever shows its "Open" or "Close" look. The saved position is applied once the place
// has all its items.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "items/framework/BaseItem.h"

namespace play {

class EletricBrakeItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(EletricBrakeItem, items::BaseItem)

 public:
  // Open: the power on.
  enum class State : int32_t { Open = 0, Close = 1 };

  State state = State::Open;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Powers or cuts the lamps in the scene's order and shows the lever's look; nothing when
  // the state is unchanged.
  void SetState(State value);
};

}  // namespace play
