/*
 * Gives the machines their shared display, timing and lookup steps. FourReadings drives a monitor:
 * a start draws fresh values, Step drifts them on a timer, and both pass them to DigitDisplays,
 * which turns each number into padded text and sets one sprite per digit. Init has to run first,
 * since it finds the pictures, nodes and trace the others draw on. The remaining functions are
 * small helpers that hold no state.
 */
#include "items/care/MachineSteps.h"

#include <algorithm>
#include <charconv>

#include "engine/Math.h"
#include "engine/Random.h"
#include "items/framework/DigitSprites.h"
#include "items/framework/FillSprite.h"

namespace items::care {

std::string DigitText(int32_t num, int32_t width) {
  if (width <= 0) return std::string();
  // Negative numbers are raised to 0 before they become text, so no minus sign reaches the sprite
  // lookup: -5 in two places gives "00", and 42 in three gives "042".
  std::string text = std::to_string(std::max(num, 0));
  if (static_cast<int32_t>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text.substr(0, width);
}

void DigitDisplays::Init(const BaseItem& item) {
  const engine::Node* model = item.model.Get();
  spriteAssets = model ? model->GetComponent<core::SpriteAssets>() : nullptr;
}

void DigitDisplays::SetNumber(int32_t num, engine::Node* numTrans, int32_t width) {
  if (!numTrans || width <= 0) return;
  auto found = numDic.find(numTrans);
  // A node at the address of one destroyed since is looked up afresh.
  const bool stale = found != numDic.end() && !found->second.empty() && !found->second.front();
  // A display first shown with fewer places is looked up again when more are asked for. The loop
  // below indexes up to width - 1, so it relies on FindDigits returning at least `width` entries,
  // with empty ones allowed.
  if (found == numDic.end() || stale || static_cast<int32_t>(found->second.size()) < width) {
    found = numDic.insert_or_assign(numTrans, FindDigits(numTrans, width)).first;
  }
  const core::SpriteAssets* assets = spriteAssets.Get();
  if (!assets) return;
  const std::string digits = DigitText(num, width);
  for (int32_t i = 0; i < width; ++i) {
    if (engine::SpriteRenderer* renderer = found->second[i].Get()) {
      renderer->SetSprite(assets->GetSprite(std::string(1, digits[i])));
    }
  }
}

void DriftReadings(std::initializer_list<int32_t*> readings, int32_t min, int32_t max) {
  // Clamping comes after the draw: 98 with a draw of +2 makes 100 and is stored as 99 when max is
  // 99.
  for (int32_t* reading : readings) {
    *reading = engine::Mathf::Clamp(*reading + RandomInclusive(-READING_DRIFT, READING_DRIFT), min, max);
  }
}

void StartFourReadings(int32_t& num1, int32_t& num2, int32_t& num3, int32_t& num4) {
  num1 = RandomInclusive(10, 29);
  num2 = RandomInclusive(30, 59);
  num3 = RandomInclusive(60, 89);
  num4 = RandomInclusive(10, 88);
}

void RunTrace(core::FrameAnimation* trace, bool run) {
  if (!trace) return;
  if (run) {
    trace->Play(false);
  } else {
    trace->GotoFirstFrame();
    trace->Stop();
  }
}

void FourReadings::Init(const BaseItem& item) {
  numDic.Init(item);
  num1Trans = item.FindModelChild("Num1");
  num2Trans = item.FindModelChild("Num2");
  num3Trans = item.FindModelChild("Num3");
  num4Trans = item.FindModelChild("Num4");
  engine::Node* trace = item.FindModelChild("ECG");
  ecg = trace ? trace->GetComponent<core::FrameAnimation>() : nullptr;
}

bool FourReadings::IsRunning(bool val) {
  // A repeated start returns here, so running readings are not replaced by fresh ones.
  if (isRunning == val) return false;
  isRunning = val;
  if (val) {
    StartFourReadings(num1, num2, num3, num4);
  } else {
    num1 = num2 = num3 = num4 = 0;
  }
  RunTrace(ecg.Get(), val);
  ShowNumbers();
  timer = 0.0f;
  return true;
}

void FourReadings::Step(float dt) {
  if (!isRunning) return;
  timer += dt;
  if (timer < READING_STEP_TIME) return;
  // Set to zero rather than reduced by the step, so a slow frame of 0.5 seconds gives one drift,
  // not two.
  timer = 0.0f;
  DriftReadings({&num1, &num2, &num3, &num4}, MIN_NUM, MAX_NUM);
  ShowNumbers();
}

void FourReadings::ShowNumbers() {
  numDic.SetNumber(num1, num1Trans.Get());
  numDic.SetNumber(num2, num2Trans.Get());
  numDic.SetNumber(num3, num3Trans.Get());
  numDic.SetNumber(num4, num4Trans.Get());
}

bool HoldsChild(const BaseItem& item) {
  // A Ref to a destroyed child can still sit in the list, so each entry is tested instead of the
  // list's size.
  return std::any_of(item.childItems.begin(), item.childItems.end(),
                     [](const engine::Ref<BaseItem>& child) { return static_cast<bool>(child); });
}

engine::SpriteRenderer* TakeFillSprite(const BaseItem& item, const std::string& path) {
  engine::Node* node = item.FindModelChild(path);
  engine::SpriteRenderer* sprite = node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
  InitFillSprite(sprite);
  return sprite;
}

bool HasScriptType(const BaseItem* item, int32_t scriptType) {
  return item && item->itemData() && item->itemData()->scriptType == scriptType;
}

int32_t RandomInclusive(int32_t min, int32_t max) {
  if (max < min) return min;
  // Asking for 10 to 29 calls Range(10, 30). `max` must be below the largest int32_t, or adding
  // one would overflow.
  return engine::Random::Range(min, max + 1);
}

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what rejects "12a".
  // A number too large for int32_t is reported through `ec`. "-3" is accepted, but "+3" is not,
  // because from_chars takes no plus sign.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace items::care
