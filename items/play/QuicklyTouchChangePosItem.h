#pragma once
// A model that glides between two positions on a tap: where it rests and the world position
// of its child "EndPoint", in one second. The position it is at (or gliding to) is saved.
#include <cstdint>

#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace play {

class QuicklyTouchChangePosItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(QuicklyTouchChangePosItem, items::BaseItem)

 public:
  enum class State : int32_t { OriginalPoint = 0, EndPoint = 1 };

  State state = State::OriginalPoint;
  engine::Vector2 originalPoint;
  engine::Vector2 endPoint;
  bool isPlayAnim = false;
  float animTimer = 0.0f;
  engine::Vector2 startPos;
  engine::Vector2 endPos;
  engine::Vector2 tempPos;
  // The two positions have been taken (by the reset after loading, or by the first tap of
  // an item created in play).
  bool hasPoints = false;

  void LateUpdate() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The model jumps to the position of `val` (0 where it rests, any other the end point).
  void SetState(int32_t val);

 private:
  void TakePoints();
  void PutModel(engine::Vector2 point);
};

}  // namespace play
