#pragma once
// A combination lock with two digit wheels: each touch on a wheel turns it one step, and when
// the digits add up to the lock's number it opens, and with it its treasure. The digits and
// the state are saved.
#include <cstdint>
#include <string>

#include "core/SpriteAssets.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace play {

class TreasureItem;

class TreasureKeyItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TreasureKeyItem, items::BaseItem)

 public:
  enum class State : int32_t { Close = 0, Open = 1 };

  static constexpr int32_t DIGIT_COUNT = 10;

  // ---- fields ----
  bool isClicked = false;
  State state = State::Close;
  int32_t num1 = 0;
  int32_t num2 = 0;
  int32_t targetNum = 0;
  std::string treasureId;
  engine::Ref<TreasureItem> treasure;
  engine::Ref<engine::Node> num1Trans;
  engine::Ref<engine::SpriteRenderer> num1Sprite;
  engine::Ref<engine::Node> num2Trans;
  engine::Ref<engine::SpriteRenderer> num2Sprite;
  engine::Ref<core::SpriteAssets> spriteAssets;

  // ---- overrides ----
  void TouchDown(scene::TouchEventData& touchEventData) override;
  // The lock is set up here, once every item of the place exists.
  void ResetState() override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetNum1(int32_t val);
  void SetNum2(int32_t val);
  void SetState(State val, bool isInit);
  // The treasure named by the configuration, when it is one.
  void InitTreasure();
  void CheckNum();
};

}  // namespace play
