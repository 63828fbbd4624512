/*
 * Looks up the menu's option pieces and turns a tap on one into a screen change on the display.
 */
#include "minigames/MainComponent.h"

#include <string>

#include "core/AudioManager.h"
#include "core/consts/AudioConst.h"
#include "minigames/OperationDisplayerItem.h"

namespace minigames {

void MainComponent::Awake() {
  for (size_t i = 0; i < options.size(); ++i) options[i] = FindPart(std::to_string(i + 1));
}

void MainComponent::TouchDown(scene::TouchEventData& touchEventData) {
  OperationDisplayerItem* display = displayer.Get();
  if (!display) return;
  engine::Node* hit = HitAt(touchEventData);
  if (!hit) return;
  for (size_t i = 0; i < options.size(); ++i) {
    if (hit != options[i].Get()) continue;
    // Index 0 gives Game1 and index 7 gives Game8, which requires the Type enumerators Game1 to
    // Game8 to be consecutive and in order.
    const int32_t game = static_cast<int32_t>(OperationDisplayerItem::Type::Game1) + static_cast<int32_t>(i);
    display->ChangeType(static_cast<OperationDisplayerItem::Type>(game));
    core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
    return;
  }
}

}  // namespace minigames
