#pragma once
// The cable car between scenes 2 and 6: a touch on its cabin sends it along the rope out of
// the scene, its pole swaying and the body and platform hanging from the pole's end, and two
// seconds later the other scene opens with the car gliding in.
#include <cstdint>

#include "items/play/CarrierItem.h"

namespace play {

class CableCarContainerItem;

class CableCarItem : public CarrierItem {
  ENGINE_COMPONENT_NO_FIELDS(CableCarItem, CarrierItem)

 public:
  enum class Anim : int32_t { None = 0, Move = 1 };

  // The two scenes it links, and how far right of its place it leaves and arrives in scene 6.
  static constexpr int32_t LEFT_SCENE_ID = 2;
  static constexpr int32_t RIGHT_SCENE_ID = 6;
  static constexpr float RIGHT_DIST = 8.0f;
  // Body and platform relative to the pole's end point.
  static constexpr float DIF_X = 0.179f;
  static constexpr float DIF_Y = -3.772f;
  static constexpr float PLATFORM_DIF_X = 0.227f;
  static constexpr float PLATFORM_DIF_Y = 1.66f;
  // The pole's sway: degrees per second, up to this angle and back to 0.
  static constexpr float POLE_SPEED = 10.0f;
  static constexpr float MAX_POLE_ANGLE = 8.0f;
  // Countdown to the scene change: 2 s.
  static constexpr float CHANGE_WAIT = 1.0f;

  CableCarItem();

  Anim anim = Anim::None;
  engine::Ref<engine::Node> pole;
  // The pole's lower end.
  engine::Ref<engine::Node> polePoint;
  engine::Ref<engine::Node> body;
  engine::Ref<engine::Node> platform;
  // The pole's sway grows (this item's own flag, not the fall's of the item base).
  bool isDown = false;
  float poleAngle = 0.0f;
  engine::Ref<CableCarContainerItem> container;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // The move, then the countdown.
  void LateUpdate() override;
  // Stored at its resting place and without its cabin or riders.
  void PackData(nlohmann::ordered_json& obj) override;

  // Leaves for the other scene; ignored while moving.
  void ChangeScene();
  // Glides in to its place (true) or off (false), locking its cabin until it stands; ignored
  // while moving.
  void PlayMoveAnim(bool isMoveBack) override;

 private:
  void SwayPole();
  // The cabin stored, else the first child of the cabin's kind.
  CableCarContainerItem* ChildCabin();
};

}  // namespace play
