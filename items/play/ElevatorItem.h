#pragma once
// The elevator: riders put into its cabin go with it to another place. A floor button on the
// cabin ("Btns", one child per place number) closes the doors and changes the place; there
// the elevator stands open with the same riders, who live on the elevator's own map (101).
// ElevatorButtonItem, the call button beside it, opens and closes the doors; the alarm light
// "alertor2" shows only while they are open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ElevatorCabin.h"

namespace play {

class AlertorItem;
class ElevatorButtonItem;

class ElevatorItem : public items::BaseItem, public items::ElevatorCabin {
  ENGINE_COMPONENT_NO_FIELDS(ElevatorItem, items::BaseItem)

 public:
  enum class Anim : int32_t { Static = 0, Close = 1, Open = 2, CloseAndChangeScene = 3 };
  enum class State : int32_t { Open = 0, Close = 1 };
  // The doors move for the first second; opening and a ride then pause to these ends.
  static constexpr float CLOSE_TIME = 1.0f;
  static constexpr float OPEN_TIME = 1.6f;
  static constexpr float CHANGE_SCENE_TIME = 1.6f;
  static inline const std::string ALERTOR_ID = "alertor2";
  // A kind may give its own door travel in its parameters under these keys.
  static inline const std::string OPEN_X_KEY = "openX";
  static inline const std::string CLOSE_X_KEY = "closeX";

  float openX = 3.3f;
  float closeX = 1.303f;
  // The place this elevator stands in; 0 when the kind names none.
  int32_t curSceneId = 0;
  int32_t changeSceneId = 0;
  engine::Ref<engine::Node> leftDoor;
  engine::Ref<engine::Node> rightDoor;
  engine::Ref<engine::Node> btnsTrans;
  std::vector<engine::Ref<engine::Node>> btns;
  Anim anim = Anim::Static;
  State state = State::Open;
  float animTimer = 0.0f;
  engine::Ref<AlertorItem> alertorItem;
  engine::Ref<ElevatorButtonItem> btnItem;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base update: the door animation only.
  void LateUpdate() override;
  void ResetState() override;
  void TouchUpOnSameItem(scene::TouchEventData& touchEventData) override;
  bool AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) override;
  void SetChildItemLayer(BaseItem* item, int32_t layer, int32_t mapId) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The doors put at once, as riders arrive; opening also makes the cabin and its riders
  // touchable and shows the alarm light.
  void SetState(int32_t value) override;
  void OCDoor(bool needAudio);
  void CloseDoor();
  void OpenDoor();
  void SetSelectBtn(int32_t id);
  void SetAlertorEnabled(bool value);
  void SetBtnState(int32_t value);

 private:
  void TakeDoorTravel(const scene::ItemData& kind);
  void PlaceDoors(float x);
  // The cabin, its platform, its riders and the alarm light touchable or not.
  void SetCabinEnabled(bool value);
};

class ElevatorButtonItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ElevatorButtonItem, items::BaseItem)

 public:
  enum class State : int32_t { Open = 0, Close = 1 };

  State state = State::Open;
  engine::Ref<ElevatorItem> elevator;
  std::vector<engine::Ref<engine::BoxCollider2D>> openColls;
  engine::Ref<engine::BoxCollider2D> closeColl;
  engine::Ref<engine::Node> down;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void TouchUpOnSameItem(scene::TouchEventData& touchEventData) override;

  void SetState(int32_t value);
};

}  // namespace play
