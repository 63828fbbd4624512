#pragma once
// The slide sends anything put on it above its foot sliding down its curve to the foot.
// The kind's configuration text "left" makes a slide whose slope rises to the right of its
// foot; anything else the mirrored one.
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class SlideItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SlideItem, items::BaseItem)

 public:
  // The surface rises 0.4 × distance^1.5 from the foot.
  static constexpr float CURVE = 0.4f;
  static constexpr float CURVE_POWER = 1.5f;
  // An item at most this far above the foot stays where it is.
  static constexpr float START_HEIGHT = 0.01f;

  float GetSlideY(engine::Vector2 originalPoint, float curX) override;
  void LateUpdate() override;

 private:
  bool IsLeft() const;
};

}  // namespace play
