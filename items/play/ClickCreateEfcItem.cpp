/*
 * A tap on a kind with an effect plays the button sound and shows the effect at "CreatePoint";
 * without that child only the sound is played.
 */
#include "items/play/ClickCreateEfcItem.h"

#include "core/consts/AudioConst.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void ClickCreateEfcItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  const scene::ItemData* data = itemData();
  if (!data || data->effect.empty()) return;
  PlaySound(core::AudioConst::BTN_1);
  if (engine::Node* point = model ? model->FindChild("CreatePoint") : nullptr) {
    ShowEffect(data->effect, point->GetPosition(), EFFECT_TIME);
  }
}

}  // namespace play
