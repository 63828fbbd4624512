/*
 * Runs a timer while the flame is lit and, each time it passes CHECK_INTERVAL, searches a box
 * around the "CheckColl" node for test tubes. SetState is the one place that changes the flame,
 * used both by Init and by taps. It keeps the "Fire" node in step with `state` and restarts the
 * timer.
 */
#include "items/play/AlcoholBurnerItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/ItemTypeConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"
#include "items/play/TestTubeItem.h"

namespace play {

void AlcoholBurnerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  fire = FindModelChild("Fire");
  checkCollTrans = FindModelChild("CheckColl");
  checkColl = checkCollTrans ? checkCollTrans->GetComponent<engine::BoxCollider2D>() : nullptr;
  // Missing data or a saved value other than Open gives a closed burner.
  SetState(data && data->state == static_cast<int32_t>(State::Open) ? State::Open : State::Close);
}

void AlcoholBurnerItem::SetState(State val) {
  // There is no early return for an unchanged state, so Init also sets the flame's visibility on a
  // burner that loads closed.
  state = val;
  core::ZPTransform::SetObjectActive(fire.Get(), state == State::Open);
  // The first look comes a full interval after lighting, however far the timer had run before.
  checkTimer = 0.0f;
}

void AlcoholBurnerItem::QuicklyTouch(scene::TouchEventData&) {
  PlayQuicklyClickSound();
  PlaySound(core::AudioConst::BTN_1);
  SetState(state == State::Open ? State::Close : State::Open);
}

void AlcoholBurnerItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (state != State::Open) return;
  checkTimer += engine::Time::GetDeltaTime();
  if (checkTimer > CHECK_INTERVAL) {
    checkTimer = 0.0f;
    CheckHitItem();
  }
}

void AlcoholBurnerItem::CheckHitItem() {
  engine::BoxCollider2D* box = checkColl.Get();
  engine::Node* area = checkCollTrans.Get();
  if (!box || !area) return;
  const engine::Vector3 centre = area->GetPosition();
  // The node's position is the centre of the search and the collider supplies only the size.
  for (const ItemHit& hit : ItemsInBox({centre.x, centre.y}, box->GetSize())) {
    auto* tube = dynamic_cast<TestTubeItem*>(hit.item.Get());
    if (!tube) continue;
    BaseItem* holder = tube->parentItem.Get();
    const scene::ItemData* holderKind = holder ? holder->itemData() : nullptr;
    // The holder's kind decides: a tube with no parent, or one attached to another type of item,
    // does not smoke.
    if (holderKind && holderKind->type == core::ItemTypeConst::TEST_TUBE_PLATFORM) tube->PlaySmokeEffect();
  }
}

void AlcoholBurnerItem::PackData(nlohmann::ordered_json& obj) {
  PackBasicData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace play
