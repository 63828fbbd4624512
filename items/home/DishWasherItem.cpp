/*
 * Watches the container's door animation for the frame in which it ends open, and only then plays
 * a sound and shows an effect.
 */
#include "items/home/DishWasherItem.h"

#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "items/play/PlayItemSupport.h"

namespace items {

void DishWasherItem::LateUpdate() {
  if (anim == Anim::Static) return;
  ContainerItem::LateUpdate();
  // The animation was running before the base update, so this passes only in the frame that ends
  // it; a closing door ends without the sparkle.
  if (anim != Anim::Static || state != State::Open) return;
  play::PlaySound(core::AudioConst::BLINK);
  play::ShowEffect(core::EffectConst::BLINK_1, GetPosition() + engine::Vector3(0.0f, BLINK_Y, BLINK_Z), BLINK_TIME);
}

}  // namespace items
