#pragma once
// A live camera with four buttons: the shutter, two zoom buttons and a filter button. The
// shutter starts a white flash; at its peak the camera hands out a picture of its live view
// passed through the chosen colour filter. Filter and zoom are saved with the item.
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Texture.h"
#include "items/framework/BaseItem.h"

namespace play {

class CameraEItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CameraEItem, items::BaseItem)

 public:
  enum class AnimStage : int32_t { Static = 0, FlashAppear = 1, FlashDisappear = 2 };
  enum class Filter : int32_t { Null = 0, Sun = 1, Colorful = 2, Inverse = 3, BlackEdge = 4, Grey = 5 };
  // Size1 close, Size2 wide.
  enum class ViewType : int32_t { Size1 = 0, Size2 = 1 };

  static constexpr float CAMERA_Z = -0.7f;
  // The flash rises in 1/10 s and fades in 1/3 s.
  static constexpr float FLASH_APPEAR_SPEED = 10.0f;
  static constexpr float FLASH_DISAPPEAR_SPEED = 3.0f;
  static constexpr float SIZE1_ORTHOGRAPHIC = 1.0f;
  static constexpr float SIZE2_ORTHOGRAPHIC = 1.8f;
  static constexpr engine::Vector2 SIZE1_POSITION{0.03f, 2.2f};
  static constexpr engine::Vector2 SIZE2_POSITION{0.03f, 1.6f};
  // The colourful tint spreads over this share of the screen height.
  static constexpr float FILTER_SCREEN_SHARE = 0.2f;

  AnimStage animStage = AnimStage::Static;
  float animTimer = 0.0f;
  engine::Ref<engine::SpriteRenderer> flashMask;
  std::shared_ptr<engine::Texture> texture;
  engine::Ref<engine::Camera> myCamera;
  engine::Ref<engine::Node> myCameraTrans;
  Filter filter = Filter::Null;
  ViewType viewType = ViewType::Size1;
  int32_t textureH = 136;
  int32_t textureW = 150;
  engine::Ref<engine::Node> btnTakePhoto;
  engine::Ref<engine::Node> btnView1;
  engine::Ref<engine::Node> btnView2;
  engine::Ref<engine::Node> btnChangeFilter;
  int32_t fliterH = 0;
  int32_t fliterW = 0;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;
  void OnDestroy() override;

  // An index outside the filter button's children becomes Null.
  void SetFilter(int32_t index);
  void SetViewType(int32_t index);
  // The shutter's pressed look.
  void SetBtnState(engine::Node* button, bool isDown);
  // The picture of the flash's peak, made, filled and dropped; null when none is made.
  items::BaseItem* CreatePhoto();
  // The live view, filtered, copied into a picture the camera just made.
  void TakePicture(items::BaseItem& picture) const;
  // RGB bytes of `pixels` (bottom row first) under the current filter.
  std::vector<uint8_t> GetFilterData(const std::vector<engine::Color>& pixels, int32_t width, int32_t height) const;
  engine::Color32 ApplyFilter(const engine::Color& colour, int32_t x, int32_t y) const;

 private:
  void StepFlash(float dt);
  void SetFlashAlpha(float alpha);
};

}  // namespace play
