#pragma once
// Drinks in a bottle or a carton: held to a character's or a pet's mouth, the drink goes
// down while the drinker's mouth is open; BeverageBItem has a cover to tap off first.
#include <cstdint>
#include <memory>

#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items {

class BeverageItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BeverageItem, BaseItem)

 public:
  // Drunk per second: a full drink lasts 2 s.
  static constexpr float DRINK_SPEED = 0.5f;
  static constexpr float DRINK_ANGLE = 30.0f;
  // A pet grows by this many times what it drinks.
  static constexpr float PET_GROW_UP_SHARE = 5.0f;
  // The drink just in front of the bottle.
  static constexpr float WATER_Z = 0.00001f;

  // ---- fields ----
  engine::Ref<engine::SpriteRenderer> waterSprite;
  float fillAmount = 1.0f;
  // The character or pet drinking.
  engine::Ref<BaseItem> targetItem;
  bool isDrinking = false;
  // Drunk in the current frame.
  float minusVal = 0.0f;

  // ---- virtual operations added ----
  virtual bool CanDrink();

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;
  void OnDestroy() override;

  void SetFillAmount(float val);
  void MinusFill(float val);
  // Drinking ends: the drinker's mouth closes, the drink stands up again and is quiet.
  void RecoverNormal();
};

class BeverageBItem : public BeverageItem {
  ENGINE_COMPONENT_NO_FIELDS(BeverageBItem, BeverageItem)

 public:
  enum class State : int32_t { HadCover = 0, Nncover = 1 };

  static inline const engine::Vector3 EFFECT_OFFSET{0.0f, 0.4f, -0.0004f};

  // ---- fields ----
  State state = State::HadCover;
  engine::Ref<engine::Node> cover;

  bool CanDrink() override;
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The cover is shown exactly while it is on.
  void SetState(State val);
};

}  // namespace items
