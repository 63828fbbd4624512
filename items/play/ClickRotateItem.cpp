#include "items/play/ClickRotateItem.h"

#include <algorithm>

#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "engine/Time.h"

namespace play {

void ClickRotateItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  wheel = backMask ? backMask->FindChild("Wheel") : nullptr;
  if (!wheel) core::Trace::LogWarning("物件" + itemData()->id + " 未配置Back/Wheel");
}

void ClickRotateItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  rotateSpeed = std::min(rotateSpeed + ADD_SPEED, MAX_SPEED);
}

void ClickRotateItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (rotateSpeed <= 0.0f) return;
  const float dt = engine::Time::GetDeltaTime();
  // The speed is lowered before it is used, so the last step may turn a hair backwards.
  rotateSpeed -= MINUS_SPEED * dt;
  rotateVal += rotateSpeed * dt;
  core::ZPTransform::SetLocalRotationZ(wheel.Get(), rotateVal);
}

}  // namespace play
