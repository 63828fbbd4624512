/*
 * Looks sprites up in the node's atlas list by name, with a linear scan, or by position, and
 * answers null for a miss.
 */
#include "core/SpriteAssets.h"

#include "core/Trace.h"
#include "engine/Node.h"

namespace core {

void SpriteAssets::Reflect(engine::TypeBuilder<SpriteAssets>& t) { t.Field("data", &SpriteAssets::data); }

std::shared_ptr<engine::Sprite> SpriteAssets::GetSprite(const std::string& name) const {
  if (!data) return nullptr;
  for (const std::shared_ptr<engine::Sprite>& sprite : data->sprites) {
    if (sprite && sprite->name == name) return sprite;
  }
  return nullptr;
}

std::shared_ptr<engine::Sprite> SpriteAssets::GetSprite(int32_t index) const {
  // Tested apart from the upper bound so that it leaves a log line. With three sprites, index 2
  // gives the last one, 3 gives null silently and -1 gives null with a warning.
  if (index < 0) {
    Trace::LogWarning("SpriteAssets on '" + (GetNode() ? GetNode()->GetName() : std::string("?")) +
                      "': sprite index " + std::to_string(index) + " refused");
    return nullptr;
  }
  if (!data || static_cast<size_t>(index) >= data->sprites.size()) return nullptr;
  return data->sprites[static_cast<size_t>(index)];
}

int32_t SpriteAssets::GetSpriteCount() const { return data ? data->GetCount() : 0; }

}  // namespace core
