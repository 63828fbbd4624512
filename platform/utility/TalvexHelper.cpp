#include "platform/utility/TalvexHelper.h"

#include <stdexcept>

namespace platform {

std::string TalvexHelper::ToJson(const nlohmann::json& obj) { return obj.dump(); }

nlohmann::json TalvexHelper::ToObject(const std::string& json) { return nlohmann::json::parse(json); }

nlohmann::json TalvexHelper::ToObject(const std::type_info&, const std::string&) {
  throw std::logic_error("ToObject(Type objectType, string json)");
}

}  // namespace platform
