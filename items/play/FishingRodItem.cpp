/*
 * Runs a bait through a timed turn: Down, StayDown, Create, Up, then None again. StartFishing,
 * reached from a tap on the bait or on the rod, only sets the phase; LateUpdate then moves the
 * bait, makes the catch and changes phase. The rod keeps a reference to the scene's bait and ties
 * its line to the bait's model, so InitBait must have found one before a tap on the rod does
 * anything.
 */
#include "items/play/FishingRodItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/GamePoolManager.h"
#include "core/Line.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/PathConst.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/framework/DepthSystem.h"
#include "items/framework/NewItemBurst.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace play {

namespace {

// The bursts greeting a catch sit this far in front of it.
constexpr float BURST_Z = -0.0004f;

float Lerp01(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// ---- FishingBaitItem ----

bool FishingBaitItem::CanCreate() const {
  // True while fewer createIndexs are recorded than createAmount: with an amount of 3, a bait with
  // 2 recorded may fish and one with 3 may not. It also vouches for itemData(), which CreateCatch
  // reads unchecked.
  const scene::ItemData* kind = itemData();
  if (!kind || !archiveData) return false;
  return static_cast<int64_t>(archiveData->createIndexs.size()) < kind->createAmount;
}

void FishingBaitItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  PlaySound(core::AudioConst::BTN_1);
  StartFishing();
}

void FishingBaitItem::StartFishing() {
  // Not during a turn, nor while the last catch still hangs on the bait.
  if (anim != Anim::None || !childItems.empty()) return;
  if (CanCreate()) {
    anim = Anim::Down;
    animTimer = 0.0f;
  } else {
    PlaySound(core::AudioConst::ERROR);
  }
  // Rearms the splash, which sounds once per dive.
  isPlaySound = false;
}

void FishingBaitItem::ResetState() {
  BaseItem::ResetState();
  inWater = true;
  waterHeight = WATER_HEIGHT;
  originalY = GetPosition().y;
  ChangeShader(ShaderType::Water);
  SetShaderWaterHeight(WATER_HEIGHT);
  AddWaterLine();
}

void FishingBaitItem::AddWaterLine() {
  // On a repeated reset the line already there is kept, rather than a second one spawned.
  if (waterLine) return;
  engine::Node* line =
      core::GamePoolManager::Instance().Spawn(core::PathConst::EFFECT + core::EffectConst::WATER_WAVE);
  if (!line) return;
  line->SetPosition({GetPosition().x, WATER_HEIGHT, 0.0f});
  line->SetLocalScale(engine::Vector3::One());
  waterLine = line;
}

void FishingBaitItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (anim == Anim::None) return;
  animTimer += engine::Time::GetDeltaTime();
  switch (anim) {
    case Anim::Down:
      SetPositionY(Lerp01(MAX_Y, MIN_Y, animTimer / PHASE_TIME));
      // The first frame past 0.6 s is about when the bait meets the water: y is then 1.6 - 0.8 *
      // 0.6 = 1.12, and the surface is at 1.1.
      if (animTimer > SPLASH_TIME && !isPlaySound) {
        isPlaySound = true;
        PlaySound(core::AudioConst::FISHING_ROD_1);
      }
      if (animTimer >= PHASE_TIME) {
        anim = Anim::StayDown;
        // Time beyond the full second is dropped, not carried over, so a whole turn lasts at least
        // four seconds.
        animTimer = 0.0f;
      }
      break;
    case Anim::StayDown:
      if (animTimer >= PHASE_TIME) {
        anim = Anim::Create;
        animTimer = 0.0f;
        // Asked again because two seconds have passed since the tap; if the answer is now no, the
        // turn still runs on and the bait rises empty.
        if (CanCreate()) CreateCatch();
      }
      break;
    case Anim::Create:
      if (animTimer >= PHASE_TIME) {
        anim = Anim::Up;
        animTimer = 0.0f;
      }
      break;
    case Anim::Up:
      SetPositionY(Lerp01(MIN_Y, MAX_Y, animTimer / PHASE_TIME));
      if (animTimer >= PHASE_TIME) {
        anim = Anim::None;
        animTimer = 0.0f;
      }
      break;
    case Anim::None:
      break;
  }
}

void FishingBaitItem::CreateCatch() {
  const engine::Vector3 at = GetPosition();
  // The scene logs a kind it cannot make; the turn goes on without a catch.
  BaseItem* fish = scene::Scene::Instance().CreateItem(RandomId(itemData()->createIds), at.x, at.y, 0);
  if (!fish) return;
  const engine::Vector3 p = fish->GetPosition();
  items::ShowNewItemBurst({p.x, p.y + 0.4f, p.z + BURST_Z}, {p.x, p.y + 0.2f, p.z + BURST_Z});
  AttachItem(fish, items::DepthType::Front, AttachType::PlacePoint, true);
  AddCreateItem(fish);
  if (depthSystem) depthSystem->SortBaseNode();
}

void FishingBaitItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Always at rest, whatever the phase.
  obj[core::AttributeName::Y] = scene::ItemArchiveData::FormatFixed(originalY, 5);
}

// ---- FishingRodItem ----

void FishingRodItem::ResetState() {
  BaseItem::ResetState();
  InitBait();
  FishingBaitItem* found = bait.Get();
  if (!found) return;
  engine::Node* point = FindModelChild("Point");
  if (!point) return;
  // The Line is added once and reused on later resets; point2 is set again each time, to follow
  // the bait's current model.
  auto* line = point->GetComponent<core::Line>();
  if (!line) line = point->AddComponent<core::Line>();
  if (!line->point1) line->point1 = point;
  line->point2 = found->model.Get();
}

void FishingRodItem::InitBait() {
  if (bait) return;
  bait = dynamic_cast<FishingBaitItem*>(
      scene::Scene::Instance().GetItemByScriptType(core::ItemScriptTypeConst::FISHING_BAIT));
}

void FishingRodItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  FishingBaitItem* found = bait.Get();
  if (!found) return;
  found->StartFishing();
  PlaySound(core::AudioConst::BTN_1);
}

}  // namespace play
