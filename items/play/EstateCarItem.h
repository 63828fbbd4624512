#pragma once
// The estate car: a carrier between places. A destination button on its container switches
// touch off and, after a short wait, changes the scene with the riders aboard; only in
// scene 1 does it drive off first, and arriving anywhere else it drives in from x 0.
#include <array>
#include <cstdint>

#include "items/play/CarrierItem.h"

namespace play {

class EstateCarContainerItem;

class EstateCarItem : public CarrierItem {
  ENGINE_COMPONENT_NO_FIELDS(EstateCarItem, CarrierItem)

 public:
  // The scene it drives off in.
  static constexpr int32_t DRIVE_SCENE_ID = 1;
  // Countdowns to the scene change: 2 s after a drive-off, 0.4 s standing still.
  static constexpr float DRIVE_WAIT = 1.0f;
  static constexpr float STAND_WAIT = 0.2f;

  EstateCarItem();

  // Drive-off targets: entry 1 in scene 2, entry 0 elsewhere.
  std::array<float, 4> moveDists{62.0f, 0.0f, 0.0f, 0.0f};
  // A drive is running.
  bool isPlayAnim = false;
  // The container found among the car's children at the last drive.
  engine::Ref<EstateCarContainerItem> container;

  // The drive, then the countdown.
  void LateUpdate() override;

  // Leaves for scene `sceneId`; ignored during a drive.
  void StartMove(int32_t sceneId);
  // Drives in to where it stands (true; not in scene 1) or off to its target (false),
  // locking its container until it stands; ignored during a drive.
  void PlayMoveAnim(bool isMoveBack) override;
};

}  // namespace play
