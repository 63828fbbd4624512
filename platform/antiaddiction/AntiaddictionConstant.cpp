/*
 * Joins the hosts from the current build settings with the fixed service paths, and adds the
 * game's number and the identity number as query parameters. The settings are read again on each
 * call, so a changed host shows in the next address.
 */
#include "platform/antiaddiction/AntiaddictionConstant.h"

#include <cctype>

#include "engine/Http.h"
#include "platform/antiaddiction/UtilityUrl.h"
#include "platform/base/BuildSettings.h"

namespace platform {

std::string AntiaddictionConstant::GameId() { return PlatformBuildSettings::Current().gameId; }
std::string AntiaddictionConstant::VerifySysUrl() {
  return PlatformBuildSettings::Current().verifyHost + Url::VerifySysPath;
}
// Scheme word, one space, then the code: an access code of "abc" gives "APPCODE abc".
std::string AntiaddictionConstant::AppCode() {
  return std::string(Setting::AppCodeScheme) + " " + PlatformBuildSettings::Current().accessCode;
}
std::string AntiaddictionConstant::AuthenticationStatusModify() {
  return PlatformBuildSettings::Current().playTimeHost + Url::AuthenticationStatusModifyPath;
}
std::string AntiaddictionConstant::GetOnlineTimeToday() {
  return PlatformBuildSettings::Current().playTimeHost + Url::GetOnlineTimeTodayPath;
}
std::string AntiaddictionConstant::AuthenticationStatusQuery() {
  return PlatformBuildSettings::Current().playTimeHost + Url::AuthenticationStatusQueryPath;
}

std::string UiAssetPath(const std::string& uiName) {
  std::string lower;
  // The cast to unsigned char is needed because tolower is undefined for the negative values a
  // plain char can hold.
  for (char c : uiName) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "StreamingAssets/" + lower;
}

std::string Utility::Url::GetOnlineTimeTodayUrl(const std::string& identityNumber) {
  return AntiaddictionConstant::GetOnlineTimeToday() +
         Utility::Text::Format("?gameid={0}&cardid={1}", engine::Http::EscapeURL(AntiaddictionConstant::GameId()),
                               engine::Http::EscapeURL(identityNumber));
}

std::string Utility::Url::GetAuthenticationStatusQueryUrl(const std::string& identityNumber) {
  // No "?" here, unlike the play-time query above: this path constant already ends in one, and a
  // second would become part of the first parameter's name.
  return AntiaddictionConstant::AuthenticationStatusQuery() +
         Utility::Text::Format("gameid={0}&cardid={1}", engine::Http::EscapeURL(AntiaddictionConstant::GameId()),
                               engine::Http::EscapeURL(identityNumber));
}

std::string Utility::Url::GetAuthenticationStatusModifyUrl() {
  return AntiaddictionConstant::AuthenticationStatusModify();
}

}  // namespace platform
