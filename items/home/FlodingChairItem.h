#pragma once
// A folding chair: folded ("Close") exactly while it hangs in a holder made for it (one
// whose place types name the chair's own), unfolded ("Open") anywhere else. A folded chair
// seats nobody. The state is not saved; it follows the chair's parent.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace items {

class FlodingChairItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FlodingChairItem, BaseItem)

 public:
  enum class State : int32_t { Open = 0, Close = 1 };

  State state = State::Open;

  bool CanSit(BaseItem* item) override;
  void OnAttachItemComplete(bool updatePosition) override;
  void OnReleaseAttachItem(BaseItem* oldParent) override;

  // Folds or unfolds by the parent's place types.
  void CheckState();
  // Shows "Close" or "Open" with its collision box; with either missing only the state changes.
  void SetState(State val);
};

}  // namespace items
