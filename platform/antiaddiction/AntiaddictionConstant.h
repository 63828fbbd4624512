#pragma once
// Keys, headers and service paths of the real-name and play-time checks. The hosts, the
// access code and the game's number come from the build settings.
#include <cstdint>
#include <string>

namespace platform {

enum class VerifiedState : int32_t { NotVerified = 0, Underage = 1, Adult = 2 };

struct AntiaddictionConstant {
  struct Data {
    static constexpr const char* IsVerifiedKey = "IsVerified5";
    static constexpr const char* IdentityNum = "IdentityNum5";
    static constexpr const char* UserName = "UserName5";
  };
  struct Setting {
    static constexpr const char* HeaderName = "Authorization";
    // Scheme word of the ID-card service's authorisation header.
    static constexpr const char* AppCodeScheme = "APPCODE";
    static constexpr const char* RequestHeaderName = "Content-Type";
    static constexpr const char* RequestHeaderValue = "application/json;charset=utf-8";
    static constexpr const char* RequestMethodPost = "POST";
    static constexpr const char* UiPath = "Ui/";
    static constexpr const char* UiRoot = "CanvasVerified";
    // Every request of the checks gives up after this long (a network error).
    static constexpr float RequestTimeoutSeconds = 15.0f;
  };
  struct Url {
    static constexpr const char* VerifySysPath = "/lianzhuo/idcard";
    static constexpr const char* AuthenticationStatusModifyPath = "/polymerization-tools/antiindulge/set-auth-status";
    static constexpr const char* GetOnlineTimeTodayPath = "/polymerization-tools/antiindulge/game-duration-today";
    static constexpr const char* AuthenticationStatusQueryPath = "/polymerization-tools/antiindulge/get-auth-status?";
  };

  // From the build settings.
  static std::string GameId();
  static std::string VerifySysUrl();
  static std::string AppCode();
  static std::string AuthenticationStatusModify();
  static std::string GetOnlineTimeToday();
  static std::string AuthenticationStatusQuery();
};

// Resource paths of the UI assets: "Ui/CanvasVerified" lives at "StreamingAssets/ui/canvasverified".
std::string UiAssetPath(const std::string& uiName);

}  // namespace platform
