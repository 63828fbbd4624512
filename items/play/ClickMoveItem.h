#pragma once
// A part that slides between two heights on a tap: from where the model rests to that height
// plus the local y of its child "EndPoint", in two seconds, and back on the next tap. The
// end it is at (or moving to) is saved.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace play {

class ClickMoveItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickMoveItem, items::BaseItem)

 public:
  enum class Point : int32_t { StartPoint = 0, EndPoint = 1 };

  // Per second of the move: it takes two seconds.
  static constexpr float MOVE_SPEED = 0.5f;

  Point curPoint = Point::StartPoint;
  // Model local y of the two ends.
  float startPoint = 0.0f;
  float endPoint = 0.0f;
  bool isPlayAnim = false;
  float animTimer = 0.0f;
  float startVal = 0.0f;
  float endVal = 0.0f;
  // The ends have been taken (by the reset after loading, or by the first tap of an item
  // created in play).
  bool hasPoints = false;

  void LateUpdate() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

 private:
  // The ends from the model's height now, and the model put at the record's end.
  void TakePoints();
};

}  // namespace play
