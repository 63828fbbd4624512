/*
 * Rocks the start button as a hint until the first touch while the cabin stands, which ends the
 * hint and asks the scene's cable car to leave. The car in turn sets isMoving here, which blocks a
 * touch during travel.
 */
#include "items/play/CableCarContainerItem.h"

#include <utility>

#include "core/MathUtil.h"
#include "core/ZPTransform.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Time.h"
#include "items/play/CableCarItem.h"
#include "scene/Scene.h"

namespace play {

void CableCarContainerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  btnTrans = FindModelChild("Btn");
}

void CableCarContainerItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  if (isMoving || anim != Anim::Tips) return;
  anim = Anim::None;
  core::ZPTransform::SetLocalRotationZ(btnTrans.Get(), NORMAL_ANGEL);
  if (auto* car = dynamic_cast<CableCarItem*>(
          scene::Scene::Instance().GetItemByScriptType(core::ItemScriptTypeConst::CABLE_CAR))) {
    car->ChangeScene();
  }
}

void CableCarContainerItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (anim != Anim::Tips) return;
  const float dt = engine::Time::GetDeltaTime();
  if (waitTimer < TIPS_WAIT) {
    waitTimer += dt;
    return;
  }
  // At 5 units a second the button rests for 3.2 s (16 / 5) and rocks for 1.6 s (8 / 5); the
  // initial wait is not repeated.
  animTimer += TIPS_SPEED * dt;
  if (animTimer > TIPS_REST) {
    core::ZPTransform::SetLocalRotationZ(btnTrans.Get(),
                                         TIPS_ANGLE * core::MathUtil::GetCurveValue(animTimer) + NORMAL_ANGEL);
  }
  if (animTimer > TIPS_PERIOD) animTimer = 0.0f;
}

}  // namespace play
