#pragma once
// The display's menu: eight option pieces, "1" to "8", each opening its game.
#include <array>

#include "minigames/OperationComponent.h"

namespace minigames {

class MainComponent : public OperationComponent {
  ENGINE_COMPONENT_NO_FIELDS(MainComponent, OperationComponent)

 public:
  // option1 … option8: the screen's children "1" … "8".
  std::array<engine::Ref<engine::Node>, 8> options;

  void Awake() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
};

}  // namespace minigames
