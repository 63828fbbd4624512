#pragma once
// The syringe: touching a character's hand, or a pet, it cures the patient and empties over
// 4 s of treatment. Every syringe starts full when its scene is loaded.
#include <memory>

#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class NeedleTubingItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(NeedleTubingItem, BaseItem)

 public:
  static constexpr float DRAIN_PER_SECOND = 0.25f;
  // The plunger's local y: POLE_BASE_Y when empty, POLE_BASE_Y + POLE_RANGE when full.
  static constexpr float POLE_RANGE = 0.19f;
  static constexpr float POLE_BASE_Y = 0.11f;

  // ---- fields ----
  float fillAmount = 1.0f;
  engine::Ref<engine::SpriteRenderer> waterSprite;
  engine::Ref<engine::Node> pole;
  engine::Ref<BaseItem> targetItem;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void OnItemTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  void SetFillAmount(float val);
  // Forgets the patient.
  void RecoverNormal();
};

}  // namespace items::care
