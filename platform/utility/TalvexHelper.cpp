/*
 * Implements the JSON helper by dumping and parsing whole documents; its failures leave as
 * standard exceptions, which Utility::Json wraps.
 */
#include "platform/utility/TalvexHelper.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/JsonParse.h"

namespace platform {

std::string TalvexHelper::ToJson(const nlohmann::json& obj) { return obj.dump(); }

nlohmann::json TalvexHelper::ToObject(const std::string& json) {
  std::string error;
  std::optional<nlohmann::json> parsed = engine::ParseJson(json, &error);
  if (!parsed) throw std::runtime_error("JSON text " + error);
  // Moves the document out of the optional, since returning *parsed would copy the whole tree.
  return std::move(*parsed);
}

nlohmann::json TalvexHelper::ToObject(const std::type_info&, const std::string&) {
  throw std::logic_error("ToObject(Type objectType, string json)");
}

}  // namespace platform
