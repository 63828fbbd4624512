#pragma once
// The breathing mask: it sounds when the player puts it on a character (not when a saved
// scene puts it back).
#include <memory>

#include "items/framework/BaseItem.h"

namespace items::care {

class BreathingMaskItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BreathingMaskItem, BaseItem)

 public:
  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void OnAttachItemComplete(bool updatePosition) override;
};

}  // namespace items::care
