#pragma once
// The baby: a small character of body, head and face only. It eats, falls ill and is cured
// like any character, blinks more often, smiles when touched, sits on seats, sleeps only in a
// baby bed and wears baby clothing drawn from the character resource model.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "characters/CharacterItem.h"
#include "characters/ClothingPiece.h"

namespace characters {

class BabyItem : public CharacterItem {
  ENGINE_COMPONENT_NO_FIELDS(BabyItem, CharacterItem)

 public:
  static constexpr float BLINK_MIN = 3.0f;
  static constexpr float BLINK_MAX = 6.0f;
  // The rest angle while sleeping in a baby bed.
  static constexpr int32_t LIE_LEFT_PLACE_ANGLE = 90;

  // ---- overrides of BaseItem, in slot order ----
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void ResetComponentState() override;
  int32_t CalculateAngle() override;
  void CheckColls() override;

  // ---- overrides of CharacterItem, in slot order ----
  void InitCharacter() override;
  void ResetPosition() override;
  void CalculateHeight() override;
  void InitTops(int32_t id) override;
  void InitBody(int32_t id, engine::Color32 color) override;
  void LateUpdateAction() override;
  void ResetBlinkTime() override;
  void PackDetialData(nlohmann::ordered_json& obj) override;

  using CharacterItem::ChangeTops;
  // Puts the baby garment on; the garment worn before is made again and falls below.
  bool ChangeTops(BabyClothingPiece* tops);

 private:
  // Sits on the first seat among the contacts that takes the baby; false when none does.
  bool SitOnSeat();
  // Lies down in the first baby bed below among the platform contacts; false when none.
  bool LieInBabyBed();
  // Falls to a landing point on the carrier's surfaces, or to its model without one.
  void FallOnto(BaseItem* carrier, float angle);
};

}  // namespace characters
