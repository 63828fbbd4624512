#pragma once
// Steps the generic click, drag and creator items share: reading their configuration text,
// finding their model's named parts, showing pooled effects and naming sprites.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "items/framework/ItemComponentTrigger.h"

namespace core {
class SpriteAssets;
}

namespace engine {
class SpriteRenderer;
}

namespace items {
class BaseItem;
}

namespace play {

// The whole text (surrounding spaces allowed) as a decimal number; none for anything else.
std::optional<float> ParseFloatParam(const std::string& text);
// The whole text (surrounding spaces allowed) as a whole number; none for anything else.
std::optional<int32_t> ParseIntParam(const std::string& text);
// The text split at commas; one empty entry for an empty text.
std::vector<std::string> SplitParams(const std::string& text);
// Entry `i` of `params` as a decimal number; a missing or bad entry logs
// "物件<id> 参数<text>不是数" and gives 0.
float FloatParamAt(const items::BaseItem& item, const std::vector<std::string>& params, size_t i);

// Shows the pooled effect `name` (under the effect path) at `pos` for `lifeTime` seconds.
void ShowEffect(const std::string& name, const engine::Vector3& pos, float lifeTime);
// A one-shot sound at priority 0.
void PlaySound(const std::string& name);

// `renderer` shows the sprite `name` of `assets` (none when the list lacks it); nothing
// without a renderer.
void ShowNamedSprite(engine::SpriteRenderer* renderer, const core::SpriteAssets* assets, const std::string& name);

// Makes `node` a part trigger of `type` owned by `owner`, on the part layer, without
// callbacks (tools find the part through it); nothing for a missing node.
void AddPartTrigger(items::BaseItem* owner, engine::Node* node, items::ItemComponentTrigger::Type type);

// A uniformly drawn entry of `ids`; empty for an empty list.
std::string RandomId(const std::vector<std::string>& ids);

// A pooled instance of the effect `name` (under the effect path) parented to `holder` at its
// origin, unrotated and unscaled; null without a holder or when the pool has none.
engine::Node* SpawnEffectUnder(const std::string& name, engine::Node* holder);

// A model collider on the item layer and the item carried by its node's parent.
struct ItemHit {
  engine::Ref<engine::Collider2D> collider;
  engine::Ref<items::BaseItem> item;
};
// The item colliders a box of `size` centred at `centre` overlaps (the items' reach-15 box
// cast without direction), one entry per collider in hit order; hits carrying no item are
// left out.
std::vector<ItemHit> ItemsInBox(engine::Vector2 centre, engine::Vector2 size);

// A fat pet (an item of the pet's script type) turns slim; any other item is left alone.
void SlimPet(items::BaseItem* item);

}  // namespace play
