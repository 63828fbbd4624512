#pragma once
// Number displays: the digit renderers (tens and units, or more places from the left) show
// the pictures named "0" to "9" of a sprite set.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

using Digits = std::vector<engine::Ref<engine::SpriteRenderer>>;

// The renderers of the children "0" to "<count - 1>" of `display`, from the left; a missing
// one reads null.
Digits FindDigits(engine::Node* display, int32_t count);
// Shows `val` in as many places as there are digits, with leading zeros (7 in three places:
// "0", "0", "7"); a negative value shows as 0. A missing renderer, set or picture leaves that
// digit as it was.
void ShowDigits(const Digits& digits, const core::SpriteAssets* assets, int32_t val);
// ShowDigits on the `places` digits of `display`, whose renderers are looked up into `kept`
// on first use and kept.
void ShowNumber(Digits& kept, engine::Node* display, int32_t places, const core::SpriteAssets* assets, int32_t val);

}  // namespace items
