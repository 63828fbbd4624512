#pragma once
// The estate car's container: the body the riders sit in, with the turning tyres and one
// destination button per other scene (the current scene's is hidden, the rest close up into
// the first places). A tap on a button sends the car there; a pressed button shows its
// "Selected" mark.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "items/play/CarrierCabinItem.h"

namespace play {

class EstateCarItem;

class EstateCarContainerItem : public CarrierCabinItem {
  ENGINE_COMPONENT_NO_FIELDS(EstateCarContainerItem, CarrierCabinItem)

 public:
  // Tyre turn, degrees per unit of moveTimer: half a turn a second.
  static constexpr float TYRE_SPEED = 180.0f;
  // The places the buttons close up into: those of the first buttons.
  static constexpr size_t BUTTON_SLOTS = 3;

  engine::Ref<EstateCarItem> estateCar;
  engine::Ref<engine::Node> leftTyre;
  engine::Ref<engine::Node> rightTyre;
  // The tyres turn.
  bool isMove = false;
  // Tyre angle source; only ever decreases.
  float moveTimer = 0.0f;
  // One child per destination, named by its scene type, each with a "Selected" mark.
  engine::Ref<engine::Node> btns;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

  // Shows "Selected" on the button named `id` and hides it on all others.
  void SetSelectBtn(int32_t id);
  // The stored car, else the scene's first estate car (then stored); null when there is none.
  EstateCarItem* GetEstateCarItem();
  void IsMove(bool value) { isMove = value; }
  // The item's own collider's offset x, its offset y kept.
  void SetCollOffsetX(float x);

 private:
  // The destination of the button under `point`, when there is one.
  std::optional<int32_t> BtnAt(engine::Vector2 point) const;
};

}  // namespace play
