#pragma once
// A one-line text field. A click focuses it: the system text input (with the input method)
// starts, typed text is inserted at the caret, and the text being composed shows at the
// caret until it is committed. Backspace, Delete, Left, Right, Home and End edit and move
// the caret. Return, or a press anywhere else, ends the edit (onEndEdit); Escape ends it
// and restores the text the edit began with. The character limit counts code points; text
// past it is dropped. The placeholder shows while the text and the composition are empty.
#include <cstdint>
#include <string>

#include "engine/UIButton.h"
#include "engine/UIText.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
  ENGINE_COMPONENT(InputField, Selectable)

 public:
  InputField() = default;

  const std::string& GetText() const { return text; }
  // Cut to the character limit (line breaks and control characters removed); notifies
  // onValueChanged when it changed.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  // The label showing the text, and the graphic shown while it is empty.
  Text* GetTextComponent() const { return textComponent.Get(); }
  void SetTextComponent(Text* value);
  Graphic* GetPlaceholder() const { return placeholder.Get(); }
  void SetPlaceholder(Graphic* value);

  // 0: no limit.
  int32_t GetCharacterLimit() const { return characterLimit; }
  void SetCharacterLimit(int32_t value);

  const Color& GetCaretColor() const { return caretColor; }
  void SetCaretColor(const Color& value) { caretColor = value; }
  // Seconds the caret shows, then hides; 0 keeps it shown.
  float GetCaretBlinkRate() const { return caretBlinkRate; }
  void SetCaretBlinkRate(float value) { caretBlinkRate = value < 0.0f ? 0.0f : value; }
  // In canvas units.
  float GetCaretWidth() const { return caretWidth; }
  void SetCaretWidth(float value) { caretWidth = value > 0.0f ? value : 1.0f; }

  // Code points before the caret.
  int32_t GetCaretPosition() const { return caret; }
  void SetCaretPosition(int32_t value);

  bool IsFocused() const { return focused; }
  // Focuses the field (selecting it) and starts text input.
  void ActivateInputField();
  // Ends the edit: text input stops, onEndEdit runs.
  void DeactivateInputField();

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnUpdateSelected(BaseEventData& eventData) override;
  void RefreshVisual() override;

  void OnDisable() override;

 private:
  static std::string Clean(const std::string& value);
  // Inserts at the caret as much as the limit allows; true when the text changed.
  bool Insert(const std::string& value);
  void Changed();
  void UpdateLabel();
  void ProcessKeys();

  std::string text;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int32_t characterLimit = 0;
  Color caretColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
  float caretBlinkRate = 0.85f;
  float caretWidth = 1.0f;

  bool focused = false;
  int32_t caret = 0;
  std::string textAtStart;
  std::string composition;
  int32_t compositionCursor = 0;
  float blinkStart = 0.0f;
};

}  // namespace engine::ui
