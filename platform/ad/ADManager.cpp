/*
 * Passes the game's advert moments on to the advert component. Every request runs inside Guarded,
 * which also catches the error RequireAd throws when the component is missing. The boolean results
 * are dropped, so callers can't tell whether a request got through.
 */
#include "platform/ad/ADManager.h"

#include <exception>

#include "engine/Log.h"
#include "platform/ad/AdComponent.h"
#include "platform/base/GameEntry.h"

namespace platform {

namespace {

AdComponent* RequireAd() {
  AdComponent* ad = GameEntry::Ad().Get();
  if (!ad) throw std::runtime_error("the advert component is missing");
  return ad;
}

template <class Fn>
void Guarded(const char* what, Fn fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::Error("ADManager.%s: %s", what, e.what());
  } catch (...) {
    engine::Log::Error("ADManager.%s: unknown failure", what);
  }
}

}  // namespace

ADManager& ADManager::Instance() {
  static ADManager instance;
  return instance;
}

void ADManager::ShowBlackAd() {
  Guarded("ShowBlackAd", [] {
    AdComponent* ad = RequireAd();
    if (ad->GetCurrentGamePlatformType() == GamePlatform::Vivo) {
      ad->ShowInterstitialVideoAd2({});
    } else {
      ad->ShowInterstitialAd({});
    }
  });
}

void ADManager::ShowWhiteAd() {
  Guarded("ShowWhiteAd", [] { RequireAd()->ShowInterstitialAd({}); });
}

void ADManager::ShowBox() {
  // The list given here goes no further than AdComponent, whose BaoXiang forwards an empty one
  // instead.
  Guarded("ShowBox", [] { RequireAd()->BaoXiang({std::string()}); });
}

}  // namespace platform
