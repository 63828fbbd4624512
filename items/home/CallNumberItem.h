#pragma once
// The counter's call-number display: shows the number served, 1 to 10, and moves on by one
// on each tap, from 10 back to 1. The number is saved.
#include <cstdint>
#include <memory>

#include "engine/Object.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DigitSprites.h"

namespace items {

class CallNumberItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CallNumberItem, BaseItem)

 public:
  static constexpr int32_t MIN_NUM = 1;
  static constexpr int32_t MAX_NUM = 10;

  int32_t num = MIN_NUM;
  TwoDigits nums;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // A value outside 1 to 10 becomes 1.
  void InitNumber(int32_t val);
};

}  // namespace items
