#pragma once
// A cup whose liquid keeps its own sprite's colour, whatever it is filled with.
#include "items/framework/CupItem.h"

namespace items {

class ColourlessCupItem : public CupItem {
  ENGINE_COMPONENT_NO_FIELDS(ColourlessCupItem, CupItem)

 public:
  void InitWater(const std::shared_ptr<scene::ItemArchiveData>& data) override;
  // The level only: the cup has no colour of its own to keep.
  void PackDetailData(nlohmann::ordered_json& obj) override;
};

}  // namespace items
