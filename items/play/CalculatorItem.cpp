/*
 * Shows a number on a row of digit nodes, swapping each between a lit sprite and its unlit
 * background. SetNum does all the drawing, for the saved number in Init and for a random one in
 * QuicklyTouch.
 */
#include "items/play/CalculatorItem.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/CheckArea.h"

namespace items {

void CalculatorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  bgTrans = FindModelChild("BG");
  numTrans = FindModelChild("Num");
  spriteAssets = numTrans ? numTrans->GetComponent<core::SpriteAssets>() : nullptr;
  SetNum(archiveData ? archiveData->state : 0);
}

void CalculatorItem::SetNum(int32_t value) {
  // Stored before the display is looked for, so the number is kept even when the model has no
  // digits.
  num = value;
  engine::Node* digits = numTrans.Get();
  if (!digits) return;
  const std::string text = std::to_string(value);
  const int32_t n = digits->GetChildCount();
  // For 42 on seven digits lead is 5: positions 0 to 4 are unlit, 5 shows '4' and 6 shows '2'.
  const int32_t lead = n - static_cast<int32_t>(text.size());
  engine::Node* unlit = bgTrans.Get();
  for (int32_t i = 0; i < n; ++i) {
    engine::Node* digit = digits->GetChild(i);
    engine::Node* bg = unlit && i < unlit->GetChildCount() ? unlit->GetChild(i) : nullptr;
    const bool lit = i >= lead;
    core::ZPTransform::SetObjectActive(digit, lit);
    core::ZPTransform::SetObjectActive(bg, !lit);
    if (!lit) continue;
    // A text longer than the display: position i shows character i.
    const size_t at = lead < 0 ? static_cast<size_t>(i) : static_cast<size_t>(i - lead);
    auto* renderer = digit ? digit->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer && spriteAssets) {
      if (auto sprite = spriteAssets->GetSprite(std::string(1, text[at]))) renderer->SetSprite(sprite);
    }
  }
}

void CalculatorItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // Drawing the length first makes short numbers far commoner than one draw below 10,000,000
  // would. Length 3 gives a limit of 1000, so 0 to 999; the largest limit, 10,000,000, fits in 32
  // bits.
  const int32_t digits = engine::Random::Range(1, MAX_DIGITS + 1);
  int32_t limit = 1;
  for (int32_t i = 0; i < digits; ++i) limit *= 10;
  SetNum(engine::Random::Range(0, limit));
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
}

void CalculatorItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = num;
}

}  // namespace items
