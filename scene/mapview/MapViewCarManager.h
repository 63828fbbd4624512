#pragma once
// The traffic on the map's two roads. The manager's children named "Car..." are car
// templates, "Top" and "Bottom" the lanes' parents. At start each lane gets 2 to 4 cars at
// random places; then every 5 s (real time) each lane with fewer than 5 cars gets a new car
// at its start with a chance of 69 in 100. A car leaving the far edge is destroyed and its
// lane tries for a new car at once (under the same 5 s rule).
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace scene {

class MapViewCar;

class MapViewCarManager : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(MapViewCarManager, engine::Behaviour)

 public:
  static constexpr int32_t TOP_MAX_CAR_NUM = 5;
  static constexpr int32_t BOTTOM_MAX_CAR_NUM = 5;
  // Real seconds between two attempts of a lane.
  static constexpr float CREATE_INTERVAL = 5.0f;
  // A random whole number from 0 to 99 above this makes a car.
  static constexpr int32_t CREATE_CHANCE_LIMIT = 30;

  // Clones a template chosen uniformly, activates it and sets it going on the lane; null
  // without templates or without the lane's parent (logged once per manager and fault).
  MapViewCar* CreateNewCar(bool isTop, bool isRandomPosition, engine::Node* parent);
  void CreateTopCar();
  void CreateBottomCar();
  // Destroys the car's node, drops it from its lane and lets the lane try for a new car.
  void RemoveCar(bool isTop, MapViewCar* car);

  // Live cars of a lane, oldest first.
  std::vector<MapViewCar*> GetCars(bool isTop) const;

  void Start() override;
  void LateUpdate() override;

  std::vector<engine::Ref<engine::Node>> cars;
  engine::Ref<engine::Node> top;
  engine::Ref<engine::Node> bottom;
  // Real time of each lane's last attempt.
  float createTopCarTimer = 0.0f;
  std::vector<engine::Ref<MapViewCar>> topCars;
  float createBottomCarTimer = 0.0f;
  std::vector<engine::Ref<MapViewCar>> bottomCars;

 private:
  // Tries for a new car on one lane (see the class comment).
  void TryCreateCar(bool isTop);
  std::vector<engine::Ref<MapViewCar>>& Lane(bool isTop) { return isTop ? topCars : bottomCars; }
  // Drops cars that are gone or going.
  static void Prune(std::vector<engine::Ref<MapViewCar>>& lane);

  bool reportedNoTemplate = false;
  bool reportedNoLane = false;
};

}  // namespace scene
