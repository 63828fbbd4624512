/*
 * Runs the spring back in every late update and decides on release whether it is wanted: a
 * character as parent cancels it, and anything else sends the tool home.
 */
#include "items/framework/LinkRopeItem.h"

#include "characters/CharacterItem.h"
#include "scene/TouchEventData.h"

namespace items {

void LinkRopeItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { HadRopeItem::Init(std::move(data)); }

void LinkRopeItem::LateUpdate() {
  HadRopeItem::LateUpdate();
  UpdatePutBackAnim();
}

void LinkRopeItem::TouchDown(scene::TouchEventData& touchEventData) {
  HadRopeItem::TouchDown(touchEventData);
  // Has no effect during the drag, as UpdatePutBackAnim returns early while isDrag is set.
  needBack = true;
}

void LinkRopeItem::ResetState() {
  HadRopeItem::ResetState();
  InitPlaceItem();
}

void LinkRopeItem::TouchUp(scene::TouchEventData& touchEventData) {
  HadRopeItem::TouchUp(touchEventData);
  // The parent is read after the base has handled the release.
  if (dynamic_cast<characters::CharacterItem*>(parentItem.Get())) {
    needBack = false;
    return;
  }
  PutBackPlaceItem();
}

}  // namespace items
