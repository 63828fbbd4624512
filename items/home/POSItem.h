#pragma once
// A card terminal: its three-digit display counts down to zero when a bank card is swiped
// against it, and a tap keys in a new random amount.
#include <cstdint>
#include <memory>

#include "core/SpriteAssets.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DigitSprites.h"

namespace items {

class POSItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(POSItem, BaseItem)

 public:
  // The pause before the count-down takes 1 / PAUSE_SPEED seconds; the count-down one second.
  static constexpr float PAUSE_SPEED = 4.0f;
  static constexpr int32_t MAX_SHOWN = 999;

  // ---- fields ----
  // A keyed-in amount lies from MIN_NUM up to, not including, MAX_NUM.
  static constexpr int32_t MIN_NUM = 1;
  static constexpr int32_t MAX_NUM = 1000;
  int32_t num = 0;
  // The display; its children "0", "1", "2" are the hundreds, tens and units.
  engine::Ref<engine::Node> numTrans;
  engine::Ref<core::SpriteAssets> spriteAssets;
  Digits numRenders;
  bool isPlayAnim = false;
  // 0 the pause, 1 the count-down.
  int32_t animStage = 0;
  float animTimer = 0.0f;
  int32_t originalNum = 0;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

  void SetNumber(int32_t val, engine::Node* display);
  // A card was swiped: the amount counts down, unless it already does.
  void SwipingCard();
};

}  // namespace items
