/*
 * Two independent back-and-forth motions, one per axis, are added up in curX and curY and written
 * to the node together. Each axis has its own direction flag, which flips when the value is
 * clamped to a limit. With the default fields a crossing takes 1550 / 80, about 19.4 s, and a full
 * bob 80 / 20 = 4 s, so the path seldom repeats.
 */
#include "scene/mapview/MapViewFlyItem.h"

#include "core/ZPTransform.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "scene/mapview/MapSceneryUtil.h"

namespace scene {

void MapViewFlyItem::Reflect(engine::TypeBuilder<MapViewFlyItem>& t) {
  t.Field("minX", &MapViewFlyItem::minX)
      .Field("maxX", &MapViewFlyItem::maxX)
      .Field("minY", &MapViewFlyItem::minY)
      .Field("maxY", &MapViewFlyItem::maxY)
      .Field("speedX", &MapViewFlyItem::speedX)
      .Field("speedY", &MapViewFlyItem::speedY);
}

void MapViewFlyItem::Start() {
  curX = engine::Random::Range(minX, maxX);
  curY = engine::Random::Range(minY, maxY);
  // The draw gives 0 or 1, so both directions are equally likely.
  isMoveRight = engine::Random::Range(0, 2) == 0;
}

void MapViewFlyItem::Update() {
  const float dt = engine::Time::GetDeltaTime();
  engine::Node* node = GetNode();
  if (isMoveRight) {
    curX += speedX * dt;
    if (curX >= maxX) {
      curX = maxX;
      isMoveRight = false;
      core::ZPTransform::SetLocalScaleX(node, 1.0f);
    }
  } else {
    curX -= speedX * dt;
    if (curX <= minX) {
      curX = minX;
      isMoveRight = true;
      core::ZPTransform::SetLocalScaleX(node, -1.0f);
    }
  }
  if (isUp) {
    curY += speedY * dt;
    if (curY >= maxY) {
      curY = maxY;
      isUp = false;
    }
  } else {
    curY -= speedY * dt;
    if (curY <= minY) {
      curY = minY;
      isUp = true;
    }
  }
  MapSceneryUtil::SetAnchoredPosition(node, {curX, curY});
}

}  // namespace scene
