#pragma once
// Leads from a demo scene back to the menu scene "Demo_Test".
#include "engine/Component.h"

namespace platform {

class Demo_BackToMenu : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(Demo_BackToMenu, engine::Behaviour)

 public:
  void OnBackToMenu();
};

}  // namespace platform
