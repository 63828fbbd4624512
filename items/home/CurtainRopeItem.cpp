/*
 * Animates the rope and triggers the curtain at the lowest point. A tap starts the pull only if a
 * curtain is ready, LateUpdate calls ChangeNextCurtain when the pull ends, and the return then
 * runs by itself. Taps during either movement do not start another.
 */
#include "items/home/CurtainRopeItem.h"

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/home/CurtainItem.h"
#include "scene/Scene.h"

namespace items {

void CurtainRopeItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  rope = FindModelChild("Rope");
  curtain = FindModelChild("Curtain");
  core::ZPTransform::SetLocalZ(curtain.Get(), 0.00001f);
}

CurtainItem* CurtainRopeItem::SceneCurtain() {
  // The cast gives null both for no item and for one of another class.
  return dynamic_cast<CurtainItem*>(scene::Scene::Instance().GetItemByScriptType(core::ItemScriptTypeConst::CURTAIN));
}

void CurtainRopeItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (anim != Anim::Static) return;
  CurtainItem* item = SceneCurtain();
  if (!item || !item->CanChangeCurtain()) return;
  anim = Anim::Down;
  animTimer = 0.0f;
  core::AudioManager::Instance().PlaySound("sound_curtain", 0);
}

void CurtainRopeItem::LateUpdate() {
  if (anim == Anim::Static) return;
  animTimer += engine::Time::GetDeltaTime();
  if (anim == Anim::Down) {
    core::ZPTransform::SetLocalY(rope.Get(), engine::Mathf::Lerp(UP_POSITION, DOWN_POSITION, animTimer / PULL_TIME));
    if (animTimer < PULL_TIME) return;
    anim = Anim::Up;
    animTimer = 0.0f;
    // The curtain is looked up again instead of being kept from the tap, since it may have gone
    // during the pull. The rope returns either way.
    if (CurtainItem* item = SceneCurtain()) item->ChangeNextCurtain();
  } else {
    // After 0.25 seconds of the return the rope is halfway, at -0.15.
    core::ZPTransform::SetLocalY(rope.Get(), engine::Mathf::Lerp(DOWN_POSITION, UP_POSITION, animTimer / RETURN_TIME));
    if (animTimer >= RETURN_TIME) anim = Anim::Static;
  }
}

}  // namespace items
