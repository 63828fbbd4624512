/*
 * Drives a car from its setup to its removal. InitCar fixes lane, direction, start and speed,
 * Start finds the tyres, and Update then advances curX until it passes the edge in the driving
 * direction. The node's place is always written from curX and curY, never read back.
 */
#include "scene/mapview/MapViewCar.h"

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "scene/mapview/MapSceneryUtil.h"
#include "scene/mapview/MapViewCarManager.h"

namespace scene {

void MapViewCar::InitCar(MapViewCarManager* carManager, bool carIsTop, bool isRandomPosition, engine::Node* laneParent) {
  manager = carManager;
  isTop = carIsTop;
  parent = laneParent;
  if (isTop) {
    curY = maxY;
    curX = isRandomPosition ? engine::Random::Range(minX, maxX) : minX;
    moveRight = true;
  } else {
    curY = minY;
    curX = isRandomPosition ? engine::Random::Range(minX, maxX) : maxX;
    moveRight = false;
  }
  speed = static_cast<float>(engine::Random::Range(70, 140));
  // Placed at once, so the copy never shows at its template's place.
  Place();
}

void MapViewCar::Place() {
  engine::Node* node = GetNode();
  if (engine::Node* lane = parent.Get(); lane && node->GetParent() != lane) node->SetParent(lane, false);
  MapSceneryUtil::SetAnchoredPosition(node, {curX, curY});
  node->SetLocalScale(isTop ? engine::Vector3{-1.0f, 1.0f, 1.0f} : engine::Vector3{1.0f, 1.0f, 1.0f});
}

void MapViewCar::SetTyreRotate(float val) {
  const float z = isTop ? -val : val;
  for (engine::Node* tyre : {leftTyre.Get(), rightTyre.Get()}) {
    if (tyre) tyre->SetEulerAngles({0.0f, 0.0f, z});
  }
}

void MapViewCar::Start() {
  Place();
  engine::Node* node = GetNode();
  leftTyre = node->FindChild("LeftTyre");
  rightTyre = node->FindChild("RightTyre");
}

void MapViewCar::Update() {
  const float step = speed * engine::Time::GetDeltaTime();
  curX += moveRight ? step : -step;
  // The test is strict and looks only at the edge ahead, so a car starting exactly on its own edge
  // isn't removed.
  if (moveRight ? curX > maxX : curX < minX) {
    // Without a manager the car destroys its own node. Both ways return at once, so a node on its
    // way out isn't moved again.
    if (MapViewCarManager* m = manager.Get()) {
      m->RemoveCar(isTop, this);
    } else {
      engine::Object::Destroy(GetNode());
    }
    return;
  }
  // The tyres turn one degree per unit driven: at speed 100 that is 100° a second.
  angle += step;
  SetTyreRotate(angle);
  MapSceneryUtil::SetAnchoredPosition(GetNode(), {curX, curY});
}

}  // namespace scene
