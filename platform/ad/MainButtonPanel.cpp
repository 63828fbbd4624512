/*
 * Binds four service buttons to their pages and shows the subset that belongs to the configured
 * store. Awake attaches the click actions; OnEnable works out the visibility afresh each time the
 * panel is enabled. A button left unassigned is skipped in both.
 */
#include "platform/ad/MainButtonPanel.h"

#include <initializer_list>
#include <utility>

#include "engine/Log.h"
#include "engine/Reflect.h"
#include "platform/ad/BtnNGUI.h"

namespace platform {

namespace {

void Show(const engine::Ref<engine::ui::Button>& button, bool visible) {
  if (engine::ui::Button* b = button.Get()) b->GetNode()->SetActive(visible);
}

}  // namespace

void MainButtonPanel::Reflect(engine::TypeBuilder<MainButtonPanel>& t) {
  t.Field("_platform", &MainButtonPanel::_platform);
  t.Field("PrivacyBtn", &MainButtonPanel::PrivacyBtn);
  t.Field("ContactUsBtn", &MainButtonPanel::ContactUsBtn);
  t.Field("MoreGameBtn", &MainButtonPanel::MoreGameBtn);
  t.Field("LogoutBtn", &MainButtonPanel::LogoutBtn);
}

void MainButtonPanel::Awake() {
  for (auto [button, type] : {std::pair{&PrivacyBtn, BtnType::Privacy}, std::pair{&ContactUsBtn, BtnType::Contact},
                              std::pair{&MoreGameBtn, BtnType::More}, std::pair{&LogoutBtn, BtnType::Logout}}) {
    engine::ui::Button* b = button->Get();
    if (!b) continue;
    // Clearing first leaves exactly one action per button, so a click opens its page once.
    b->onClick.RemoveAllListeners();
    // The type is copied into the listener, which runs long after this loop has ended.
    b->onClick.AddListener([type = type] { OpenServicePage(type); });
  }
}

void MainButtonPanel::OnEnable() {
  // Hiding all four first means a case lists only what it shows; a change from OPPO to VIVO would
  // otherwise leave MoreGameBtn visible.
  for (const auto* button : {&PrivacyBtn, &ContactUsBtn, &MoreGameBtn, &LogoutBtn}) Show(*button, false);
  switch (_platform) {
    case Platform::VIVO:
      Show(PrivacyBtn, true);
      Show(ContactUsBtn, true);
      return;
    case Platform::OPPO:
      Show(PrivacyBtn, true);
      Show(ContactUsBtn, true);
      Show(MoreGameBtn, true);
      return;
    case Platform::HW:
      Show(LogoutBtn, true);
      Show(PrivacyBtn, true);
      return;
    case Platform::XM:
    case Platform::RongYao:
      Show(PrivacyBtn, true);
      return;
  }
  // Reached only when no case matches; all four buttons then stay hidden.
  engine::Log::Error("MainButtonPanel: store layout %d is out of range", static_cast<int32_t>(_platform));
}

}  // namespace platform
