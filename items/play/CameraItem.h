#pragma once
// Cameras that hand out pictures, up to a number per camera. CameraItem: a tap on its lens
// prints the first photo of its kind. CameraBItem: a tap anywhere prints a photo of the
// current place. CameraCItem and CameraDItem carry a live view shown on their "Plane" and
// copy it into the picture they hand out; C slides on a rail, D keeps its view inside the
// map and shoots from its "BtnTakePhoto".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Texture.h"
#include "items/framework/BaseItem.h"

namespace play {

class CameraItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CameraItem, items::BaseItem)

 public:
  engine::Ref<engine::Node> cameraTrans;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

class CameraBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CameraBItem, items::BaseItem)

 public:
  static constexpr float DROP_BELOW = 0.45f;

  // The photos of the place, built on the first tap; an empty list stays empty.
  std::optional<std::vector<std::string>> createIds;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

class CameraCItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CameraCItem, items::BaseItem)

 public:
  static constexpr int32_t TEXTURE_W = 120;
  static constexpr int32_t TEXTURE_H = 80;
  static constexpr float DROP_BELOW = 1.9f;

  std::shared_ptr<engine::Texture> texture;
  engine::Ref<engine::Camera> myCamera;
  bool canMove = false;
  float minX = 0.0f;
  float maxX = 0.0f;
  float lastTouchX = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void OnDestroy() override;

  // The live view copied into a picture the camera just made.
  void TakePicture(items::BaseItem& picture) const;
};

class CameraDItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CameraDItem, items::BaseItem)

 public:
  static constexpr float CAMERA_Z = -0.7f;
  static constexpr float DROP_BELOW = 0.1f;

  std::shared_ptr<engine::Texture> texture;
  engine::Ref<engine::Camera> myCamera;
  engine::Ref<engine::Node> myCameraTrans;
  float minX = 0.0f;
  float maxX = 0.0f;
  float minY = 0.0f;
  float maxY = 10.24f;
  float cameraHalfH = 0.0f;
  float cameraHalfW = 0.0f;
  engine::Vector2 originalCameraPos;
  int32_t textureH = 100;
  int32_t textureW = 150;
  engine::Vector2 lastPosition;
  engine::Ref<engine::Node> btnTakePhoto;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void Update() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void OnDestroy() override;

  // The view centred over the item but kept inside the map.
  void CheckCamera();
  // The live view copied into a picture the camera just made.
  void TakePicture(items::BaseItem& picture) const;

 private:
  bool HitsButton(engine::Vector2 point) const;
};

}  // namespace play
