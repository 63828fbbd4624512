#pragma once
// A stored, ordered list of sprites that comes with the art: frame i of an animation is
// sprites[i], and sprite names are the lookup keys of SpriteAssets. Entries may be null
// (a sprite the art names but the content lacks).
//
// In a prefab an AtlasData field is written as
//   "StreamingAssets/assets/ui/digits"             every sprite of that sheet, in sheet order
//                                                  (or of the sheets of that folder)
//   ["path/sheet/0", "path/sheet/1", null, ...]    the listed sprites; null keeps a gap
//   null                                           no list
// A listed sprite that is missing stays as a null entry, so later frames keep their
// indexes, and the prefab reports it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Reflect.h"
#include "engine/Sprite.h"

namespace core {

class AtlasData : public engine::Asset {
 public:
  AtlasData() = default;
  explicit AtlasData(std::vector<std::shared_ptr<engine::Sprite>> list) : sprites(std::move(list)) {}

  // Every sprite at a resource path (a sheet, or the sheets of a folder) in order; null,
  // with a log line, when there is none.
  static std::shared_ptr<AtlasData> FromResources(const std::string& path);

  int32_t GetCount() const { return static_cast<int32_t>(sprites.size()); }

  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

namespace detail {
// The prefab form above; false, with the reason, on a fault (what could be read is kept).
bool LoadAtlasField(const nlohmann::json& j, std::shared_ptr<AtlasData>& dst, engine::LoadContext& ctx,
                    std::string& error);
}  // namespace detail

}  // namespace core

namespace engine {

template <>
struct FieldTraits<std::shared_ptr<core::AtlasData>> {
  // The list is shared art: a copy points at the same list.
  static void Copy(const std::shared_ptr<core::AtlasData>& s, std::shared_ptr<core::AtlasData>& d,
                   const CloneContext&) {
    d = s;
  }
  static bool Load(const nlohmann::json& j, std::shared_ptr<core::AtlasData>& d, LoadContext& ctx,
                   std::string& e) {
    return core::detail::LoadAtlasField(j, d, ctx, e);
  }
};

}  // namespace engine
