#include "platform/ad/APKManager.h"

#include "engine/Log.h"
#include "platform/ad/AdComponent.h"
#include "platform/base/GameEntry.h"

namespace platform {

namespace {
AdComponent* Ad() {
  AdComponent* ad = GameEntry::Ad().Get();
  if (!ad) engine::Log::Warning("APKManager: the advert component is missing");
  return ad;
}
}  // namespace

void APKManager::Privacy() {
  if (AdComponent* ad = Ad()) ad->PrivacyPolicy({});
}
void APKManager::Service() {
  if (AdComponent* ad = Ad()) ad->ContactCustomerService({});
}
void APKManager::More() {
  if (AdComponent* ad = Ad()) ad->MoreWonderful({});
}
void APKManager::CleanPackage() {
  if (AdComponent* ad = Ad()) ad->CleanPackageData({});
}

}  // namespace platform
