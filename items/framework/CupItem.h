#pragma once
// A vessel of coloured liquid: held under a water outlet it fills, mixing the outlet's colour
// into what it holds; held to a mouth it tips and empties while the drinker's mouth opens.
// The liquid sprite's fill material shows it from the bottom up to the fill level.
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items {

class CupItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CupItem, BaseItem)

 public:
  enum class State : int32_t { Static = 0, AddFill = 1, MinusFill = 2 };

  // Filled or drunk per second: an empty cup fills in 2 s.
  static constexpr float FILL_SPEED = 0.5f;
  static constexpr float POUR_ANGLE = 30.0f;
  // The share of the mix each side keeps at most and at least.
  static constexpr float MAX_OLD_WEIGHT = 0.97f;
  static constexpr float MIN_NEW_WEIGHT = 0.03f;
  // A pet grows by this many times what it drinks.
  static constexpr float PET_GROW_UP_SHARE = 5.0f;

  // ---- fields ----
  float fillAmount = 0.0f;
  State state = State::Static;
  engine::Ref<engine::SpriteRenderer> waterSprite;
  // The outlet or mouth the cup is working with.
  engine::Ref<ItemComponentTrigger> targetItem;
  engine::Color32 mixColor{255, 255, 255, 255};
  float fillTimer = 0.0f;
  bool needMixColor = false;
  // Tips while drinking; off when the kind's script parameters are "1".
  bool pour = true;
  float minusVal = 0.0f;

  // ---- virtual operations added ----
  virtual void InitWater(const std::shared_ptr<scene::ItemArchiveData>& data);
  virtual void LatedUpdateFill();
  virtual bool CanAdd();
  virtual void UpdateMixColor(engine::Color32 color);
  virtual void AddFill(float val);
  virtual void PackDetailData(nlohmann::ordered_json& obj);

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;
  void OnDestroy() override;

  // ---- liquid ----
  void SetFillAmount(float val);
  void MinusFill(float val);
  bool isFull() const { return fillAmount >= 1.0f; }
  // The liquid's colour (kept in the record, shown by the liquid sprite).
  engine::Color32 GetWaterColor() const;
  void SetWaterColor(engine::Color32 color);
  // w1 = f1 / (f1 + f2) within [0, 0.97], w2 = f2 / (f1 + f2) within [0.03, 1]; c1 when
  // the amounts give no weights (both 0).
  static engine::Color32 MixColor(engine::Color32 color1, engine::Color32 color2, float fill1, float fill2);

  // ---- the outlet or mouth ----
  // Lets go of the old target before a new one: a mouth closes, a dispenser forgets the cup.
  void RemoveOldTarget();
  // Back to rest: target let go, mouth closed and cup upright, the looping sound stopped.
  void RecoverNormal();
  static bool IsWaterDispenser(BaseItem* item);

  // ---- drinkers ----
  // Whether the item drinks and eats as a character or a pet does.
  static bool IsDrinker(BaseItem* item);
  // A character's or a pet's mouth opens or closes; other items have none.
  static void SetDrinkerMouth(BaseItem* drinker, bool open);
};

}  // namespace items
