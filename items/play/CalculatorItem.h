#pragma once
// A toy calculator: each tap shows a random number of one to seven digits, right-aligned on
// the digits of "Num" over the unlit digits of "BG". The number is saved.
#include <cstdint>
#include <memory>

#include "core/SpriteAssets.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "items/framework/BaseItem.h"

namespace items {

class CalculatorItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CalculatorItem, BaseItem)

 public:
  static constexpr int32_t MAX_DIGITS = 7;

  int32_t num = 0;
  engine::Ref<engine::Node> bgTrans;
  engine::Ref<engine::Node> numTrans;
  engine::Ref<core::SpriteAssets> spriteAssets;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Right-aligned; a text longer than the display shows its first characters.
  void SetNum(int32_t value);
};

}  // namespace items
