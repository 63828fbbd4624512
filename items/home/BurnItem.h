#pragma once
// A burner plate: while anything lies on it the grilling sound loops, smoke rises from all of
// its slots together, and every burnable item on it cooks. Nothing is saved.
#include <cstdint>
#include <memory>
#include <vector>

#include "items/framework/BaseItem.h"

namespace items {

class BurnItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BurnItem, BaseItem)

 public:
  enum class State : int32_t { Normal = 0, Burn = 1 };

  // ---- fields ----
  State state = State::Normal;
  // The smoke slots: the model's "Efc..." children, in child order.
  std::vector<engine::Ref<engine::Node>> efcTrans;
  // One spawned smoke per slot.
  std::vector<engine::Ref<engine::Node>> smokeEfcs;

  // ---- overrides ----
  void LateUpdate() override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
  void UpdateFrontDepth() override;

  void ChangeState(State val);
  void ShowSmokeEffect();
  void HideSmokeEffect();

 private:
  bool slotsReady = false;
};

}  // namespace items
