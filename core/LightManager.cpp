#include "core/LightManager.h"

#include <cmath>

#include "engine/Material.h"

namespace core {

LightManager::LightManager() { sceneLightIndex = "_SceneLightColor"; }

void LightManager::SetSceneLight(float val) {
  sceneLightVal = val;
  // A level that is not a number (bad data) is taken as the darkest.
  const float t = std::isfinite(val) ? engine::Mathf::Clamp01(val) : 0.0f;
  const engine::Color& lo = minSceneLightColor;
  const engine::Color& hi = maxSceneLightColor;
  sceneLightColor = engine::Color(lo.r + (hi.r - lo.r) * t, lo.g + (hi.g - lo.g) * t, lo.b + (hi.b - lo.b) * t,
                                  lo.a + (hi.a - lo.a) * t);
  engine::Material::SetGlobalColor(sceneLightIndex, sceneLightColor);
}

}  // namespace core
