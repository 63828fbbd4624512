#pragma once
// One car on a road of the map, made by MapViewCarManager. Top lane: y 658, from the left
// edge rightwards, mirrored; bottom lane: y 585, from the right edge leftwards. Speed is a
// whole number from 70 to 139 per second; the tyres ("LeftTyre", "RightTyre") roll with it.
// Past the far edge the car asks its manager to remove it.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace scene {

class MapViewCarManager;

class MapViewCar : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(MapViewCar, engine::Behaviour)

 public:
  // Sets the lane, the place (the lane's start, or anywhere along it when isRandomPosition)
  // and the speed, and puts the car on the lane under parent.
  void InitCar(MapViewCarManager* carManager, bool carIsTop, bool isRandomPosition, engine::Node* laneParent);
  // Turns both tyres to the world angle (bottom lane) or its opposite (top lane, mirrored).
  void SetTyreRotate(float val);

  void Start() override;
  void Update() override;

  float minX = -1400.0f;
  float maxX = 1400.0f;
  float minY = 585.0f;
  float maxY = 658.0f;
  bool moveRight = false;
  bool isTop = false;
  float curX = 0.0f;
  float curY = 0.0f;
  float speed = 0.0f;
  // Wheel angle, degrees.
  float angle = 0.0f;
  engine::Ref<engine::Node> parent;
  engine::Ref<MapViewCarManager> manager;
  engine::Ref<engine::Node> leftTyre;
  engine::Ref<engine::Node> rightTyre;

 private:
  // Puts the car under its lane at (curX, curY), mirrored on the top lane.
  void Place();
};

}  // namespace scene
