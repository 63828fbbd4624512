#pragma once
// A cash register: a tap opens or shuts its drawer with the changer's animation; open, its
// four-digit display shows a random amount, shut, "0000".
#include <cstdint>
#include <memory>

#include "core/SpriteAssets.h"
#include "items/framework/ClickAnimChangerItem.h"
#include "items/framework/DigitSprites.h"

namespace items {

class CashRegisterItem : public ClickAnimChangerItem {
  ENGINE_COMPONENT_NO_FIELDS(CashRegisterItem, ClickAnimChangerItem)

 public:
  // An amount shown open lies from MIN_NUM up to, not including, MAX_NUM.
  static constexpr int32_t MIN_NUM = 1;
  static constexpr int32_t MAX_NUM = 9999;

  // ---- fields ----
  // The display; its children "0" to "3" are the thousands to the units.
  engine::Ref<engine::Node> numTrans;
  Digits numRenders;
  engine::Ref<core::SpriteAssets> spriteAssets;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void SetState(State val) override;

  void SetNumber(int32_t num, engine::Node* display);
};

}  // namespace items
