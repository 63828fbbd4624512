#pragma once
// A video camera on a rail that films the place live onto its own small monitor and onto a
// wall screen found by the screen's kind id; a tap switches both on or off. The screen
// (VidiconDisplayerItem) only shows what the camera gives it.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Camera.h"
#include "engine/Texture.h"
#include "items/framework/BaseItem.h"

namespace play {

class VidiconDisplayerItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(VidiconDisplayerItem, items::BaseItem)

 public:
  std::shared_ptr<engine::Texture> texture;
  bool isOpen = false;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;

  // Shown on "Plane" through "_MainTex".
  void SetTexture(std::shared_ptr<engine::Texture> value);
  // "Plane" and "Content" shown exactly when open.
  void SetState(bool value);
};

class VidiconItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(VidiconItem, items::BaseItem)

 public:
  // Open: filming (a new camera's state).
  enum class State : int32_t { Open = 0, Close = 1 };

  static constexpr int32_t TEXTURE_W = 520;
  static constexpr int32_t TEXTURE_H = 270;
  static constexpr float CAMERA_Z = -0.8f;

  State state = State::Open;
  std::shared_ptr<engine::Texture> texture;
  engine::Ref<engine::Camera> myCamera;
  engine::Ref<VidiconDisplayerItem> displayer;
  engine::Ref<engine::Node> plane;
  bool canMove = false;
  float minX = 0.0f;
  float maxX = 0.0f;
  float lastTouchX = 0.0f;
  std::string displayerId;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void ResetState() override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  // A depth change never moves the filming camera off its z.
  void UpdateFrontDepth() override;
  void PackData(nlohmann::ordered_json& obj) override;
  void OnDestroy() override;

  void UpdateCameraZ();
  // The linked screen, looked up once found; null while the place has none.
  VidiconDisplayerItem* GetDisplayer();
  void SetState(int32_t value);
};

}  // namespace play
