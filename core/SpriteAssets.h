#pragma once
// Puts an AtlasData on a node so code can find a sprite by name or by index: digit
// displays ("0" to "9"), folded garments, body sprites, masks.
#include <cstdint>
#include <memory>
#include <string>

#include "core/AtlasData.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

namespace core {

class SpriteAssets : public engine::Component {
  ENGINE_COMPONENT(SpriteAssets, engine::Component)

 public:
  SpriteAssets() = default;

  // The first sprite whose name equals `name` exactly (null entries skipped); null when
  // there is no list or no match.
  std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
  // The sprite at `index`; null when there is no list or the index is outside it (a
  // negative index is refused with a log line).
  std::shared_ptr<engine::Sprite> GetSprite(int32_t index) const;
  // 0 when there is no list.
  int32_t GetSpriteCount() const;

  // May be null.
  std::shared_ptr<AtlasData> data;
};

}  // namespace core
