/*
 * Builds sprite lists either from a resource path or from the JSON value of a prefab field. A path
 * loads all its sprites in one call, while an array is resolved item by item through the load
 * context, with its gaps kept in place.
 */
#include "core/AtlasData.h"

#include "core/Trace.h"
#include "engine/Resources.h"

namespace core {

std::shared_ptr<AtlasData> AtlasData::FromResources(const std::string& path) {
  std::vector<std::shared_ptr<engine::Sprite>> found = engine::Resources::LoadAll<engine::Sprite>(path);
  if (found.empty()) {
    Trace::LogWarning("AtlasData: no sprites at '" + engine::detail::Printable(path) + "'");
    return nullptr;
  }
  auto atlas = std::make_shared<AtlasData>(std::move(found));
  atlas->name = path;
  return atlas;
}

namespace detail {

bool LoadAtlasField(const nlohmann::json& j, std::shared_ptr<AtlasData>& dst, engine::LoadContext& ctx,
                    std::string& error) {
  if (j.is_null()) {
    dst.reset();
    return true;
  }
  if (j.is_string()) {
    const std::string path = j.get<std::string>();
    std::vector<std::shared_ptr<engine::Sprite>> found = engine::Resources::LoadAll<engine::Sprite>(path);
    if (found.empty()) {
      dst.reset();
      error = "no sprites at '" + path + "'";
      return false;
    }
    dst = std::make_shared<AtlasData>(std::move(found));
    dst->name = path;
    return true;
  }
  if (!j.is_array()) {
    // Any other JSON type leaves dst as it was, whereas a path without sprites clears it.
    error = "expected a sprite sheet path or a list of sprite paths";
    return false;
  }
  auto atlas = std::make_shared<AtlasData>();
  atlas->sprites.reserve(j.size());
  std::string missing;
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& item = j[i];
    std::shared_ptr<engine::Sprite> sprite;
    if (item.is_string()) {
      const std::string path = item.get<std::string>();
      sprite = std::dynamic_pointer_cast<engine::Sprite>(ctx.LoadAsset(path, typeid(engine::Sprite)));
      // Only the first fault goes into the message and the loop carries on: ["a", null, "b"] with
      // "b" missing still gives three entries and an error for item 2.
      if (!sprite && missing.empty()) missing = "item " + std::to_string(i) + ": missing sprite '" + path + "'";
    } else if (!item.is_null()) {
      if (missing.empty()) missing = "item " + std::to_string(i) + ": expected a sprite path";
    }
    atlas->sprites.push_back(std::move(sprite));
  }
  // Stored before the fault check, so the partial list reaches the field even when the result is
  // false.
  dst = std::move(atlas);
  if (!missing.empty()) {
    error = missing;
    return false;
  }
  return true;
}

}  // namespace detail

}  // namespace core
