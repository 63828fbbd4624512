#include "platform/localization/UGuiForm.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/UIText.h"
#include "platform/base/GameEntry.h"
#include "platform/localization/LocalizationComponent.h"

namespace platform {

void UGuiForm::Awake() { UpdateAllText(); }

void UGuiForm::UpdateAllText() {
  engine::Ref<LocalizationComponent> localization = GameEntry::Localization();
  if (!localization) {
    engine::Log::Error("Localization component is invalid.");
    return;
  }
  for (engine::ui::Text* label : GetNode()->GetComponentsInChildren<engine::ui::Text>(true)) {
    const std::string key = label->GetText();
    if (key.empty()) continue;
    std::string text = localization->GetString(key);
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
      if (c == '|') {
        shown += "\r\n";
      } else {
        shown += c;
      }
    }
    label->SetText(shown);
  }
}

}  // namespace platform
