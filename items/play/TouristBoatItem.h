#pragma once
// The tourist boat bobs on the water and, at a tap, sails slowly to a landing 19 units to
// the left of its home, and back at the next tap; it keeps which landing it is at.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class TouristBoatItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TouristBoatItem, items::BaseItem)

 public:
  enum class Point : int32_t { Origin = 0, End = 1 };

  // The far landing lies this far left of home.
  static constexpr float MOVE_DIST = 19.0f;

  Point point = Point::Origin;
  bool isMoving = false;
  float moveSpeed = 0.5f;
  float startX = 0.0f;
  float endX = 0.0f;
  float curX = 0.0f;
  float floatTimer = 0.0f;
  float floatRange = 0.1f;
  float originalModelY = 0.0f;
  float originalX = 0.0f;
  float originalY = 0.0f;
  float originalPlaceX = 0.0f;
  float originalPlaceY = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void ResetState() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetBoatX(float x);
  void SetPoint(int32_t value);
  void LateUpdateFloat();

 private:
  float LandingX(Point at) const { return at == Point::End ? originalX - MOVE_DIST : originalX; }
};

}  // namespace play
