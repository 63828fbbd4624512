#pragma once
// A tap plays the kind's first drag sound once to its end, with the drag effect shown
// meanwhile; taps while it plays are ignored.
#include "items/framework/BaseItem.h"

namespace play {

class ClickAudioItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickAudioItem, items::BaseItem)

 public:
  static constexpr float DRAG_EFFECT_Z = -0.0004f;

  bool isPlaying = false;

  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

  void PlayAudio();
  // Ends the sound and the effect at once.
  void StopAudio();
};

}  // namespace play
