#pragma once
// Ordinary food: pieces of stacking food pile up into sandwiches and towers, a piece turns
// into another kind of food when double-tapped or dropped from high enough, and it darkens
// step by step while a cooking appliance burns it. The tint is saved.
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items {

class FoodItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FoodItem, BaseItem)

 public:
  // A burn step every this many seconds of burn time.
  static constexpr float BURN_STEP_TIME = 0.6f;
  static constexpr uint8_t BURN_GREEN_STEP = 6;
  static constexpr uint8_t BURN_BLUE_STEP = 9;
  // At or below this green the food is toasted and takes TOASTED at once.
  static constexpr uint8_t TOASTED_GREEN = 190;
  static constexpr engine::Color32 TOASTED{255, 190, 160, 255};
  // Dropped from more than this above where it lands, a piece marked to change changes.
  static constexpr float CHANGE_FALL_HEIGHT = 1.4f;

  engine::Color32 bodyColor{255, 255, 255, 255};
  engine::Ref<engine::SpriteRenderer> modelSprite;
  float burnTime = 0.0f;
  bool isChangeWhenFall = false;
  engine::Ref<engine::Node> stackPoint;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void FreeFallComplete() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void DoubleTouch(scene::TouchEventData& touchEventData) override;
  bool ScriptCheckCollsEnd() override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void StartBurn() override;
  void Burn(float time) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetColor(engine::Color32 color);
  bool IsStackFood() const;
  // No piece on it, and its pile lies in the scene or in a character's hand.
  bool CanStackUp() const;
  bool InGroundOrHand() const;
  // The start colour of every particle system under `efc`.
  static void SetEfcColor(engine::Node* efc, engine::Color32 color);

 private:
  // The kind named first by changeIds, or none.
  const std::string* ChangeId() const;
  // This piece exchanged for the first changeIds kind; null when the scene refuses.
  BaseItem* ChangeSelf();
};

// A food kind whose eating, placing and sounds all come from its configuration.
class ChocolateFoodItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ChocolateFoodItem, BaseItem)
};

}  // namespace items
