#pragma once
// The greeting of an item that has just been made or changed: "sound_explode", an explode
// effect and the blink.
#include <string>

#include "core/consts/EffectConst.h"
#include "engine/Math.h"

namespace items {

// The explode effect lives `explodeTime` seconds at `explodeAt`, the blink 3 seconds at `blinkAt`.
void ShowNewItemBurst(const engine::Vector3& explodeAt, const engine::Vector3& blinkAt, float explodeTime = 1.0f,
                      const std::string& explodeEffect = core::EffectConst::EXPLODE_1);
// Both effects at one point.
inline void ShowNewItemBurst(const engine::Vector3& at) { ShowNewItemBurst(at, at); }

}  // namespace items
