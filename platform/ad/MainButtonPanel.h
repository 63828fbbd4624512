#pragma once
// The panel of service buttons (privacy policy, customer service, more games, log out). Each
// button gets its service page as its only click handler when the panel is made; each time
// the panel is shown, only the buttons of the store the build is published in are shown.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/UIButton.h"

namespace platform {

// The store layouts of the panel.
enum class Platform : int32_t { VIVO = 0, OPPO = 1, HW = 2, XM = 3, RongYao = 4 };

class MainButtonPanel : public engine::Behaviour {
  ENGINE_COMPONENT(MainButtonPanel, engine::Behaviour)

 public:
  void Awake() override;
  // Hides all four, then shows the store's; a value outside Platform is logged as an error
  // with every button hidden.
  void OnEnable() override;

  Platform _platform = Platform::VIVO;
  engine::Ref<engine::ui::Button> PrivacyBtn;
  engine::Ref<engine::ui::Button> ContactUsBtn;
  engine::Ref<engine::ui::Button> MoreGameBtn;
  engine::Ref<engine::ui::Button> LogoutBtn;
};

}  // namespace platform
