#pragma once
// A liquid drawn by the fill look: its material clips the sprite to a level between the lower
// and upper edge of the sprite's rectangle in its texture.
#include "engine/SpriteRenderer.h"

namespace items {

// Gives the sprite the fill look (a plain sprite material gets the unlit one) and sets
// "_StartY" and "_TotalY" from its rectangle over the texture height. Nothing without a
// renderer, a material or a picture.
void InitFillSprite(engine::SpriteRenderer* sprite);
// Sets "_Fill", the level from 0 (empty) to 1 (full).
void SetFillLevel(engine::SpriteRenderer* sprite, float level);

}  // namespace items
