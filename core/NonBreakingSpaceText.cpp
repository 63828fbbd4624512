/*
 * Hooks the sibling text's geometry event and rewrites its string from there. Start does the
 * subscribing and OnDestroy undoes it with the stored listener id; without a text component both
 * leave the event alone.
 */
#include "core/NonBreakingSpaceText.h"

#include "engine/Node.h"
#include "engine/UIText.h"

namespace core {

const std::string NonBreakingSpaceText::no_breaking_space = "\xC2\xA0";

void NonBreakingSpaceText::Start() {
  mytext = GetNode()->GetComponent<engine::ui::Text>();
  engine::ui::Text* text = mytext.Get();
  if (!text) return;
  engine::Ref<NonBreakingSpaceText> self(this);
  listener = text->onGeometryRebuilt.AddListener([self] {
    if (NonBreakingSpaceText* me = self.Get()) me->SetMyText();
  });
  // A text laid out before this started is filtered now rather than at its next change.
  SetMyText();
}

void NonBreakingSpaceText::OnDestroy() {
  if (engine::ui::Text* text = mytext.Get()) text->onGeometryRebuilt.RemoveListener(listener);
  listener = 0;
}

void NonBreakingSpaceText::SetMyText() {
  engine::ui::Text* text = mytext.Get();
  if (!text) return;
  const std::string& current = text->GetText();
  // This return ends the recursion: SetText below triggers another rebuild, which calls back here
  // and finds no ordinary space left.
  if (current.find(' ') == std::string::npos) return;
  std::string replaced;
  // Each replaced space grows from one byte to two.
  replaced.reserve(current.size() + 8);
  for (char c : current) {
    if (c == ' ') {
      replaced += no_breaking_space;
    } else {
      replaced.push_back(c);
    }
  }
  text->SetText(replaced);
}

}  // namespace core
