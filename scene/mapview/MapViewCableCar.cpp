/*
 * Each frame runs two independent motions and then joins them. The node's x shuttles between minX
 * and maxX while the pole's angle rocks, and the body is then put at the world position that the
 * pole's point has reached. Start has to read the node's place and find the children first,
 * because Update works from those.
 */
#include "scene/mapview/MapViewCableCar.h"

#include "core/ZPTransform.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "scene/mapview/MapSceneryUtil.h"

namespace scene {

void MapViewCableCar::Reflect(engine::TypeBuilder<MapViewCableCar>& t) {
  t.Field("minX", &MapViewCableCar::minX).Field("maxX", &MapViewCableCar::maxX).Field("speed", &MapViewCableCar::speed);
}

void MapViewCableCar::Start() {
  engine::Node* node = GetNode();
  const engine::Vector2 at = MapSceneryUtil::GetAnchoredPosition(node);
  curX = at.x;
  defaultY = at.y;
  pole = node->Find("Pole1/Pole2");
  polePoint = pole ? pole->FindChild("Point") : nullptr;
  body = node->FindChild("Body");
}

void MapViewCableCar::Update() {
  const float dt = engine::Time::GetDeltaTime();
  // The frame that uses up the wait still returns, so the car and the pole move again from the
  // next frame on.
  if (waitTimer > 0.0f) {
    waitTimer -= dt;
    return;
  }
  if (!moveLeft) {
    curX += speed * dt;
    if (curX >= maxX) {
      curX = maxX;
      waitTimer = static_cast<float>(engine::Random::Range(2, 5));
      moveLeft = true;
    }
  } else {
    curX -= speed * dt;
    if (curX <= minX) {
      curX = minX;
      waitTimer = static_cast<float>(engine::Random::Range(2, 5));
      moveLeft = false;
    }
  }
  MapSceneryUtil::SetAnchoredPosition(GetNode(), {curX, defaultY});

  if (!isDown) {
    angle += POLE_SPEED * dt;
    if (angle >= POLE_MAX_ANGLE) {
      angle = POLE_MAX_ANGLE;
      isDown = true;
    }
  } else {
    angle -= POLE_SPEED * dt;
    if (angle <= 0.0f) {
      angle = 0.0f;
      isDown = false;
    }
  }
  core::ZPTransform::SetLocalRotationZ(pole.Get(), angle);
  // This comes last because moving the node and turning the pole both shift the point. Only the
  // position is copied, so the cabin doesn't take on the pole's tilt.
  engine::Node* point = polePoint.Get();
  engine::Node* cabin = body.Get();
  if (point && cabin) {
    const engine::Vector3 p = point->GetPosition();
    cabin->SetPosition({p.x + BODY_OFFSET_X, p.y + BODY_OFFSET_Y, p.z});
  }
}

}  // namespace scene
