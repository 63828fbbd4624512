#pragma once
// A model part the finger pulls up and down between the configured local heights
// ("min,max"); the item itself does not move. The height is saved.
#include "items/framework/BaseItem.h"

namespace play {

class TouchMoveItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TouchMoveItem, items::BaseItem)

 public:
  float MAX_MODEL_Y = 0.0f;
  float MIN_MODEL_Y = 0.0f;
  float lastTouchY = 0.0f;
  float modelY = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Only remembers the finger: no click sound, no drag.
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The model at local y `val`, inside the bounds.
  void SetModelY(float val);

 private:
  float ClampY(float val) const;
};

}  // namespace play
