/*
 * Plays the explode sound and starts two separate effects, each with its own place and lifetime,
 * so the blink can sit apart from the explosion.
 */
#include "items/framework/NewItemBurst.h"

#include "core/AudioManager.h"
#include "core/EffectManager.h"
#include "core/consts/AudioConst.h"
#include "core/consts/PathConst.h"

namespace items {

namespace {
constexpr float BLINK_TIME = 3.0f;
}

void ShowNewItemBurst(const engine::Vector3& explodeAt, const engine::Vector3& blinkAt, float explodeTime,
                      const std::string& explodeEffect) {
  core::AudioManager::Instance().PlaySound(core::AudioConst::EXPLODE, 0);
  core::EffectManager& effects = core::EffectManager::Instance();
  // The path prefix is added here, so callers pass the bare effect name.
  effects.ShowEffect(core::PathConst::EFFECT + explodeEffect, explodeAt, explodeTime);
  effects.ShowEffect(core::PathConst::EFFECT + core::EffectConst::BLINK_1, blinkAt, BLINK_TIME);
}

}  // namespace items
