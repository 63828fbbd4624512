#pragma once
// The body scanner's screen: game 1 dissolves an eaten pill in a glass of water, game 2 sends
// one more marker down a zig-zag path for each meal.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/MoveAnimAObject.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class BodyScannerDisplayerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BodyScannerDisplayerItem, BaseItem)

 public:
  enum class Anim : int32_t { Static = 0, Game1 = 1, Game2 = 2 };
  static constexpr float GAME_Z = -0.00001f;
  // The water line's local y is level × LINE_SPAN + LINE_BOTTOM.
  static constexpr float LINE_SPAN = 1.5f;
  static constexpr float LINE_BOTTOM = -1.04f;
  // Dissolving: a turn a second, the scale, alpha and half the water gone in 4 s.
  static constexpr float TURN_SPEED = 360.0f;
  static constexpr float SHRINK_SPEED = 0.25f;
  static constexpr float DRAIN_SPEED = 0.125f;

  engine::Ref<engine::Node> game1;
  engine::Ref<engine::Node> game2;
  Anim anim = Anim::Static;
  engine::Ref<engine::SpriteRenderer> waterSprite;
  engine::Ref<engine::SpriteRenderer> pill;
  engine::Ref<engine::Node> pillEfc;
  engine::Ref<engine::Node> waterLineTrans;
  float fillAmount = 1.0f;
  float pillAlpha = 0.0f;
  float pillRotate = 0.0f;
  float pillScale = 1.0f;
  float game1Timer = 0.0f;
  // 0 fade-in, 1 dissolve, 2 done.
  int32_t game1AnimStage = 0;
  std::vector<engine::Ref<core::MoveAnimAObject>> animObjs;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base update: the screen only animates its game.
  void LateUpdate() override;

  // 0 nothing shown, 1 game 1 shown and reset, 2 game 2 shown; any other value only stops
  // game 2.
  void SetDisplayerType(int32_t type);
  // Starts the pill with the picture of `spriteRender` (none without it).
  void PlayGame1Anim(engine::SpriteRenderer* spriteRender);
  // Launches one more marker along the path.
  void PlayGame2Anim();
  void ResetGame1Anim();
  void ResetGame2Anim();
  void SetFillAmount(float val);
  void SetPillAlpha(float val);
  void SetPillRotate(float val);
  void SetPillScale(float val);

  // The markers' path, in the local frame of "Anim".
  static const std::vector<engine::Vector3>& Game2Points();
};

}  // namespace items::care
