#pragma once
// The scene's light level, given to every lit sprite as the global shader colour
// "_SceneLightColor": level 0 is the darkest colour, 1 full white.
#include <string>

#include "core/Singleton.h"
#include "engine/Math.h"

namespace core {

class LightManager : public Singleton<LightManager> {
 public:
  // Stores val, and sets the colour min + (max − min) × val, with val clamped to [0, 1], as
  // the global colour.
  void SetSceneLight(float val);

  float sceneLightVal = 0.0f;
  engine::Color sceneLightColor = engine::Color::White();
  engine::Color minSceneLightColor{0.28f, 0.32f, 0.4f, 1.0f};
  engine::Color maxSceneLightColor{1.0f, 1.0f, 1.0f, 1.0f};

  // The name of the global colour property; set by the constructor.
  static inline std::string sceneLightIndex;

 private:
  friend class Singleton<LightManager>;
  LightManager();
};

}  // namespace core
