#pragma once
// The message box; its layout's text tells that saving failed, SetText replaces it. The
// confirm button closes it.
//
// Layout nodes: "BG/BtnConfirm" (a button), "BG/Text".
#include <string>

#include "core/Trackable.h"
#include "scene/views/BaseView.h"

namespace scene {

class SceneController;

class MessageView : public BaseView {
 public:
  explicit MessageView(SceneController* clr);

  void OnLoaded() override;
  // Shows this text instead of the layout's; kept until the layout is there.
  void SetText(const std::string& text);
  // Back to the layout's own text.
  void UseLayoutText();
  // The text shown (or to be shown).
  std::string GetText() const;

  core::WeakRef<SceneController> clr;

 private:
  std::string text;
  bool hasText = false;
  std::string layoutText;
};

}  // namespace scene
