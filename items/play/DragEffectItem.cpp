/*
 * Switches the node held in dragEfc on at touch down and off at touch up, after the base handling,
 * and without such a node leaves just the base behaviour.
 */
#include "items/play/DragEffectItem.h"

namespace play {

void DragEffectItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  if (engine::Node* efc = dragEfc.Get()) efc->SetActive(true);
}

void DragEffectItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  if (engine::Node* efc = dragEfc.Get()) efc->SetActive(false);
}

}  // namespace play
