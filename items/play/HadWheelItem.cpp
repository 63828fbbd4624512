/*
 * Turns both tyres by one shared angle while isDrag is set; the angle is kept between drags, so
 * the next one carries on from there.
 */
#include "items/play/HadWheelItem.h"

#include <utility>

#include "core/ZPTransform.h"
#include "engine/Time.h"

namespace play {

void HadWheelItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  leftTyre = FindModelChild("LeftTyre");
  rightTyre = FindModelChild("RightTyre");
}

void HadWheelItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isDrag) return;
  angle -= SPEED * engine::Time::GetDeltaTime();
  core::ZPTransform::SetLocalRotationZ(leftTyre.Get(), angle);
  core::ZPTransform::SetLocalRotationZ(rightTyre.Get(), angle);
}

}  // namespace play
