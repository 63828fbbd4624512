#pragma once
// Addresses of the play-time service's requests.
#include <string>

#include "platform/utility/Utility.h"

namespace platform {

class Utility::Url {
 public:
  // The day's play time of the number; the number goes into the query escaped.
  static std::string GetOnlineTimeTodayUrl(const std::string& identityNumber);
  static std::string GetAuthenticationStatusQueryUrl(const std::string& identityNumber);
  static std::string GetAuthenticationStatusModifyUrl();
};

}  // namespace platform
