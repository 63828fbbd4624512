#pragma once
// The JSON helper the base component installs: compact JSON text through nlohmann-json.
// Objects are mapped by member names through their to_json/from_json functions (see
// Utility::Json); the by-type form is not offered.
#include "platform/utility/Utility.h"

namespace platform {

class TalvexHelper : public Utility::Json::IJsonHelper {
 public:
  std::string ToJson(const nlohmann::json& obj) override;
  nlohmann::json ToObject(const std::string& json) override;
  // Throws std::logic_error "ToObject(Type objectType, string json)": not supported.
  nlohmann::json ToObject(const std::type_info& objectType, const std::string& json) override;
};

}  // namespace platform
