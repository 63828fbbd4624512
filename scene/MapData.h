#pragma once
// One playable map: its id, the light it always has, the weight of the sun's light, and the
// camera x used when the map has no saved camera position.
#include <cstdint>

namespace scene {

class MapData {
 public:
  MapData(int32_t id, float basicLight, float sunLight, float cameraX)
      : id(id), basicLight(basicLight), sunLight(sunLight), cameraX(cameraX) {}

  int32_t id;
  float basicLight;
  float sunLight;
  float cameraX;
};

}  // namespace scene
