#pragma once
// Keeps a UI text from breaking lines at spaces: every ordinary space of the text on the
// same node becomes a no-break space (U+00A0) each time the text's geometry is rebuilt,
// so a changed text is filtered too.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace core {

class NonBreakingSpaceText : public engine::Component {
  ENGINE_COMPONENT_NO_FIELDS(NonBreakingSpaceText, engine::Component)

 public:
  // U+00A0 in UTF-8.
  static const std::string no_breaking_space;

  NonBreakingSpaceText() = default;

  void Start() override;
  void OnDestroy() override;

  // Replaces every ordinary space of the text with no_breaking_space and writes it back;
  // nothing when the text has no ordinary space (so the rebuild it causes settles).
  void SetMyText();

  engine::Ref<engine::ui::Text> mytext;

 private:
  int32_t listener = 0;
};

}  // namespace core
