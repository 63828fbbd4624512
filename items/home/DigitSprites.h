#pragma once
// Two-digit number displays: the tens and units digit renderers show the pictures named
// "0" to "9" of the sprite set on the model.
#include <array>
#include <cstdint>
#include <string>

#include "core/SpriteAssets.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

namespace items {

using TwoDigits = std::array<engine::Ref<engine::SpriteRenderer>, 2>;

// The renderers of the model's children "0" (tens) and "1" (units); a missing one reads null.
TwoDigits FindTwoDigits(engine::Node* model);
// Shows `val` (0 to 99, the tens as "0" below 10). A missing renderer, set or picture leaves
// that digit as it was.
void ShowTwoDigits(const TwoDigits& digits, const core::SpriteAssets* assets, int32_t val);

}  // namespace items
