/*
 * Init keeps the model's resting height, a tap sets the phase to zero, and LateUpdate lowers the
 * model from that height until the phase reaches pi.
 */
#include "items/play/ClickFloatItem.h"

#include <cmath>
#include <numbers>

#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void ClickFloatItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (model) originalY = model->GetLocalPosition().y;
}

void ClickFloatItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isPlayAnim) return;
  animTimer = 0.0f;
  isPlayAnim = true;
  PlaySound(core::AudioConst::BTN_1);
}

void ClickFloatItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  animTimer += PHASE_SPEED * engine::Time::GetDeltaTime();
  if (animTimer < std::numbers::pi_v<float>) {
    // The offset is taken from the resting height, not the current one, so frame steps do not add
    // up.
    core::ZPTransform::SetLocalY(model.Get(), originalY - DIP_DEPTH * std::sin(animTimer));
  } else {
    // Restores the exact height, as the last sine step need not have ended at zero.
    core::ZPTransform::SetLocalY(model.Get(), originalY);
    isPlayAnim = false;
  }
}

}  // namespace play
