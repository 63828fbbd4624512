#pragma once
// A lamp roulette: a ring of lamp points, the even ones dealt gift icons from the model's
// sprite list. Pressing the machine runs a light along the ring that speeds up, runs fast,
// slows down and stops on a point drawn at the start; a gift there comes out packed in a
// box, while fewer than `createAmount` gifts of the machine are in the scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/FrameAnimation.h"
#include "core/SpriteAssets.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace play {

// One lamp point: its lamp, its gift icon and the lamp's alpha (2 = held on).
struct RoulettePointData {
  float alpha = 0.0f;
  engine::Ref<engine::SpriteRenderer> spriteRender;
  engine::Ref<engine::SpriteRenderer> iconRender;

  RoulettePointData(float alpha, engine::SpriteRenderer* spriteRender, engine::SpriteRenderer* iconRender);
  void SetAlpha(float val);
};

class RouletteItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(RouletteItem, items::BaseItem)

 public:
  // Icons dealt per run, to the points 0, 2, 4, ...
  static constexpr int32_t GIFT_ICONS = 8;
  static constexpr float SPEED_STEP = 0.05f;
  static constexpr float MAX_MOVE_SPEED = 1.0f;
  static constexpr float FULL_SPEED_TIME = 2.0f;
  static constexpr float SLOW_DOWN_TIME = 1.0f;
  static constexpr float BLINK_TIME = 0.1f;
  static constexpr float STOP_TIME = 2.0f;
  // A lamp held on; a stepped-over lamp starts at 1 and fades.
  static constexpr float LAMP_ON = 2.0f;

  enum class Anim : int32_t { None = 0, Running = 1 };
  enum class AnimStage : int32_t { None = 0, Stage1 = 1, Stage2 = 2, Stage3 = 3, Stage4 = 4 };

  float START_MOVE_SPEED = 0.3f;
  float POINT_MOVE_SPEED = 0.05f;
  Anim anim = Anim::None;
  AnimStage animStage = AnimStage::Stage1;
  float animTimer = 0.0f;
  int32_t curPointIndex = 0;
  int32_t targetPointIndex = 0;
  int32_t stopPointIndex = 0;
  float moveTimer = 0.0f;
  float lampTimer = 0.0f;
  float pointMoveSpeed = 0.0f;
  engine::Ref<engine::Node> btns;
  std::vector<engine::Ref<engine::Node>> points;
  std::vector<RoulettePointData> pointSprites;
  engine::Ref<core::FrameAnimation> lampAnim;
  engine::Ref<core::SpriteAssets> giftSprites;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void LateUpdate() override;

  // Deals up to 8 different gift icons to the even points.
  void ResetGiftIcon();
  void MoveNextPoint();
  void CreateGiftBox(const std::string& giftId);

 private:
  void StepStage(bool stepDue, float dt);
  void StopOnPoint();
  bool AtGiftLimit() const;
};

}  // namespace play
