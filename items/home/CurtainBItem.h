#pragma once
// A roller blind the player drags up and down with a finger, one to one, between the heights
// of the item's markers "MinY" and "MaxY". The item is never dragged as a whole; its height
// is saved.
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class CurtainBItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CurtainBItem, BaseItem)

 public:
  float lastTouchY = 0.0f;
  // The blind's travel: local y of the item's own children "MinY" and "MaxY".
  float minY = 0.0f;
  float maxY = 0.0f;
  // The model's local y; 0 until the blind is moved.
  float curY = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Silent and without a drag: only notes the finger.
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // Clamped into the travel.
  void SetCurY(float y);
};

}  // namespace items
