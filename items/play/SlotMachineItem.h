#pragma once
// A toy slot machine with three reels: a tap pulls the lever, the machine squashes, its
// lights run and the reels spin up one after another, slow down and stop on a result drawn
// at the tap. Three equal icons drop the prize the icon names (its node under "Items"),
// while fewer than `createAmount` prizes of the machine are in the scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/FrameAnimation.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace play {

class SlotMachineItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SlotMachineItem, items::BaseItem)

 public:
  // Reel speeds in icon steps a second, and the steps of one spin.
  static constexpr float MIN_SPEED = 2.0f;
  static constexpr float MAX_SPEED = 7.8f;
  static constexpr float ROLL_TIME = 39.0f;
  // A reel's local y at rest; icons sit ICON_GAP apart.
  static constexpr float LINE_Y = 2.47f;
  static constexpr float ICON_GAP = 0.5f;
  // Reel n+1 starts once reel n has travelled this many steps.
  static constexpr float NEXT_LINE_STEPS = 3.5f;
  static constexpr float SPEED_UP = 6.0f;
  static constexpr float SHAKE_SPEED = 6.0f;
  static constexpr float SHAKE_SCALE = 0.05f;
  static constexpr float SUCCESS_WAIT = 0.5f;
  static constexpr float TOP_LIGHT_TIME = 0.2f;
  // Wins in 100 pulls.
  static constexpr int32_t WIN_CHANCE = 38;
  static constexpr float PRIZE_X = -0.03f;
  static constexpr float PRIZE_Y = 0.61f;

  enum class Anim : int32_t { Static = 0, Roll = 1, Success = 2 };

  // One reel: its node, its icons in child order and where it is in its spin.
  struct Line {
    engine::Ref<engine::Node> node;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    // Index into itemIcons of the icon it stops on; -1 without icons.
    int32_t newIcon = -1;
    float timer = 0.0f;
    float speed = 0.0f;
    bool speedUp = true;
    int32_t counter = -1;
  };

  Anim anim = Anim::Static;
  Line lines[3];
  std::vector<engine::Ref<engine::SpriteRenderer>> itemIcons;
  std::vector<std::string> itemIds;
  std::string createItemId;
  engine::Ref<core::FrameAnimation> leftLight;
  engine::Ref<core::FrameAnimation> rightLight;
  std::vector<engine::Ref<core::FrameAnimation>> topLights;
  engine::Ref<engine::Node> lightTrans;
  float lightTimer = 0.0f;
  int32_t topLightIndex = 0;
  bool isShake = false;
  int32_t shakeStage = 0;
  float shakeTimer = 0.0f;
  // The machine's own scale when the lever was pulled; the squash works on it.
  engine::Vector3 restScale{1.0f, 1.0f, 1.0f};

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void LateUpdate() override;

  // Draws the icons the reels stop on and the prize of a win.
  void DrawResult();
  void StopAnim();
  void CreateGashapon();

 private:
  bool paramsReady = false;

  void InitParams();
  void UpdateShake(float dt);
  void AddSpeed(Line& line, float dt) const;
  void UpdateLine(Line& line);
  void ChangeIcon(engine::SpriteRenderer* icon, const Line& line, int32_t step);
  void ResetLine(Line& line);
  void UpdateTopLights(float dt);
  // A uniformly drawn icon index other than `except` (any index when there is no other).
  int32_t OtherIcon(int32_t except) const;
};

}  // namespace play
