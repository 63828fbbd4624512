/*
 * Keeps touch on the cabin and its riders in step with its state, both when the state changes and
 * when a rider is put in later.
 */
#include "items/play/CarrierCabinItem.h"

namespace play {

bool CarrierCabinItem::AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType,
                                  bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  // A rider attached after the cabin closed missed SetState's pass over the children.
  if (attached && state == State::Close && item) item->SetAllCollidersEnabled(false);
  return attached;
}

void CarrierCabinItem::SetState(int32_t value) {
  state = static_cast<State>(value);
  const bool open = state != State::Close;
  SetPlatformColliderEnable(open);
  SetChildsColliderEnabled(open);
}

}  // namespace play
