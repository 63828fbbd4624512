#pragma once
// The ultrasound probe's screen: one of the pictures under "Displayer", for the child under
// the probe.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace items::care {

class BMachineDisplayerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BMachineDisplayerItem, BaseItem)

 public:
  // Tops of these ids show picture 0 or 1 (even odds); any other shows picture 2.
  static constexpr int32_t TOPS_MIN = 5;
  static constexpr int32_t TOPS_MAX = 11;

  // Shows a picture for `item`, or hides the screen for none.
  void ShowDisplayer(BaseItem* item);
};

}  // namespace items::care
