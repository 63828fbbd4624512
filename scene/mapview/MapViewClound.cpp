/*
 * Moves a cloud left by its own speed and, past minX, draws it anew through RandomParams, which
 * also serves Start.
 */
#include "scene/mapview/MapViewClound.h"

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "scene/mapview/MapSceneryUtil.h"

namespace scene {

void MapViewClound::Reflect(engine::TypeBuilder<MapViewClound>& t) {
  t.Field("minX", &MapViewClound::minX)
      .Field("maxX", &MapViewClound::maxX)
      .Field("minY", &MapViewClound::minY)
      .Field("maxY", &MapViewClound::maxY);
}

void MapViewClound::RandomParams() {
  curY = engine::Random::Range(minY, maxY);
  speed = static_cast<float>(engine::Random::Range(20, 40));
  curX = maxX;
}

void MapViewClound::Start() {
  RandomParams();
  // Must follow RandomParams, which puts x at the right edge; this spreads the clouds over the
  // whole width at first.
  curX = engine::Random::Range(minX, maxX);
}

void MapViewClound::Update() {
  curX -= speed * engine::Time::GetDeltaTime();
  if (curX < minX) RandomParams();
  MapSceneryUtil::SetAnchoredPosition(GetNode(), {curX, curY});
}

}  // namespace scene
