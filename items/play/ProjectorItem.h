#pragma once
// Projectors with a power button "Btn". The slide projector shows a picture of its screen
// "Displayer": a tap on the screen steps to the next, a slide put on it shows the picture the
// slide names. The sky projector shows its dome and a blinking eye while on, turns the items
// put onto it slowly round on five rings, and drops them all when switched off.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/SpriteAssets.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items {

class ProjectorItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ProjectorItem, BaseItem)

 public:
  engine::Ref<engine::Node> displayer;
  engine::Ref<engine::Node> btn;
  engine::Ref<engine::Node> openTrans;
  engine::Ref<engine::Node> closeTrans;
  engine::Ref<engine::BoxCollider2D> displayerColl;
  bool isClose = false;
  int32_t displayerIndex = 0;
  engine::Ref<core::SpriteAssets> spriteAssets;
  engine::Ref<engine::SpriteRenderer> displayerSprite;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  bool CanPlaceItem(BaseItem* item) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void IsClose(bool value);
  // A value outside the pictures shows picture 0.
  void SetDisplayerIndex(int32_t value);
};

// One item turning on the sky projector.
class ProjectorBItemData {
 public:
  engine::Ref<BaseItem> item;
  float dist = 0.0f;
  float targetDist = 0.0f;
  // The current angle, radians.
  float timer = 0.0f;
  // Half the item's height: its pivot stands this far below its centre.
  float difY = 0.0f;
  bool isInit = false;
  float moveSpeed = 0.5f;
  float rotateSpeed = 0.2f;

  // The record of an item just attached, from its local position.
  void Init(BaseItem* attached);
  void UpdatePosition(float deltaTime);
  // The ring an item at `dist` from the origin glides to.
  static float RingFor(float dist);
};

class ProjectorBItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ProjectorBItem, BaseItem)

 public:
  engine::Ref<engine::Node> displayer;
  engine::Ref<engine::Node> btn;
  engine::Ref<engine::Node> centerPoint;
  engine::Ref<engine::Node> eye;
  engine::Ref<engine::BoxCollider2D> displayerColl;
  bool isClose = false;
  std::vector<ProjectorBItemData> items;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void IsClose(bool value);
};

}  // namespace items
