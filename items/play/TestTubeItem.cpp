/*
 * The tube that gives liquid drives the pouring. Trigger contacts fill its targetItems, and while
 * it holds liquid LatedUpdateFill ages them, asks GetTargetItem for a receiver and moves liquid
 * across. The tilt eases toward targetAngle, which pouring sets and which returns to 0 when the
 * tube runs empty or a contact ends with no receiver left. Smoke runs on the receiver's own timer,
 * renewed while it is poured into and counted down in LateUpdate.
 */
#include "items/play/TestTubeItem.h"

#include <algorithm>
#include <cmath>

#include "core/consts/ItemScriptTypeConst.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

namespace {
// The second colour of tinted smoke.
const engine::Color SMOKE_GREY(0.9f, 0.9f, 0.9f, 1.0f);
}  // namespace

void TestTubeItem::LateUpdate() {
  CupItem::LateUpdate();
  if (smokeEfcTimer > 0.0f) {
    smokeEfcTimer -= engine::Time::GetDeltaTime();
    if (smokeEfcTimer <= 0.0f) {
      smokeEfcTimer = 0.0f;
      SetEffectLoop(smokeEfc.Get(), false);
    }
  }
}

void TestTubeItem::UpdateTilt() {
  if (rotateAnimType != RotateAnimType::Static || curAngle == targetAngle) return;
  angleDif = std::fabs(curAngle - targetAngle);
  // Angles of 350 and 10 differ by 340, which folds to 20, the short way round that LerpAngle also
  // takes.
  if (angleDif > 180.0f) angleDif = std::fabs(angleDif - 360.0f);
  // The easing below covers only a fraction of the remaining gap, so it would creep toward the
  // target without this snap.
  if (angleDif < TILT_STOP_ANGLE) {
    curAngle = targetAngle;
  } else {
    // At 0.02 s a frame the fraction is 0.2: from 0 toward 45 the tube goes to 9, then to 16.2.
    curAngle = engine::Mathf::LerpAngle(curAngle, targetAngle, TILT_RATE * engine::Time::GetDeltaTime());
  }
  SetLocalRotation(0.0f, 0.0f, curAngle);
}

void TestTubeItem::LatedUpdateFill() {
  UpdateTilt();
  if (fillAmount > 0.0f) {
    UpdateTargetTimer();
    pourTarget = GetTargetItem();
    if (TestTubeItem* target = pourTarget.Get()) {
      const float step = FILL_SPEED * engine::Time::GetDeltaTime();
      targetAngle = POUR_ANGLE;
      MinusFill(step);
      // The fill comes before the smoke, since PlaySmokeEffect does nothing on a tube whose fill
      // is 0.
      target->AddFill(step);
      target->UpdateMixColor(GetWaterColor());
      target->PlaySmokeEffect();
      if (fillAmount <= 0.0f) {
        fillAmount = 0.0f;
        targetAngle = 0.0f;
      }
      // While pouring, the base class's fill update is skipped for this frame.
      return;
    }
  }
  CupItem::LatedUpdateFill();
}

void TestTubeItem::OnItemTriggerEnter(items::ColliderData collData) {
  CupItem::OnItemTriggerEnter(collData);
  BaseItem* other = collData.item.Get();
  const scene::ItemData* kind = other ? other->itemData() : nullptr;
  // The tube must already hold liquid when the contact begins; an empty one records no target.
  if (!kind || kind->scriptType != core::ItemScriptTypeConst::TEST_TUBE || fillAmount <= 0.0f) return;
  if (auto* tube = dynamic_cast<TestTubeItem*>(other)) AddTarget(tube);
}

void TestTubeItem::OnItemTriggerExit(items::ColliderData collData) {
  CupItem::OnItemTriggerExit(collData);
  RemoveTarget(collData.item.Get());
}

void TestTubeItem::TouchUp(scene::TouchEventData& touchEventData) {
  CupItem::TouchUp(touchEventData);
  targetItems.clear();
  pourTarget = nullptr;
}

void TestTubeItem::AddTarget(TestTubeItem* item) {
  if (!item) return;
  // A repeated enter for a listed tube keeps the contact time it has gathered, instead of adding a
  // second entry that starts at 0.
  const bool known = std::any_of(targetItems.begin(), targetItems.end(),
                                 [item](const TestTubeCollItemData& d) { return d.item.Get() == item; });
  if (!known) targetItems.push_back({item, 0.0f});
}

void TestTubeItem::RemoveTarget(BaseItem* item) {
  auto* tube = dynamic_cast<TestTubeItem*>(item);
  if (!tube) return;
  std::erase_if(targetItems, [tube](const TestTubeCollItemData& d) { return d.item.Get() == tube; });
  if (!GetTargetItem()) targetAngle = 0.0f;
}

TestTubeItem* TestTubeItem::GetTargetItem() {
  TestTubeItem* best = nullptr;
  float minDis = 0.0f;
  const engine::Vector3 self = GetPosition();
  for (const TestTubeCollItemData& data : targetItems) {
    TestTubeItem* tube = data.item.Get();
    if (!tube || data.collTimer < POUR_WAIT) continue;
    const engine::Vector3 p = tube->GetPosition();
    if (p.x > self.x) continue;
    // Depth is left out of the distance. A tube offset by (-3, 4) is 5 away and loses to one at
    // (-1, 2), about 2.2 away.
    const float tempDis = engine::Vector2(p.x - self.x, p.y - self.y).Magnitude();
    if (!best || tempDis < minDis) {
      best = tube;
      minDis = tempDis;
    }
  }
  return best;
}

// The listed contacts age together, not just the chosen one, so another tube past the wait can
// take over at once when the nearest leaves.
void TestTubeItem::UpdateTargetTimer() {
  const float dt = engine::Time::GetDeltaTime();
  for (TestTubeCollItemData& data : targetItems) data.collTimer += dt;
}

void TestTubeItem::PlaySmokeEffect() {
  if (fillAmount <= 0.0f) return;
  smokeEfcTimer = SMOKE_TIME;
  const scene::ItemData* kind = itemData();
  if (!kind || kind->effect.empty()) return;
  // The effect is spawned once and then reused; later calls only turn its looping back on.
  if (!smokeEfc && model) smokeEfc = SpawnEffectUnder(kind->effect, model->FindChild("Efc"));
  engine::Node* fx = smokeEfc.Get();
  if (!fx) return;
  SetEffectLoop(fx, true);
  const engine::Color32 liquid = GetWaterColor();
  // Pure white liquid skips the tint, so the particles keep the start colour they already have.
  if (liquid.r == 255 && liquid.g == 255 && liquid.b == 255) return;
  const engine::ParticleColor tint = engine::ParticleColor::RandomBetween(engine::Color(liquid), SMOKE_GREY);
  for (engine::ParticleSystem* ps : fx->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->SetStartColor(tint);
}

void TestTubeItem::StopSmokeEfc() { SetEffectLoop(smokeEfc.Get(), false); }

}  // namespace play
