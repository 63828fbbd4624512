#include "items/play/SlideItem.h"

#include <cmath>

namespace play {

bool SlideItem::IsLeft() const {
  const scene::ItemData* kind = itemData();
  return kind && kind->scriptParams == "left";
}

float SlideItem::GetSlideY(engine::Vector2 originalPoint, float curX) {
  // The distance from the foot up the slope; the foot's height beyond it.
  const float along = IsLeft() ? curX - originalPoint.x : originalPoint.x - curX;
  if (along <= 0.0f) return originalPoint.y;
  return originalPoint.y + CURVE * std::pow(along, CURVE_POWER);
}

void SlideItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!archiveData) return;
  const engine::Vector3 foot = GetPosition();
  const bool left = IsLeft();
  // Last to first: a slide started here never changes the list, but keep the order.
  for (auto it = childItems.rbegin(); it != childItems.rend(); ++it) {
    BaseItem* child = it->Get();
    if (!child || !child->IsStatic()) continue;
    if (child->GetPosition().y - foot.y < START_HEIGHT) continue;
    child->StartSlide({foot.x, foot.y}, left, this);
  }
}

}  // namespace play
