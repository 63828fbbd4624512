#pragma once
// Settings of the build that the service layer reads at start: the hosts of the ID-card
// service and of the play-time service, the access code of the ID-card service, the game's
// number at the play-time service, the store the build is published in, and the test
// identity of test mode. They come from the content file "StreamingAssets/settings/platform"
// (JSON); tests set them directly.
//
// With no hosts configured the real-name and play-time checks are off.
#include <cstdint>
#include <string>

namespace platform {

struct PlatformBuildSettings {
  static constexpr const char* ResourcePath = "StreamingAssets/settings/platform";

  // "https://host[:port]" without a trailing slash; empty when not configured.
  std::string verifyHost;
  std::string playTimeHost;
  std::string accessCode;
  std::string gameId = "5";
  // A GamePlatform number.
  int32_t gamePlatform = 100;
  std::string testUserName;
  std::string testIdentityNum;

  // Both hosts set and acceptable.
  bool HostsConfigured() const;

  // The settings in use: loaded from the content file on first use.
  static const PlatformBuildSettings& Current();
  static void SetCurrent(const PlatformBuildSettings& settings);
  // Forgets the settings in use; the next Current() reads the file again.
  static void Reset();

  // Reads the JSON text; bad or missing members keep their defaults (logged).
  static PlatformBuildSettings Parse(const std::string& json);
  // HTTPS to any host, plain HTTP only to a loopback host; no path, query or user part.
  static bool IsAcceptableHost(const std::string& host);
};

}  // namespace platform
