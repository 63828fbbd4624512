/*
 * Rocks the model's "Tool" node while the item is dragged: `counter` runs up and down between -1
 * and 1, starting from the middle on each touch, and the release straightens the node.
 */
#include "items/play/CarToolItem.h"

#include <utility>

#include "core/ZPTransform.h"
#include "engine/Time.h"

namespace play {

void CarToolItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  tool = FindModelChild("Tool");
}

void CarToolItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  counter = 0.0f;
  isAdd = true;
}

void CarToolItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isDrag) return;
  const float step = COUNT_SPEED * engine::Time::GetDeltaTime();
  counter += isAdd ? step : -step;
  // Clamped before turning round, so the swing stays within its limit: 0.95 plus a step of 0.08
  // becomes 1, and the next such step gives 0.92.
  if (counter >= 1.0f) {
    counter = 1.0f;
    isAdd = false;
  } else if (counter <= -1.0f) {
    counter = -1.0f;
    isAdd = true;
  }
  core::ZPTransform::SetLocalRotationZ(tool.Get(), MAX_ANGLE * counter);
}

void CarToolItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  core::ZPTransform::SetLocalRotationZ(tool.Get(), 0.0f);
}

}  // namespace play
