/*
 * Two small helpers: the caller keeps the pulse's phase, and the living items are counted afresh
 * from the creator's recorded indexes at each call.
 */
#include "items/care/PetSteps.h"

#include <cmath>

#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"

namespace items::care {

namespace {

constexpr float PULSE_SPEED = 2.0f;
constexpr float PULSE_MIDDLE = 0.8f;
constexpr float PULSE_RANGE = 0.2f;

}  // namespace

float NextPulseAlpha(float& phase, float dt) {
  phase += PULSE_SPEED * dt;
  return PULSE_MIDDLE + PULSE_RANGE * std::sin(phase);
}

int32_t LivingCreatedItems(const BaseItem& creator) {
  if (!creator.archiveData) return 0;
  int32_t living = 0;
  // An index whose item has left the scene adds 0.
  for (uint32_t index : creator.archiveData->createIndexs) living += scene::Scene::Instance().GetItem(index) ? 1 : 0;
  return living;
}

}  // namespace items::care
