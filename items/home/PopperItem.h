#pragma once
// The popcorn machine: it makes pieces of popcorn just above itself.
#include "items/framework/BaseItem.h"

namespace items {

class PopperItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PopperItem, BaseItem)

 public:
  // The spread of new pieces around the machine.
  static constexpr float MIN_X = -0.39f;
  static constexpr float MAX_X = 0.36f;
  static constexpr float MAX_Y = 0.18f;

  // The machine stands still: not even the item base's animations run.
  void LateUpdate() override;

  // A piece of the first created kind, just above the machine, behind it.
  void CreatePopcorn();
};

}  // namespace items
