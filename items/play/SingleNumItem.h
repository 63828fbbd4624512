#pragma once
// A one-digit counter that counts up on every touch, 9 going round to 0; the child "Num"
// shows the model's sprite named after the digit. The digit is saved.
#include <cstdint>

#include "core/SpriteAssets.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace play {

class SingleNumItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SingleNumItem, items::BaseItem)

 public:
  static constexpr int32_t DIGIT_COUNT = 10;

  engine::Ref<engine::SpriteRenderer> numSprite;
  engine::Ref<core::SpriteAssets> spriteAssets;
  int32_t curNum = 0;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Counts every touch, also one that becomes a drag.
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // `num` when it is a digit, else 0.
  void SetNumber(int32_t num);
};

}  // namespace play
