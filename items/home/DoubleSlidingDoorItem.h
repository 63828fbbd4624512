#pragma once
// A wardrobe with two pairs of telescoping sliding doors: the state and the door boxes switch
// at once on a tap, then the outer leaves slide (2 s) and after them the inner ones (2 s),
// outer first both ways. Saved open, it shows its leaves open as soon as it is loaded.
#include <cstdint>
#include <memory>

#include "items/framework/ContainerItem.h"
#include "items/home/DoorBoxes.h"

namespace items {

class DoubleSlidingDoorItem : public ContainerItem {
  ENGINE_COMPONENT_NO_FIELDS(DoubleSlidingDoorItem, ContainerItem)

 public:
  static inline const char* const CONFIG_ERROR = "双开滑动门配置错误！";
  // Each stage takes 1 / STAGE_SPEED seconds.
  static constexpr float STAGE_SPEED = 0.5f;

  float door1MinX = 7.5f;
  float door1MaxX = 12.35f;
  float door2MinX = 0.35f;
  float door2MaxX = 4.95f;
  DoorBoxes doors;
  engine::Ref<engine::Node> leftDoor1;
  engine::Ref<engine::Node> leftDoor2;
  engine::Ref<engine::Node> rightDoor1;
  engine::Ref<engine::Node> rightDoor2;
  float animTimer = 0.0f;
  // 0 the outer leaves move, 1 the inner ones.
  int32_t animStage = 0;

  void SetOpenColl() override;
  void SetCloseColl() override;
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the container's update: the two stages of the leaves.
  void LateUpdate() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

 private:
  void PlaceOuter(float x);
  void PlaceInner(float x);
};

}  // namespace items
