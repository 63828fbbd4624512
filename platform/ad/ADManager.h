#pragma once
// The advert front of the game's screens: adverts at fixed moments, through GameEntry::Ad().
namespace platform {

class ADManager {
 public:
  static ADManager& Instance();

  // The interstitial of the loading curtain: the video interstitial on Vivo, else the
  // plain one. Failures are logged, never thrown.
  void ShowBlackAd();
  void ShowWhiteAd();
  // The box advert of the title screen's start button.
  void ShowBox();
  void ExitApplication() {}
  void CreateShortcutButton() {}
};

}  // namespace platform
