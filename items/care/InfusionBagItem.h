#pragma once
// The infusion bag: a coloured fluid level that drains while its stand's line end is on a
// character. Dropped on a stand's hook it hangs there; its level survives saving.
#include <memory>

#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class InfusionBagItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(InfusionBagItem, BaseItem)

 public:
  // ---- fields ----
  float fillAmount = 1.0f;
  engine::Ref<engine::SpriteRenderer> waterSprite;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // A stand's hook under the bag takes it before the ordinary drop decision.
  void CheckColls() override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetFillAmount(float val);
  // Loses half of `val`, not below empty.
  void MinusFillAmount(float val);
};

}  // namespace items::care
