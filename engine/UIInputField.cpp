#include "engine/UIInputField.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/UIUtf8.h"

namespace engine::ui {

void InputField::Reflect(TypeBuilder<InputField>& t) {
  t.Property("text", &InputField::GetText, &InputField::SetTextWithoutNotify);
  t.Field("textComponent", &InputField::textComponent);
  t.Field("placeholder", &InputField::placeholder);
  t.Field("characterLimit", &InputField::characterLimit);
  t.Field("caretColor", &InputField::caretColor);
  t.Field("caretBlinkRate", &InputField::caretBlinkRate);
  t.Field("caretWidth", &InputField::caretWidth);
}

std::string InputField::Clean(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) continue;
    out.push_back(ch);
  }
  return out;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  std::string cleaned = Clean(value);
  if (characterLimit > 0) cleaned = utf8::Prefix(cleaned, characterLimit);
  text = std::move(cleaned);
  const int32_t count = utf8::Count(text);
  caret = focused ? std::clamp(caret, 0, count) : count;
  UpdateLabel();
}

void InputField::SetText(const std::string& value) {
  const std::string old = text;
  SetTextWithoutNotify(value);
  if (text != old) onValueChanged.Invoke(text);
}

void InputField::SetTextComponent(Text* value) {
  textComponent = value;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* value) {
  placeholder = value;
  UpdateLabel();
}

void InputField::SetCharacterLimit(int32_t value) {
  characterLimit = std::max(0, value);
  if (characterLimit > 0 && utf8::Count(text) > characterLimit) SetText(text);
}

void InputField::SetCaretPosition(int32_t value) {
  caret = std::clamp(value, 0, utf8::Count(text));
  blinkStart = Time::GetUnscaledTime();
  UpdateLabel();
}

bool InputField::Insert(const std::string& value) {
  std::string cleaned = Clean(value);
  if (cleaned.empty()) return false;
  if (characterLimit > 0) {
    const int32_t room = characterLimit - utf8::Count(text);
    if (room <= 0) return false;
    cleaned = utf8::Prefix(cleaned, room);
  }
  text.insert(utf8::ByteOffset(text, caret), cleaned);
  caret += utf8::Count(cleaned);
  return true;
}

void InputField::ActivateInputField() {
  if (focused || !IsInteractable()) return;
  Ref<InputField> self(this);
  EventSystem::SetSelectedGameObject(GetNode());
  if (!self || !IsInteractable()) return;
  focused = true;
  textAtStart = text;
  caret = utf8::Count(text);
  composition.clear();
  compositionCursor = 0;
  blinkStart = Time::GetUnscaledTime();
  const RectTransform* rt = GetNode()->GetComponent<RectTransform>();
  Input::StartTextInput(rt ? rt->GetScreenRect() : Rect());
  UpdateLabel();
}

void InputField::DeactivateInputField() {
  if (!focused) return;
  focused = false;
  composition.clear();
  compositionCursor = 0;
  Input::StopTextInput();
  UpdateLabel();
  onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  Selectable::OnDeselect(eventData);
  DeactivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData&) {
  if (!focused) return;
  ProcessKeys();
}

void InputField::ProcessKeys() {
  Ref<InputField> self(this);
  bool changed = false;
  bool submit = false;
  bool cancel = false;
  for (const std::string& committed : Input::GetCommittedText()) {
    // A line break in committed text ends the edit after the part before it.
    const size_t nl = committed.find_first_of("\r\n");
    if (Insert(nl == std::string::npos ? committed : committed.substr(0, nl))) changed = true;
    if (nl != std::string::npos) {
      submit = true;
      break;
    }
  }
  const TextComposition& comp = Input::GetComposition();
  composition = Clean(comp.text);
  compositionCursor = comp.cursor;
  if (composition.empty()) {
    const int32_t count = utf8::Count(text);
    if (Input::GetKeyDown(KeyCode::Backspace) && caret > 0) {
      const size_t from = utf8::ByteOffset(text, caret - 1);
      text.erase(from, utf8::ByteOffset(text, caret) - from);
      --caret;
      changed = true;
    } else if (Input::GetKeyDown(KeyCode::Delete) && caret < count) {
      const size_t from = utf8::ByteOffset(text, caret);
      text.erase(from, utf8::ByteOffset(text, caret + 1) - from);
      changed = true;
    }
    const int32_t now = utf8::Count(text);
    int32_t moved = caret;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) moved = std::max(0, caret - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) moved = std::min(now, caret + 1);
    if (Input::GetKeyDown(KeyCode::Home)) moved = 0;
    if (Input::GetKeyDown(KeyCode::End)) moved = now;
    if (moved != caret) {
      caret = moved;
      blinkStart = Time::GetUnscaledTime();
    }
    if (Input::GetKeyDown(KeyCode::Return)) submit = true;
    if (Input::GetKeyDown(KeyCode::Escape)) cancel = true;
  }
  if (changed) {
    blinkStart = Time::GetUnscaledTime();
    UpdateLabel();
    onValueChanged.Invoke(text);
    if (!self) return;
  }
  UpdateLabel();
  if (cancel) {
    SetText(textAtStart);
    if (!self) return;
    DeactivateInputField();
  } else if (submit) {
    DeactivateInputField();
  }
}

void InputField::RefreshVisual() {
  Selectable::RefreshVisual();
  UpdateLabel();
}

void InputField::UpdateLabel() {
  std::string display = text;
  int32_t caretInDisplay = caret;
  if (focused && !composition.empty()) {
    display.insert(utf8::ByteOffset(text, caret), composition);
    caretInDisplay = caret + std::clamp(compositionCursor, 0, utf8::Count(composition));
  }
  bool caretOn = focused;
  if (caretOn && caretBlinkRate > 0.0f) {
    const float t = Time::GetUnscaledTime() - blinkStart;
    caretOn = std::fmod(std::max(0.0f, t), caretBlinkRate * 2.0f) < caretBlinkRate;
  }
  if (Text* label = textComponent.Get()) {
    label->SetText(display);
    label->SetCaret(caretOn, caretInDisplay, caretColor, caretWidth);
    if (focused && !composition.empty()) {
      label->SetMarkedRange(caret, caret + utf8::Count(composition));
    } else {
      label->SetMarkedRange(0, 0);
    }
  }
  if (Graphic* ph = placeholder.Get()) {
    const bool show = display.empty();
    if (ph->IsEnabled() != show) ph->SetEnabled(show);
  }
}

}  // namespace engine::ui
