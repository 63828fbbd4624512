#pragma once
// A loose tyre: dropped on a car's wheel it is fitted there and leaves the scene; dropped
// anywhere else it lands like any item. Its kind's tyre id says which tyre it is.
#include "items/framework/BaseItem.h"

namespace play {

class TyreItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TyreItem, items::BaseItem)

 public:
  // Shows the picture "tyre_<tyre id>" of the model's sprite list, when it has one.
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void CheckColls() override;
};

}  // namespace play
