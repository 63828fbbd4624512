#pragma once
// A towel that hangs itself to suit where it is dropped: flat ("State1") anywhere but on a
// towel holder, the second look on a holder whose parameter is "2" and the third on any
// other holder; picked up, it lies flat again. Only a flat, empty towel takes things on it,
// and a towel with something on it does not go onto a holder.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class TowelItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TowelItem, BaseItem)

 public:
  enum class State : int32_t { State1 = 0, State2 = 1, State3 = 2 };

  // How far behind the holder's back the towel's back sorts.
  static constexpr float BACK_GAP = 0.0001f;

  // ---- fields ----
  State state = State::State1;
  engine::Ref<engine::Node> back;

  // ---- overrides ----
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void ResetState() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  bool CanPlaceOnItem(BaseItem* item) override;
  bool CanPlaceItem(BaseItem* item) override;
  void UpdateBackDepth() override;

  // The look for where the towel hangs now.
  void CheckState();
  void SetState(State val);

 private:
  // True when something lies on the towel.
  bool HoldsItems() const;
};

}  // namespace items
