/*
 * A tap draws the result first and the spin then only plays it out: QuicklyTouch resets the reels
 * and calls DrawResult, and LateUpdate drives everything after that through the anim state. Roll
 * moves the reels until the third has finished, then goes to Static on a loss or to Success on a
 * win, where a short wait comes before the prize. createItemId carries the outcome between these
 * steps, empty meaning no prize. Each reel is a strip of three icons that slides down while its
 * bottom icon is moved back to the top.
 */
#include "items/play/SlotMachineItem.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/framework/DepthSystem.h"
#include "items/framework/NewItemBurst.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace play {

namespace {

// Tiny z steps that keep the layers apart. From lowest to highest z the order is light, mask, back
// mask 1, back mask 2, and it must survive any change of these values.
constexpr float MASK_Z = -0.00002f;
constexpr float LIGHT_Z = -0.00003f;
constexpr float BACK_MASK_1_Z = -0.00001f;
constexpr float BACK_MASK_2_Z = 0.00001f;
// Steps of a spin at which the recycled icon changes: new icons, then the target.
constexpr int32_t FIRST_NEW_ICON_STEP = 35;
constexpr int32_t TARGET_STEP = 37;
// Recycling starts this far into a step.
constexpr float RECYCLE_FRACTION = 0.4f;
const engine::Vector3 EXPLODE_OFFSET{0.0f, 0.8f, -0.0004f};
const engine::Vector3 BLINK_OFFSET{0.0f, 0.6f, -0.0004f};

core::FrameAnimation* AnimOf(engine::Node* node) { return node ? node->GetComponent<core::FrameAnimation>() : nullptr; }

void PlayOnce(core::FrameAnimation* anim) {
  if (anim) anim->Play(false);
}

void StopAtFirstFrame(core::FrameAnimation* anim) {
  if (!anim) return;
  anim->Stop();
  anim->GotoFirstFrame();
}

const std::string& SpriteName(const engine::SpriteRenderer* renderer) {
  // Static, so that the reference returned for a missing sprite stays valid after the call.
  static const std::string none;
  return renderer && renderer->GetSprite() ? renderer->GetSprite()->name : none;
}

}  // namespace

void SlotMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  core::ZPTransform::SetLocalZ(FindModelChild("Mask"), MASK_Z);
  core::ZPTransform::SetLocalZ(FindModelChild("Light"), LIGHT_Z);
  core::ZPTransform::SetLocalZ(FindModelChild("BackMask1"), BACK_MASK_1_Z);
  core::ZPTransform::SetLocalZ(FindModelChild("BackMask2"), BACK_MASK_2_Z);
  leftLight = AnimOf(FindModelChild("Light/LightLeft"));
  rightLight = AnimOf(FindModelChild("Light/LightRight"));
  lightTrans = FindModelChild("Light");
  for (int32_t i = 0; i < 3; ++i) lines[i].node = FindModelChild("Line" + std::to_string(i + 1));
}

// Runs once, at the first tap, and must come before DrawResult, which draws from these lists.
// itemIcons and itemIds are filled together, so one index gives both an icon and the prize id it
// stands for.
void SlotMachineItem::InitParams() {
  if (paramsReady) return;
  paramsReady = true;
  if (engine::Node* items = FindModelChild("Items")) {
    for (engine::Node* icon : items->GetChildren()) {
      itemIcons.emplace_back(icon->GetComponent<engine::SpriteRenderer>());
      itemIds.push_back(icon->GetName());
    }
  }
  for (Line& line : lines) {
    if (!line.node) continue;
    for (engine::Node* icon : line.node->GetChildren()) line.sprites.emplace_back(icon->GetComponent<engine::SpriteRenderer>());
  }
}

void SlotMachineItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // A tap during a spin or the wait for a prize starts nothing new.
  if (anim != Anim::Static) return;
  // The colliders stay off only during the squash; UpdateShake turns them on again.
  SetAllCollidersEnabled(false);
  PlayOnce(AnimOf(FindModelChild("Rocker")));
  PlaySound(core::AudioConst::SLOT_MACHINE_1);
  PlayAudio(core::AudioConst::SLOT_MACHINE_2, true);
  InitParams();
  anim = Anim::Roll;
  for (Line& line : lines) {
    // One below step 0, so that the first step already recycles an icon in UpdateLine.
    line.counter = -1;
    line.timer = 0.0f;
    line.speed = 0.0f;
    line.speedUp = true;
  }
  isShake = true;
  shakeStage = 0;
  shakeTimer = 0.0f;
  restScale = GetNode()->GetLocalScale();
  PlayOnce(leftLight.Get());
  PlayOnce(rightLight.Get());
  lightTimer = 0.0f;
  topLights.clear();
  engine::Node* light = lightTrans.Get();
  // An entry is added even when a light is missing, so the list has three entries and front()
  // below is valid.
  for (int32_t i = 1; i <= 3; ++i) topLights.emplace_back(AnimOf(light ? light->Find("LightTop" + std::to_string(i)) : nullptr));
  topLightIndex = 0;
  PlayOnce(topLights.front().Get());
  DrawResult();
}

int32_t SlotMachineItem::OtherIcon(int32_t except) const {
  const int32_t n = static_cast<int32_t>(itemIcons.size());
  if (n < 2) return except;
  // Draws from one index fewer and steps over `except`: with 5 icons and except 2, the draws 0 and
  // 1 stay, while 2 and 3 become 3 and 4.
  const int32_t drawn = engine::Random::Range(0, n - 1);
  return drawn >= except ? drawn + 1 : drawn;
}

void SlotMachineItem::DrawResult() {
  createItemId.clear();
  const int32_t n = static_cast<int32_t>(itemIcons.size());
  const int32_t r = engine::Random::Range(0, 100);
  if (n == 0) {
    for (Line& line : lines) line.newIcon = -1;
    return;
  }
  const int32_t first = engine::Random::Range(0, n);
  lines[0].newIcon = first;
  // The values 0 to 37 win, 38 of the 100.
  if (r < WIN_CHANCE) {
    lines[1].newIcon = first;
    lines[2].newIcon = first;
    createItemId = itemIds[static_cast<size_t>(first)];
    return;
  }
  // On a loss one of the last two reels, picked evenly, must differ from the first, and the other
  // is free. With two or more icons the three can therefore never all match, though two still can.
  if (engine::Random::Range(0, 100) < 50) {
    lines[1].newIcon = OtherIcon(first);
    lines[2].newIcon = engine::Random::Range(0, n);
  } else {
    lines[1].newIcon = engine::Random::Range(0, n);
    lines[2].newIcon = OtherIcon(first);
  }
}

void SlotMachineItem::LateUpdate() {
  if (anim == Anim::Static) return;
  const float dt = engine::Time::GetDeltaTime();
  if (isShake) UpdateShake(dt);
  if (anim == Anim::Roll) {
    for (int32_t i = 0; i < 3; ++i) {
      // A reel waits for the one before it, and the break holds back the later ones too.
      if (i > 0 && lines[i - 1].timer <= NEXT_LINE_STEPS) break;
      Line& line = lines[i];
      AddSpeed(line, dt);
      // The cap makes each reel end on exactly 39 steps, which the final icon positions depend on.
      line.timer = std::min(line.timer + line.speed * dt, ROLL_TIME);
      UpdateLine(line);
    }
    // The third reel starts last, so its arrival is taken as the end of the whole spin.
    if (lines[2].timer >= ROLL_TIME) {
      for (Line& line : lines) ResetLine(line);
      if (createItemId.empty()) {
        StopAnim();
        PlaySound(core::AudioConst::SLOT_MACHINE_FAILURE);
      } else {
        anim = Anim::Success;
        // The first reel's timer is free now and is reused to count the wait, in seconds instead
        // of steps.
        lines[0].timer = 0.0f;
      }
    }
  } else if (anim == Anim::Success) {
    lines[0].timer += dt;
    if (lines[0].timer > SUCCESS_WAIT && !createItemId.empty()) {
      PlaySound(core::AudioConst::SLOT_MACHINE_SUCCESS);
      // Has to come before the clear, as CreateGashapon reads the prize id from createItemId.
      CreateGashapon();
      createItemId.clear();
      StopAnim();
    }
  }
  if (anim != Anim::Static) UpdateTopLights(dt);
}

void SlotMachineItem::UpdateShake(float dt) {
  shakeTimer = std::min(shakeTimer + SHAKE_SPEED * dt, 1.0f);
  engine::Node* node = GetNode();
  // At 6 per second the squash lasts about a sixth of a second. It grows to nearly 5% wider and
  // lower, then snaps back to the saved scale, so no rounding error builds up over many pulls.
  if (shakeTimer >= 1.0f) {
    isShake = false;
    shakeStage = 1;
    SetAllCollidersEnabled(true);
    node->SetLocalScale(restScale);
    return;
  }
  node->SetLocalScale({restScale.x * (1.0f + SHAKE_SCALE * shakeTimer), restScale.y * (1.0f - SHAKE_SCALE * shakeTimer),
                       restScale.z});
}

void SlotMachineItem::AddSpeed(Line& line, float dt) const {
  // Speed rises by 6 a second to 7.8 in about 1.3 s, then speedUp goes false and it falls by 1 a
  // second to 2, where it stays. That covers roughly 5 and 28 steps, so the last 5 or so run at
  // the slowest speed.
  if (line.speedUp && line.speed < MAX_SPEED) {
    line.speed += SPEED_UP * dt;
    if (line.speed >= MAX_SPEED) {
      line.speed = MAX_SPEED;
      line.speedUp = false;
    }
  } else if (line.speed > MIN_SPEED) {
    line.speed = std::max(line.speed - dt, MIN_SPEED);
  }
}

void SlotMachineItem::UpdateLine(Line& line) {
  engine::Node* reel = line.node.Get();
  if (!reel) return;
  core::ZPTransform::SetLocalY(reel, LINE_Y - ICON_GAP * line.timer);
  const float whole = std::floor(line.timer);
  // Lets one icon be recycled per step, once the step is 0.4 done: at timer 5.4 whole is 5, and a
  // counter of 4 passes and becomes 5, which blocks the rest of that step.
  if (line.timer - whole < RECYCLE_FRACTION || static_cast<float>(line.counter) >= whole) return;
  if (reel->GetChildCount() < 3) return;
  engine::Node* bottom = reel->GetChild(2);
  const float topY = reel->GetChild(0)->GetLocalPosition().y;
  bottom->SetLocalPosition({0.0f, topY + ICON_GAP, 0.0f});
  // Making it the first child keeps child order equal to top-to-bottom order, which the lookups of
  // child 0 and child 2 rely on.
  bottom->SetSiblingIndex(0);
  ChangeIcon(bottom->GetComponent<engine::SpriteRenderer>(), line, static_cast<int32_t>(whole));
  line.counter += 1;
}

void SlotMachineItem::ChangeIcon(engine::SpriteRenderer* icon, const Line& line, int32_t step) {
  if (!icon) return;
  // The last recycling is at step 38, so the icon recycled at step 37 ends one below the top, in
  // the middle of the three. After step 37 sprites are left alone, and the top icon keeps what it
  // was given at step 35.
  if (step == TARGET_STEP) {
    if (line.newIcon >= 0 && static_cast<size_t>(line.newIcon) < itemIcons.size()) {
      if (engine::SpriteRenderer* target = itemIcons[static_cast<size_t>(line.newIcon)].Get()) {
        icon->SetSprite(target->GetSprite());
      }
    }
    return;
  }
  if (step < FIRST_NEW_ICON_STEP || step > TARGET_STEP) return;
  std::vector<engine::SpriteRenderer*> candidates;
  for (const engine::Ref<engine::SpriteRenderer>& ref : itemIcons) {
    engine::SpriteRenderer* candidate = ref.Get();
    if (!candidate) continue;
    // Compared by sprite name, so an icon already shown on this reel is not offered again.
    const bool onReel = std::any_of(line.sprites.begin(), line.sprites.end(),
                                    [&](const auto& shown) { return SpriteName(shown.Get()) == SpriteName(candidate); });
    if (!onReel) candidates.push_back(candidate);
  }
  if (candidates.empty()) return;
  icon->SetSprite(candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())))]
                      ->GetSprite());
}

void SlotMachineItem::ResetLine(Line& line) {
  engine::Node* reel = line.node.Get();
  if (!reel) return;
  // Brings the strip back without a visible jump: after 39 steps the reel is 19.5 lower and its
  // icons 19.5 higher. The children return to 0.5, 0 and -0.5, ready for the next spin.
  core::ZPTransform::SetLocalY(reel, LINE_Y);
  for (int32_t i = 0; i < std::min(reel->GetChildCount(), 3); ++i) {
    core::ZPTransform::SetLocalY(reel->GetChild(i), ICON_GAP * static_cast<float>(1 - i));
  }
}

void SlotMachineItem::UpdateTopLights(float dt) {
  lightTimer += dt;
  if (lightTimer < TOP_LIGHT_TIME || topLights.empty()) return;
  lightTimer = 0.0f;
  topLightIndex = (topLightIndex + 1) % static_cast<int32_t>(topLights.size());
  PlayOnce(topLights[static_cast<size_t>(topLightIndex)].Get());
}

void SlotMachineItem::StopAnim() {
  anim = Anim::Static;
  StopAtFirstFrame(leftLight.Get());
  StopAtFirstFrame(rightLight.Get());
  RemoveAudioPlayer();
}

void SlotMachineItem::CreateGashapon() {
  const scene::ItemData* data = itemData();
  // At the limit of created items a win still plays its sound but gives no prize.
  if (createItemId.empty() || data->createIds.empty() ||
      static_cast<int32_t>(archiveData->createIndexs.size()) >= data->createAmount) {
    return;
  }
  const engine::Vector3 at = GetPosition() + engine::Vector3(PRIZE_X, PRIZE_Y, 0.0f);
  items::BaseItem* prize = scene::Scene::Instance().CreateItem(createItemId, at.x, at.y, 0);
  if (!prize) return;
  AttachItem(prize, items::DepthType::Ahead, AttachType::Place, false);
  if (prize->depthSystem) prize->depthSystem->SortBaseNode();
  AddCreateItem(prize);
  // Read again after attaching and sorting, so the burst appears where the prize now is.
  const engine::Vector3 p = prize->GetPosition();
  items::ShowNewItemBurst(p + EXPLODE_OFFSET, p + BLINK_OFFSET);
}

}  // namespace play
