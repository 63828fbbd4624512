#pragma once
// Steps the car-wash machines share: the saved resting state read back, and their effect
// (foam or wind, the kind's drag effect) hung under the model's "Efc" point.
#include <cstdint>

#include "engine/Node.h"

namespace items {
class BaseItem;
}

namespace play {

// `saved` when it is a state of the machine (0 to `last`); otherwise the log line
// "物件<id> 状态<saved>无效" and 0, the lowered state.
int32_t RestoredWashState(const items::BaseItem& item, int32_t saved, int32_t last);
// The kind names an effect for the machine.
bool HasWashEffect(const items::BaseItem& item);
// The kind's effect spawned under `efcTrans` (which moves just in front of its part), at its
// local origin, unturned and unscaled; null without the point or the pooled effect.
engine::Node* SpawnWashEffect(const items::BaseItem& item, engine::Node* efcTrans);

}  // namespace play
