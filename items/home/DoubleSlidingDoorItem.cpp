/*
 * Runs a container whose doors slide in two stages, first the outer nodes and then the nodes
 * nested in them. A touch switches the state and starts the animation; LateUpdate moves the stage
 * in progress by one shared timer and returns to Static after the second. ResetState skips the
 * motion and places both pairs at their end positions.
 */
#include "items/home/DoubleSlidingDoorItem.h"

#include <charconv>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace items {

namespace {

// Four numbers split at commas, or none.
bool ParseFour(const std::string& text, float (&out)[4]) {
  size_t start = 0;
  for (int32_t i = 0; i < 4; ++i) {
    const size_t comma = text.find(',', start);
    // The first three parts must end at a comma and the fourth must not, so "1,2,3" and
    // "1,2,3,4,5" both fail.
    if ((i < 3) != (comma != std::string::npos)) return false;
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    while (!part.empty() && part.back() == ' ') part.pop_back();
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out[i]);
    // The number must use up the whole part: "7.5" passes, while "7.5m" and an empty part fail.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return false;
    start = comma + 1;
  }
  return true;
}

}  // namespace

void DoubleSlidingDoorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  ContainerItem::Init(std::move(data));
  doors.Find(*this, CONFIG_ERROR);
  leftDoor1 = FindModelChild("LeftDoor");
  leftDoor2 = FindModelChild("LeftDoor/Door");
  rightDoor1 = FindModelChild("RightDoor");
  rightDoor2 = FindModelChild("RightDoor/Door");
  // Parsed into a local array, since a failure at a later part leaves the earlier entries written;
  // the defaults are replaced only when all four numbers are valid.
  float distances[4];
  if (itemData() && ParseFour(itemData()->scriptParams, distances)) {
    door1MinX = distances[0];
    door1MaxX = distances[1];
    door2MinX = distances[2];
    door2MaxX = distances[3];
  }
}

void DoubleSlidingDoorItem::SetOpenColl() { doors.Take(true); }

void DoubleSlidingDoorItem::SetCloseColl() { doors.Take(false); }

void DoubleSlidingDoorItem::ResetState() {
  ContainerItem::ResetState();
  const bool isOpen = state == State::Open;
  // The two pairs run opposite ways: open is the outer maximum but the inner minimum, by default
  // 12.35 and 0.35.
  PlaceOuter(isOpen ? door1MaxX : door1MinX);
  PlaceInner(isOpen ? door2MinX : door2MaxX);
}

void DoubleSlidingDoorItem::QuicklyTouch(scene::TouchEventData& /*touchEventData*/) {
  // Touches during the slide are ignored, so a stage never reverses halfway.
  if (anim != Anim::Static) return;
  // The state, and with it the door boxes, switches before the leaves move.
  if (state == State::Open) {
    anim = Anim::Close;
    PlayOCSound(false);
    SetState(State::Close);
  } else {
    anim = Anim::Open;
    PlayOCSound(true);
    SetState(State::Open);
  }
  animTimer = 0.0f;
  animStage = 0;
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
}

void DoubleSlidingDoorItem::LateUpdate() {
  if (anim == Anim::Static) return;
  animTimer += engine::Time::GetDeltaTime() * STAGE_SPEED;
  // The clamp puts the leaves exactly on their end position in a stage's last frame, even when the
  // timer overshoots 1.
  const float t = engine::Mathf::Clamp01(animTimer);
  const bool opening = anim == Anim::Open;
  if (animStage == 0) {
    PlaceOuter(opening ? engine::Mathf::Lerp(door1MinX, door1MaxX, t) : engine::Mathf::Lerp(door1MaxX, door1MinX, t));
  } else {
    PlaceInner(opening ? engine::Mathf::Lerp(door2MaxX, door2MinX, t) : engine::Mathf::Lerp(door2MinX, door2MaxX, t));
  }
  if (animTimer < 1.0f) return;
  // The overshoot is dropped, so the inner stage starts from 0 in the next frame.
  animTimer = 0.0f;
  if (animStage == 0) {
    animStage = 1;
  } else {
    animStage = 0;
    anim = Anim::Static;
  }
}

// The leaves mirror each other: x = 7.5 puts the left one at -7.5 and the right one at 7.5.
void DoubleSlidingDoorItem::PlaceOuter(float x) {
  core::ZPTransform::SetLocalX(leftDoor1.Get(), -x);
  core::ZPTransform::SetLocalX(rightDoor1.Get(), x);
}

// x is local to the outer leaf and the signs are the reverse of PlaceOuter, so a positive x shifts
// each inner leaf back towards the middle.
void DoubleSlidingDoorItem::PlaceInner(float x) {
  core::ZPTransform::SetLocalX(leftDoor2.Get(), x);
  core::ZPTransform::SetLocalX(rightDoor2.Get(), -x);
}

}  // namespace items
