#pragma once
// A thermostat: its "BtnUp" and "BtnDown" buttons raise and lower a two-digit value within
// its range (20 to 40, or the kind's "min,max"). The value is saved.
#include <cstdint>
#include <memory>

#include "core/SpriteAssets.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DigitSprites.h"

namespace items {

class ThermolatorItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ThermolatorItem, BaseItem)

 public:
  int32_t MIN_TEMPATURE = 20;
  int32_t MAX_TEMPATURE = 40;
  // The value shown; 0 until first set.
  int32_t temprature = 0;
  engine::Ref<engine::Node> numTrans;
  TwoDigits numRenders;
  engine::Ref<core::SpriteAssets> spriteAssets;
  engine::Ref<engine::Node> btnUp;
  engine::Ref<engine::Node> btnDown;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Clamped into the range and shown on the digits "0" and "1" of `num` node.
  void SetNumber(int32_t num, engine::Node* numNode);

 private:
  bool digitsTaken = false;
};

}  // namespace items
