#pragma once
// A queue ticket: shows the number 1 to 99 its creator gives it once, as two digit pictures.
// The number is saved.
#include <cstdint>
#include <memory>

#include "engine/Object.h"
#include "items/framework/BaseItem.h"
#include "items/framework/NumberedItem.h"
#include "items/framework/DigitSprites.h"

namespace items {

class NumberCardItem : public BaseItem, public NumberedItem {
  ENGINE_COMPONENT_NO_FIELDS(NumberCardItem, BaseItem)

 public:
  static constexpr int32_t MIN_NUM = 1;
  static constexpr int32_t MAX_NUM = 99;

  // 0: no number yet.
  int32_t num = 0;
  TwoDigits nums;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Ignored outside 1 to 99.
  void InitNumber(int32_t val) override;
  int32_t GetNum() const override { return num; }
};

}  // namespace items
