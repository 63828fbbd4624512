/*
 * Turns numbers into digit pictures in two steps: the child nodes "0", "1" and so on are looked up
 * as renderer references, then the picture of each decimal digit is put on them. ShowNumber joins
 * both steps for callers that hold the list themselves.
 */
#include "items/framework/DigitSprites.h"

namespace items {

TwoDigits FindTwoDigits(engine::Node* model) {
  // The list has two entries even for a null model, so both indexes below are valid.
  const Digits found = FindDigits(model, 2);
  return TwoDigits{found[0], found[1]};
}

void ShowTwoDigits(const TwoDigits& digits, const core::SpriteAssets* assets, int32_t val) {
  if (!assets) return;
  // 47 gives 4 and 7. The caller keeps to the range: 100 would give 10 and ask for a picture named
  // "10".
  const std::array<int32_t, 2> values{val / 10, val % 10};
  for (size_t i = 0; i < digits.size(); ++i) {
    engine::SpriteRenderer* renderer = digits[i].Get();
    if (!renderer) continue;
    if (auto sprite = assets->GetSprite(std::to_string(values[i]))) renderer->SetSprite(sprite);
  }
}

Digits FindDigits(engine::Node* display, int32_t count) {
  Digits digits(static_cast<size_t>(count > 0 ? count : 0));
  if (!display) return digits;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (engine::Node* node = display->FindChild(std::to_string(i))) digits[i] = node->GetComponent<engine::SpriteRenderer>();
  }
  return digits;
}

void ShowDigits(const Digits& digits, const core::SpriteAssets* assets, int32_t val) {
  if (!assets) return;
  int32_t rest = val > 0 ? val : 0;
  // Runs from the units leftwards, since % 10 yields the last digit first. With too few places the
  // high digits drop out: 1234 in three places shows "2", "3", "4".
  for (size_t i = digits.size(); i-- > 0;) {
    // Taken before the renderer is tested, so a missing place still uses up its digit and the
    // others stay in position.
    const int32_t digit = rest % 10;
    rest /= 10;
    engine::SpriteRenderer* renderer = digits[i].Get();
    if (!renderer) continue;
    if (auto sprite = assets->GetSprite(std::to_string(digit))) renderer->SetSprite(sprite);
  }
}

void ShowNumber(Digits& kept, engine::Node* display, int32_t places, const core::SpriteAssets* assets, int32_t val) {
  // Emptiness alone marks the lookup as due; a filled list is kept even if some entries are null.
  if (kept.empty()) kept = FindDigits(display, places);
  ShowDigits(kept, assets, val);
}

}  // namespace items
