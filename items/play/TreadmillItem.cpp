/*
 * Runs a belt whose one state value sets the speed, from which the frame interval, the sway and
 * the slimming clock all follow. Init records the belt's interval and the platform's rest place
 * first, since later code works from those. Taps go through SetState; attaching and releasing
 * start and stop the belt, and LateUpdate advances the sway and the clock while childItems has
 * entries. The platform is moved through SetPlatformLocalPosition, which measures from the
 * recorded rest place, so offsets do not build up.
 */
#include "items/play/TreadmillItem.h"

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

namespace {

constexpr int32_t STATE_COUNT = 3;
// Belt pace and the number shown, by state.
constexpr float SPEEDS[STATE_COUNT] = {0.4f, 0.8f, 1.0f};
constexpr int32_t NUMBERS[STATE_COUNT] = {40, 80, 120};

}  // namespace

void TreadmillItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  engine::Node* animNode = FindModelChild("Anim");
  trackAnim = animNode ? animNode->GetComponent<core::FrameAnimation>() : nullptr;
  // Has to be read before SetState below, which overwrites the interval; later intervals are
  // worked out from this one.
  if (core::FrameAnimation* anim = trackAnim.Get()) trackAnimOriginalSpeed = anim->interval;
  if (engine::Node* platform = platforms.empty() ? nullptr : platforms.front().Get()) {
    const engine::Vector3 p = platform->GetLocalPosition();
    originalPlatformPos = {p.x, p.y};
  } else if (const scene::ItemData* kind = itemData(); !kind || kind->canPlaceTypes.empty()) {
    // With place types the item base has logged it already; the belt then never sways.
    core::Trace::LogError("物件" + (kind ? kind->id : std::string()) + "未配置平台检测区域");
  }
  spriteAssets = model ? model->GetComponent<core::SpriteAssets>() : nullptr;
  numTrans = FindModelChild("Num");
  // A saved speed outside the three reads as the first.
  const int32_t saved = data ? data->state : 0;
  SetState(saved >= 0 && saved < STATE_COUNT ? saved : 0);
}

void TreadmillItem::SetState(int32_t value) {
  state = static_cast<State>(value);
  // The entries of SPEEDS are all above zero, which the division below relies on. At 0.4 an
  // interval of 0.1 becomes 0.25, so the frames change more slowly.
  if (value >= 0 && value < STATE_COUNT) speed = SPEEDS[value];
  UpdateNumber();
  if (core::FrameAnimation* anim = trackAnim.Get()) anim->interval = trackAnimOriginalSpeed / speed;
}

void TreadmillItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  PlaySound(core::AudioConst::BTN_1);
  switch (state) {
    case State::A:
      SetState(static_cast<int32_t>(State::B));
      break;
    case State::B:
      SetState(static_cast<int32_t>(State::C));
      break;
    default:
      SetState(static_cast<int32_t>(State::A));
      break;
  }
}

void TreadmillItem::UpdateNumber() {
  const auto i = static_cast<int32_t>(state);
  // An empty belt shows 0 whatever the speed, which is why attaching and releasing refresh the
  // display too.
  const int32_t shown = childItems.empty() || i < 0 || i >= STATE_COUNT ? 0 : NUMBERS[i];
  SetNumber(shown, numTrans.Get());
}

void TreadmillItem::SetNumber(int32_t num, engine::Node* numNode) {
  if (!numNode) return;
  // The digit renderers are looked up once, on the first call that has a node. Child "0" is the
  // hundreds place.
  if (!numRendersTaken) {
    numRendersTaken = true;
    for (int32_t i = 0; i < 3; ++i) {
      engine::Node* digit = numNode->FindChild(std::to_string(i));
      numRenders[i] = digit ? digit->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
  }
  // Hundreds, tens and units, with leading zeros.
  const int32_t digits[3] = {num / 100 % 10, num / 10 % 10, num % 10};
  // 40 is drawn as 0, 4, 0 and 120 as 1, 2, 0.
  for (int32_t i = 0; i < 3; ++i) {
    ShowNamedSprite(numRenders[i].Get(), spriteAssets.Get(), std::to_string(digits[i]));
  }
}

void TreadmillItem::SetPlatformLocalPosition(float x, float y) {
  curDifX = x;
  curDifY = y;
  engine::Node* platform = platforms.empty() ? nullptr : platforms.front().Get();
  if (!platform) return;
  const engine::Vector3 p = platform->GetLocalPosition();
  // x and y are offsets from the rest place, not steps from the current one; z stays as it is.
  platform->SetLocalPosition({originalPlatformPos.x + x, originalPlatformPos.y + y, p.z});
}

bool TreadmillItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType,
                               bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  // Runs for each item that gets on, so a second one restarts the sway from the middle and the
  // clock from zero.
  if (attached) {
    if (core::FrameAnimation* anim = trackAnim.Get()) anim->Continue();
    SetPlatformLocalPosition(0.0f, 0.0f);
    isMoveRight = true;
    stayTimer = 0.0f;
    UpdateNumber();
  }
  return attached;
}

void TreadmillItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  // While another item remains, the belt, the sway and the number carry on.
  if (!childItems.empty()) return;
  if (core::FrameAnimation* anim = trackAnim.Get()) anim->Stop();
  SetPlatformLocalPosition(0.0f, 0.0f);
  SetNumber(0, numTrans.Get());
}

void TreadmillItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (childItems.empty()) return;
  const float dt = engine::Time::GetDeltaTime();
  Sway(dt);
  Slim(dt);
}

void TreadmillItem::Sway(float dt) {
  // At speed 0.4 a crossing from -0.1 to 0.1 takes half a second, at 1.0 a fifth. The clamp below
  // keeps a long frame from overshooting.
  curDifX += isMoveRight ? speed * dt : -speed * dt;
  if (curDifX >= MAX_DIF) {
    curDifX = MAX_DIF;
    isMoveRight = false;
  } else if (curDifX <= -MAX_DIF) {
    curDifX = -MAX_DIF;
    isMoveRight = true;
  }
  SetPlatformLocalPosition(curDifX, curDifY);
}

void TreadmillItem::Slim(float dt) {
  // Counts belt time, so the check comes after 5 s at speed 0.4, 2.5 s at 0.8 and 2 s at 1.0.
  stayTimer += speed * dt;
  if (stayTimer < THIN_TIME) return;
  // Only the first item on the belt.
  SlimPet(childItems.front().Get());
  // Time beyond the limit is dropped, so one long frame brings one check.
  stayTimer = 0.0f;
}

void TreadmillItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // The enum's numbers are the saved form; renumbering State would change what existing saves
  // mean.
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace play
