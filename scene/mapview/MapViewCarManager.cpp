/*
 * Keeps two lanes supplied with cars cloned from the template children. Start collects templates
 * and lane parents and fills both lanes; LateUpdate and RemoveCar then go through TryCreateCar,
 * which limits the rate and the number of cars. Each lane has its own list and its own time stamp,
 * chosen by the isTop flag.
 */
#include "scene/mapview/MapViewCarManager.h"

#include <algorithm>
#include <string>

#include "core/Trace.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "scene/mapview/MapViewCar.h"

namespace scene {

void MapViewCarManager::Start() {
  for (engine::Node* child : GetNode()->GetChildren()) {
    const std::string& name = child->GetName();
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test.
    if (name.rfind("Car", 0) == 0) {
      cars.emplace_back(child);
    } else if (name == "Top") {
      top = child;
    } else if (name == "Bottom") {
      bottom = child;
    }
  }
  // The children must all be sorted by now, since CreateNewCar needs both the templates and the
  // lane's parent.
  const int32_t topCount = engine::Random::Range(2, 5);
  for (int32_t i = 0; i < topCount; ++i) CreateNewCar(true, true, top.Get());
  // Stamping after the first fill makes the lane wait a full interval before its first attempt.
  createTopCarTimer = engine::Time::GetRealtimeSinceStartup();
  const int32_t bottomCount = engine::Random::Range(2, 5);
  for (int32_t i = 0; i < bottomCount; ++i) CreateNewCar(false, true, bottom.Get());
  createBottomCarTimer = engine::Time::GetRealtimeSinceStartup();
}

void MapViewCarManager::LateUpdate() {
  CreateTopCar();
  CreateBottomCar();
}

MapViewCar* MapViewCarManager::CreateNewCar(bool isTop, bool isRandomPosition, engine::Node* parent) {
  std::vector<engine::Node*> templates;
  for (const engine::Ref<engine::Node>& t : cars) {
    if (t && !t->IsDestroyPending()) templates.push_back(t.Get());
  }
  if (templates.empty()) {
    if (!reportedNoTemplate) core::Trace::LogError("地图车辆模板不存在");
    reportedNoTemplate = true;
    return nullptr;
  }
  if (!parent) {
    if (!reportedNoLane) core::Trace::LogError(isTop ? "地图车道不存在 Top" : "地图车道不存在 Bottom");
    reportedNoLane = true;
    return nullptr;
  }
  // The upper bound is exclusive: three templates give an index from 0 to 2. The empty list was
  // turned away above.
  engine::Node* chosen = templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(templates.size())))];
  engine::Node* node = chosen->Clone(parent, false);
  node->SetActive(true);
  MapViewCar* car = node->GetComponent<MapViewCar>();
  // A template may already carry the component; adding a second one would put two drivers on one
  // node.
  if (!car) car = node->AddComponent<MapViewCar>();
  car->InitCar(this, isTop, isRandomPosition, parent);
  Lane(isTop).emplace_back(car);
  return car;
}

void MapViewCarManager::CreateTopCar() { TryCreateCar(true); }

void MapViewCarManager::CreateBottomCar() { TryCreateCar(false); }

void MapViewCarManager::TryCreateCar(bool isTop) {
  float& lastAttempt = isTop ? createTopCarTimer : createBottomCarTimer;
  const float now = engine::Time::GetRealtimeSinceStartup();
  // Callers may ask as often as they like. A car removed 3 s after the lane's last attempt gets no
  // replacement here, and LateUpdate tries again once more than 5 s have passed.
  if (now - lastAttempt <= CREATE_INTERVAL) return;
  std::vector<engine::Ref<MapViewCar>>& lane = Lane(isTop);
  // Cars destroyed by other means than RemoveCar would otherwise still count towards the limit.
  Prune(lane);
  const int32_t maxCars = isTop ? TOP_MAX_CAR_NUM : BOTTOM_MAX_CAR_NUM;
  if (static_cast<int32_t>(lane.size()) < maxCars && engine::Random::Range(0, 100) > CREATE_CHANCE_LIMIT) {
    CreateNewCar(isTop, false, isTop ? top.Get() : bottom.Get());
  }
  // The stamp moves on even when the lane was full or the draw failed, so either costs the lane
  // another interval.
  lastAttempt = now;
}

void MapViewCarManager::RemoveCar(bool isTop, MapViewCar* car) {
  if (!car) return;
  std::vector<engine::Ref<MapViewCar>>& lane = Lane(isTop);
  // Dropped from the list before the node is destroyed, so the attempt below already counts one
  // car fewer.
  lane.erase(std::remove_if(lane.begin(), lane.end(), [car](const engine::Ref<MapViewCar>& c) { return c.Get() == car; }),
             lane.end());
  engine::Object::Destroy(car->GetNode());
  if (isTop) {
    CreateTopCar();
  } else {
    CreateBottomCar();
  }
}

std::vector<MapViewCar*> MapViewCarManager::GetCars(bool isTop) const {
  std::vector<MapViewCar*> out;
  for (const engine::Ref<MapViewCar>& c : isTop ? topCars : bottomCars) {
    if (c && !c->IsDestroyPending() && !c->GetNode()->IsDestroyPending()) out.push_back(c.Get());
  }
  return out;
}

void MapViewCarManager::Prune(std::vector<engine::Ref<MapViewCar>>& lane) {
  lane.erase(std::remove_if(lane.begin(), lane.end(),
                            [](const engine::Ref<MapViewCar>& c) {
                              // The null test must stay first, as the other two dereference the
                              // reference.
                              return !c || c->IsDestroyPending() || c->GetNode()->IsDestroyPending();
                            }),
             lane.end());
}

}  // namespace scene
