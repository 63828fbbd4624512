#pragma once
// A grill: while anything lies on it the grilling sound loops, smoke rises above the parts of
// its surface that are occupied, and every burnable item on it cooks. Nothing is saved: the
// items attached again after a load restart the cooking.
#include <cstdint>
#include <memory>
#include <vector>

#include "items/framework/BaseItem.h"

namespace items {

class GrillItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(GrillItem, BaseItem)

 public:
  enum class State : int32_t { Normal = 0, Burn = 1 };

  // ---- fields ----
  State state = State::Normal;
  // The smoke slots: the model's "Efc..." children, in child order.
  std::vector<engine::Ref<engine::Node>> efcTrans;
  // One spawned smoke per slot.
  std::vector<engine::Ref<engine::Node>> smokeEfcs;
  // Per slot: an item lies over it.
  std::vector<bool> smokeEnableds;
  // Per slot: its local x.
  std::vector<float> efcIntervals;

  // ---- overrides ----
  void LateUpdate() override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
  void UpdateFrontDepth() override;

  void CheckState();
  // Marks the slot each item on the grill lies over.
  void CalculateSmokeEnabled();
  void ShowSmokeEffect();
  void HideSmokeEffect();
  // Occupied slots smoke; the others run out.
  void UpdateSmokeEfc();

 private:
  bool slotsReady = false;
  bool intervalsReady = false;
};

}  // namespace items
