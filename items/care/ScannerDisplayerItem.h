#pragma once
// The scanner's screen: an enlarged picture that pans against the scanning head and is lit
// while a child stands on the vibration platform.
#include <memory>

#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class ScannerDisplayerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ScannerDisplayerItem, BaseItem)

 public:
  static constexpr float DISPLAYER_Z = 0.00001f;
  // The picture moves 0.3 as far sideways as the head and 0.91 as far up and down, against it.
  static constexpr float PAN_X = -0.3f;
  static constexpr float PAN_Y = -0.91f;

  engine::Ref<engine::Node> displayer;
  engine::Vector2 originalPos;
  float curX = 0.0f;
  float curY = 0.0f;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The picture as drawn (true) or black (false).
  void IsShowDisplayer(bool val);
  // Pans the picture for a head offset (x, y).
  void SetRelativePosition(float x, float y);

 private:
  void PlacePicture();
};

}  // namespace items::care
