#pragma once
// The box behind the cat machine's door: while shut, what is inside can be neither touched
// nor stacked on.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "items/framework/BaseItem.h"

namespace items::care {

class CatMachineBoxItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CatMachineBoxItem, BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  // ---- fields ----
  State state = State::Close;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The platforms and the items inside take colliders only while open.
  void SetState(State val);
};

}  // namespace items::care
