#pragma once
// A cup that first holds food: a character or a pet eats it by holding its mouth to the cup
// for a second, and the cup is an ordinary one afterwards.
#include <cstdint>

#include "items/framework/CupItem.h"

namespace items {

class FoodCupItem : public CupItem {
  ENGINE_COMPONENT_NO_FIELDS(FoodCupItem, CupItem)

 public:
  enum class FoodState : int32_t { Full = 0, Empty = 1 };

  // Seconds at a mouth until the food is eaten.
  static constexpr float EAT_TIME = 1.0f;

  // ---- fields ----
  FoodState foodState = FoodState::Full;
  // The character or pet eating.
  engine::Ref<BaseItem> eatFoodItem;
  float stayTimer = 0.0f;

  // ---- overrides ----
  bool CanAdd() override;
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void PackData(nlohmann::ordered_json& obj) override;
  void OnDestroy() override;

  // "Food" is shown exactly while full and "WaterFill" exactly while empty.
  void SetFoodState(FoodState val);
  // The eater's mouth closes and it is forgotten.
  void RemoveOldEatFoodItem();

 private:
  void ShowFoodState();
};

}  // namespace items
