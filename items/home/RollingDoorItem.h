#pragma once
// A rolling shutter: a tap rolls the panel "Door" between the heights of the markers "Open"
// and "Close" in two seconds. The state, the collision box and the lock on the items inside
// switch at the tap; a shutter configured with a light value tells the scene that light comes
// in while it is open.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class RollingDoorItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(RollingDoorItem, BaseItem)

 public:
  // A roll lasts 1 / ROLL_RATE seconds.
  static constexpr float ROLL_RATE = 0.5f;

  enum class State : int32_t { Open = 0, Close = 1 };
  enum class Anim : int32_t { None = 0, Down = 1, Up = 2 };

  State state = State::Open;
  Anim anim = Anim::None;
  float animTimer = 0.0f;
  // The panel's local y when open and when closed: the markers' as authored.
  float openY = 0.0f;
  float closeY = 0.0f;
  // Start and end of the running roll.
  float curY = 0.0f;
  float targetY = 0.0f;
  // Light the open shutter adds to the scene; 0 sends no light events.
  float lightVal = 0.0f;
  engine::Ref<engine::Node> open;
  engine::Ref<engine::Node> close;
  engine::Ref<engine::Node> door;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Only the roll: the shutter is not moved by the item base.
  void LateUpdate() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // With updateDoorPos the panel jumps to the state's height. The light event goes out even
  // when the state stays.
  void SetState(State val, bool updateDoorPos);
  // "game.open_close_lamp" with the shutter's light, when it has one.
  void IsLightOn(bool val);
};

}  // namespace items
