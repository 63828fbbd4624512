/*
 * Shows a message box whose text can be set before or after its layout exists. SetText stores the
 * text and writes it to the label once there is a root node; OnLoaded applies a text stored
 * earlier. The layout's own wording is remembered, so that UseLayoutText can bring it back.
 */
#include "scene/views/MessageView.h"

#include "core/Trace.h"
#include "core/UIEventSystem.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"
#include "scene/SceneController.h"

namespace scene {

namespace {
const char* const kTextPath = "BG/Text";
}

MessageView::MessageView(SceneController* clr) : BaseView("prefabs/ui/messageview", "MessageView"), clr(clr) {
  layerOrder = 1;
}

void MessageView::OnLoaded() {
  if (engine::Node* btn = GetChild("BG/BtnConfirm")) {
    if (auto* button = btn->GetComponent<engine::ui::Button>()) {
      core::WeakRef<MessageView> self(this);
      button->onClick.AddListener([self] {
        MessageView* view = self.Get();
        if (!view || view->IsDestroyed()) return;
        // The controller closes the box when there is one; otherwise the box destroys itself, so
        // the button works either way.
        if (SceneController* controller = view->clr.Get()) {
          controller->OCMessageView(false);
        } else {
          view->Destroy();
        }
      });
    } else {
      core::Trace::LogError("界面 " + viewName + " 的 BG/BtnConfirm 不是按钮");
    }
  }
  // Must be read before SetText below overwrites the label, or the message would be kept as the
  // layout's wording.
  if (engine::Node* label = GetChild(kTextPath)) {
    if (const auto* t = label->GetComponent<engine::ui::Text>()) layoutText = t->GetText();
  }
  if (hasText) SetText(text);
}

void MessageView::UseLayoutText() {
  hasText = false;
  text.clear();
  if (!rootNode) return;
  if (engine::Node* label = GetChild(kTextPath)) {
    if (auto* t = label->GetComponent<engine::ui::Text>()) t->SetText(layoutText);
  }
}

void MessageView::SetText(const std::string& value) {
  text = value;
  hasText = true;
  if (!rootNode) return;
  if (engine::Node* label = GetChild(kTextPath)) {
    if (auto* t = label->GetComponent<engine::ui::Text>()) t->SetText(value);
  }
}

// Prefers what the label shows; the stored text answers only when no label can be read.
std::string MessageView::GetText() const {
  if (const engine::Node* root = rootNode.Get()) {
    if (const engine::Node* label = root->Find(kTextPath)) {
      if (const auto* t = label->GetComponent<engine::ui::Text>()) return t->GetText();
    }
  }
  return text;
}

}  // namespace scene
