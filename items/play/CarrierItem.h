#pragma once
// What the estate car and the cable car share: riders kept on the carrier's own map, a
// record that always holds the resting place, a sideways move at a fixed speed, and the
// countdown that changes the scene once touch has been switched off.
#include <cstdint>
#include <string>

#include "items/framework/BaseItem.h"
#include "scene/MovingCarrier.h"

namespace play {

class CarrierItem : public items::BaseItem, public scene::MovingCarrier {
  ENGINE_COMPONENT_NO_FIELDS(CarrierItem, items::BaseItem)

 public:
  // Travel speed, world units per second.
  static constexpr float SPEED = 2.0f;

  // The carrier's own map and the event that changes the scene at the end of its countdown.
  CarrierItem(int32_t carrierMapId, std::string changeSceneEvent);

  // Signed speed of the running move, +SPEED or -SPEED.
  float moveSpeed = 0.0f;
  // Map id of the scene the carrier stands in, taken at the reset after loading.
  int32_t curSceneId = 0;
  float curMoveX = 0.0f;
  float startMoveX = 0.0f;
  float targetMoveX = 0.0f;
  // World position when the scene was set up: the resting place.
  float originalX = 0.0f;
  float originalY = 0.0f;
  // Counts down to the scene change; inactive when not above 0.
  float waitChangeSceneTimer = 0.0f;
  // Destination scene type.
  int32_t changeSceneId = 0;

  // Keeps the riders out of the carrier's own record.
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void ResetState() override;
  // Riders take the carrier's map in place of the scene's.
  void SetChildItemLayer(items::BaseItem* item, int32_t layer, int32_t mapId) override;
  // Stored at its resting place, also in the middle of a move.
  void PackData(nlohmann::ordered_json& obj) override;

 protected:
  // Touch on the game screen and on the scene off, until the scene change restores it.
  static void TurnTouchOff();
  // A move from startMoveX to targetMoveX begins at startMoveX.
  void BeginMove();
  // One frame of the move; true on the frame it reaches (or passes) its target.
  bool StepMove();
  // One frame of the countdown (at half speed: 1 lasts 2 s), firing the change at its end.
  void StepChangeSceneCountdown();

 private:
  int32_t carrierMapId;
  std::string changeSceneEvent;
};

}  // namespace play
