/*
 * Looks up a pair of digit renderers under a model, then uses that pair to draw a number as a tens
 * and a units picture.
 */
#include "items/home/DigitSprites.h"

namespace items {

TwoDigits FindTwoDigits(engine::Node* model) {
  TwoDigits digits;
  if (!model) return digits;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (engine::Node* node = model->FindChild(std::to_string(i))) digits[i] = node->GetComponent<engine::SpriteRenderer>();
  }
  return digits;
}

void ShowTwoDigits(const TwoDigits& digits, const core::SpriteAssets* assets, int32_t val) {
  if (!assets) return;
  // 42 gives "4" and "2", 7 gives "0" and "7"; from 100 up the first name would have two digits,
  // such as "10".
  const std::array<int32_t, 2> values{val / 10, val % 10};
  for (size_t i = 0; i < digits.size(); ++i) {
    engine::SpriteRenderer* renderer = digits[i].Get();
    if (!renderer) continue;
    if (auto sprite = assets->GetSprite(std::to_string(values[i]))) renderer->SetSprite(sprite);
  }
}

}  // namespace items
