#pragma once
// The scanner: the finger moves its scanning head inside the machine's frame while the rail
// stays put; its screen pans its picture against the head.
#include <memory>

#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class ScannerDisplayerItem;

class ScannerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ScannerItem, BaseItem)

 public:
  static constexpr float POLE_Z = 0.00001f;
  static constexpr int32_t SAVE_DECIMALS = 3;

  engine::Ref<engine::Node> pole;
  engine::Vector2 originalModelPos;
  float originalPoleX = 0.0f;
  engine::Vector2 lastTouchPoint;
  // The head's limits from its place at set-up.
  float minX = -1.0f;
  float maxX = 0.0f;
  float minY = -0.5f;
  float maxY = 1.7f;
  engine::Ref<ScannerDisplayerItem> displayer;
  float curX = 0.0f;
  float curY = 0.0f;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base touch: the head moves, the scanner is never lifted.
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Moves the head to the model local (x, y), kept inside its limits.
  void SetModelPosition(float x, float y);
};

}  // namespace items::care
