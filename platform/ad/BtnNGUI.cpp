/*
 * Translates a button type into a request to the advert component, for BtnNGUI clicks and for
 * other callers of OpenServicePage.
 */
#include "platform/ad/BtnNGUI.h"

#include "engine/Log.h"
#include "engine/Reflect.h"
#include "platform/ad/AdComponent.h"
#include "platform/base/GameEntry.h"

namespace platform {

void OpenServicePage(BtnType type) {
  AdComponent* ad = GameEntry::Ad().Get();
  if (!ad) {
    engine::Log::Warning("Service page: the advert component is missing");
    return;
  }
  // Each case returns, so only a number outside the enum reaches the error log below. The
  // reflected BtnType field could supply one, such as 7.
  switch (type) {
    case BtnType::Privacy:
      ad->PrivacyPolicy({});
      return;
    case BtnType::Contact:
      ad->ContactCustomerService({});
      return;
    case BtnType::More:
      ad->MoreWonderful({});
      return;
    case BtnType::Logout:
      ad->CleanPackageData({});
      return;
  }
  engine::Log::Error("Service page: button type %d is out of range", static_cast<int32_t>(type));
}

void BtnNGUI::Reflect(engine::TypeBuilder<BtnNGUI>& t) { t.Field("BtnType", &BtnNGUI::btnType); }

void BtnNGUI::OnClick() { OpenServicePage(btnType); }

}  // namespace platform
