/*
 * Swings the ball about z between two limits while the wand is dragged, then turns it back to
 * rightAngle at the same speed. The angle lives in ballAngle and is written to the node each late
 * update.
 */
#include "items/care/CatTeaserItem.h"

#include "engine/Math.h"
#include "engine/Time.h"

namespace items::care {

void CatTeaserItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  ball = FindModelChild("Ball");
}

void CatTeaserItem::LateUpdate() {
  BaseItem::LateUpdate();
  const float step = speed * engine::Time::GetDeltaTime();
  if (isDrag) {
    if (isMoveRight) {
      ballAngle -= step;
      // Clamped before turning round, so a long frame can't pass the limit. The 60 degree sweep
      // takes a third of a second.
      if (ballAngle <= rightAngle) {
        ballAngle = rightAngle;
        isMoveRight = false;
      }
    } else {
      ballAngle += step;
      if (ballAngle >= leftAngle) {
        ballAngle = leftAngle;
        isMoveRight = true;
      }
    }
  } else if (ballAngle != rightAngle) {
    // Back to rest at the right-hand angle.
    ballAngle = engine::Mathf::MoveTowards(ballAngle, rightAngle, step);
  }
  if (engine::Node* node = ball.Get()) {
    const engine::Vector3 euler = node->GetLocalEulerAngles();
    node->SetLocalEulerAngles({euler.x, euler.y, ballAngle});
  }
}

void CatTeaserItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  // A resting ball is already at rightAngle, so the swing starts towards leftAngle.
  isMoveRight = false;
}

}  // namespace items::care
