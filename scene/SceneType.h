#pragma once
// The screen a change of scene asks for.
#include <cstdint>

namespace scene {

enum class SceneType : int32_t {
  MAIN_VIEW = 0,
  SCENE_1 = 1,
  SCENE_2 = 2,
  SCENE_3 = 3,
  SCENE_4 = 4,
  SCENE_5 = 5,
  SCENE_6 = 6,
  MAP_VIEW = 20,
};

}  // namespace scene
