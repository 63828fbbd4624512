/*
 * Bakes what is put into the slot and then raises it. AttachItem starts the bake, LateUpdate
 * counts it and cooks the children, and at BAKE_TIME it switches to Completed and starts the lift.
 * animTimer serves both phases in turn, so it is reset whenever one of them starts.
 * ReleaseAttachItem returns the machine to Static, ready for the next bake.
 */
#include "items/home/BreakMakerItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "engine/Time.h"
#include "items/home/Cooking.h"
#include "items/play/PlayItemSupport.h"

namespace items {

void BreakMakerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // A restored Completed does not replay the lift, as anim stays Static.
  breakState = archiveData && archiveData->state == static_cast<int32_t>(BreakState::Completed) ? BreakState::Completed
                                                                                                : BreakState::Static;
}

void BreakMakerItem::LateUpdate() {
  BaseItem::LateUpdate();
  const float dt = engine::Time::GetDeltaTime();
  if (anim == Anim::Up) {
    // At 5 per second the lift takes 0.2 s; halfway, at progress 0.5, the bread is 0.15 above the
    // slot.
    animTimer += LIFT_SPEED * dt;
    const float h = UP_POSITION * std::clamp(animTimer, 0.0f, 1.0f);
    // Walks a copy, so a change to childItems during the loop cannot invalidate the iteration.
    for (const engine::Ref<BaseItem>& ref : std::vector<engine::Ref<BaseItem>>(childItems)) {
      if (BaseItem* child = ref.Get(); CanBurn(child)) child->SetLocalPosition(0.0f, h);
    }
    if (animTimer >= 1.0f) anim = Anim::Static;
  }
  // isBurn stays true after the bake until the bread is taken out, so the Completed check is what
  // stops the cooking.
  if (!isBurn || breakState == BreakState::Completed) return;
  animTimer += dt;
  if (animTimer >= BAKE_TIME) {
    breakState = BreakState::Completed;
    anim = Anim::Up;
    animTimer = 0.0f;
    play::PlaySound("sound_break_maker_2");
  }
  // Over the 3 s bake this adds up to about 7.5 s of cooking at the normal rate.
  BurnChildren(*this, BURN_RATE * dt);
}

bool BreakMakerItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (CanBurn(item)) {
    if (!isBurn) {
      isBurn = true;
      ShowSmokeEffect();
    }
    item->StartBurn();
    play::PlaySound("sound_break_maker_1");
  }
  anim = Anim::Static;
  animTimer = 0.0f;
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  // Bread attached to a finished machine goes straight to the lifted height, without the
  // animation.
  if (attached && updatePosition && breakState == BreakState::Completed) item->SetLocalPosition(0.0f, UP_POSITION);
  return attached;
}

void BreakMakerItem::ReleaseAttachItem(BaseItem* item) {
  if (isBurn && CanBurn(item)) IsBurn(false);
  anim = Anim::Static;
  breakState = BreakState::Static;
  BaseItem::ReleaseAttachItem(item);
}

void BreakMakerItem::IsBurn(bool val) {
  if (val == isBurn) return;
  isBurn = val;
  if (val) {
    ShowSmokeEffect();
  } else {
    // The smoke is told to stop looping; its node reference is kept.
    SetEffectLoop(smokeEfc.Get(), false);
  }
}

void BreakMakerItem::ShowSmokeEffect() { ShowApplianceSmoke(*this, smokeEfc); }

void BreakMakerItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(breakState);
}

}  // namespace items
