/*
 * Slides the model along its local x between 0 and RIGHT_POSITION. A tap picks the direction from
 * the current side, flips the saved side at once and starts the timer, and LateUpdate moves the
 * model until the second is over.
 */
#include "items/home/SlidingDoorItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace items {

void SlidingDoorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // Any saved value other than 1, or no archive data, puts the door on the left.
  state = archiveData && archiveData->state == static_cast<int32_t>(State::Right) ? State::Right : State::Left;
  if (state == State::Right) core::ZPTransform::SetLocalX(model.Get(), RIGHT_POSITION);
  // The mask hangs under the item itself, in front of the model.
  core::ZPTransform::SetLocalZ(GetNode()->FindChild("Mask"), -0.00001f);
}

void SlidingDoorItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // A tap in mid-slide is dropped, since both directions start from a fixed end.
  if (anim != Anim::Static) return;
  // The direction is chosen from the old side, so this must come before the flip. Saving in
  // mid-slide therefore stores the side the door is heading for.
  anim = state == State::Right ? Anim::MoveLeft : Anim::MoveRight;
  state = state == State::Right ? State::Left : State::Right;
  core::AudioManager::Instance().PlaySound("sound_sliding_door", 0);
  animTimer = 0.0f;
}

void SlidingDoorItem::LateUpdate() {
  if (anim == Anim::Static) return;
  animTimer += engine::Time::GetDeltaTime();
  // A last frame that takes the timer from 0.98 to 1.03 is cut to 1, so the door stops exactly at
  // its end. After 0.25 seconds of a move right, x is 0.935.
  const float t = std::min(animTimer, 1.0f);
  const float x = anim == Anim::MoveRight ? engine::Mathf::Lerp(0.0f, RIGHT_POSITION, t)
                                           : engine::Mathf::Lerp(RIGHT_POSITION, 0.0f, t);
  core::ZPTransform::SetLocalX(model.Get(), x);
  // Cleared only after x is worked out, because the direction is read from anim.
  if (animTimer >= 1.0f) anim = Anim::Static;
}

void SlidingDoorItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
