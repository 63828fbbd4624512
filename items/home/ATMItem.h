#pragma once
// A cash machine: a tap pays out a money item, up to the kind's number alive at a time; at the
// limit it looks empty and refuses with an error sound until a payout is gone.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class ATMItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ATMItem, BaseItem)

 public:
  enum class State : int32_t { Full = 0, Empty = 1 };

  static constexpr float EFFECT_TIME = 2.0f;

  // ---- fields ----
  State state = State::Full;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void RemoveCreateItem(BaseItem* item) override;

  // Full while fewer payouts than the kind's number live, else empty.
  void CheckState();
};

}  // namespace items
