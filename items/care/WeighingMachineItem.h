#pragma once
// The weighing machine: a four-digit reading adds up the weights of what stands on it.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "items/care/MachineSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class WeighingMachineItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(WeighingMachineItem, BaseItem)

 public:
  // Reading units per unit of an item's weight.
  static constexpr float WEIGHT_SCALE = 13.9f;

  // ---- fields ----
  int32_t weight = 0;
  engine::Ref<engine::Node> numTrans;
  DigitDisplays numRenders;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;

  void SetNumber(int32_t num, engine::Node* node);

 private:
  // What each item standing on it added, taken off again as it was added.
  std::vector<std::pair<engine::Ref<BaseItem>, int32_t>> added;
};

}  // namespace items::care
