#pragma once
// The wall thermometer: a tap sets its liquid column wobbling up and down for two seconds,
// and the column keeps the level it ends at.
#include <cstdint>
#include <memory>

#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace play {

class ThermometerBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ThermometerBItem, items::BaseItem)

 public:
  enum class Anim : int32_t { Static = 0, Change = 1 };

  // The wobble lasts ANIM_TIME seconds, the column moving FILL_SPEED a second in runs of
  // MIN_CHANGE_TIME to MAX_CHANGE_TIME seconds.
  static constexpr float ANIM_TIME = 2.0f;
  static constexpr float FILL_SPEED = 0.5f;
  static constexpr float MIN_CHANGE_TIME = 0.3f;
  static constexpr float MAX_CHANGE_TIME = 0.6f;

  float fillAmount = 0.0f;
  engine::Ref<engine::SpriteRenderer> waterSprite;
  Anim anim = Anim::Static;
  float changeTimer = 0.0f;
  float animTimer = 0.0f;
  bool isAdd = false;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetFillAmount(float val);

 private:
  void NewRun();
};

}  // namespace play
