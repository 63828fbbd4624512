#pragma once
// What the medical and beauty machines share: a partner found in the scene and kept while it
// lives, digit displays drawn from the model's digit pictures, and whole-number draws that
// include both ends.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/FrameAnimation.h"
#include "core/SpriteAssets.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/care/PetSteps.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DigitSprites.h"
#include "scene/Scene.h"

namespace items::care {

// The kept partner while it lives; otherwise the scene's first item of the script type when
// it is a T, kept for the next call.
template <class T>
T* KeepPartner(engine::Ref<T>& kept, int32_t scriptType) {
  if (T* alive = kept.Get()) return alive;
  kept = FindPartner<T>(scriptType);
  return kept.Get();
}

// The kept partner while it lives; otherwise the scene's first item of the kind `id` when it is
// a T, kept for the next call.
template <class T>
T* KeepPartnerById(engine::Ref<T>& kept, const std::string& id) {
  if (T* alive = kept.Get()) return alive;
  kept = dynamic_cast<T*>(scene::Scene::Instance().GetItemById(id));
  return kept.Get();
}

// The digits a display of `width` places shows: zero-padded on the left, a longer number cut
// to its first `width` digits, a negative one read as 0 ("07" for 7, "12" for 123).
std::string DigitText(int32_t num, int32_t width);

// The digit displays of one item. A display is a node whose children "0", "1", ... (from the
// left) carry sprite renderers; the digit pictures "0" to "9" come from the SpriteAssets list
// on the item's model. A display's renderers are looked up on first use and kept.
class DigitDisplays {
 public:
  // Takes the digit pictures from the item's model; without them the displays stay as built.
  void Init(const BaseItem& item);
  // Shows `num` on `numTrans` in `width` digits; nothing without a node.
  void SetNumber(int32_t num, engine::Node* numTrans, int32_t width = 2);

 private:
  engine::Ref<core::SpriteAssets> spriteAssets;
  // A display's digit renderers, left to right.
  std::unordered_map<const engine::Node*, Digits> numDic;
};

// The monitors' readings drift this often, by at most this much.
inline constexpr float READING_STEP_TIME = 0.2f;
inline constexpr int32_t READING_DRIFT = 2;

// Each reading moves by a whole number from -READING_DRIFT to READING_DRIFT, kept within
// min..max.
void DriftReadings(std::initializer_list<int32_t*> readings, int32_t min, int32_t max);

// The four readings of a heart monitor at its start: 10..29, 30..59, 60..89 and 10..88.
void StartFourReadings(int32_t& num1, int32_t& num2, int32_t& num3, int32_t& num4);

// A heart trace runs once from its first frame and stays on its last, or stands still on its
// first. Nothing without a trace.
void RunTrace(core::FrameAnimation* trace, bool run);

// The four drifting readings of a heart monitor (the CT machine, the operating room's
// monitor): the displays "Num1" to "Num4" and the trace "ECG" of the item's model. Nothing is
// drawn until the first start or stop.
class FourReadings {
 public:
  static constexpr int32_t MIN_NUM = 0;
  static constexpr int32_t MAX_NUM = 99;

  // Finds the digit pictures, the displays and the trace on the item's model.
  void Init(const BaseItem& item);
  // Nothing when already so. Starting: fresh readings in their bands, the trace once;
  // stopping: zeros, the trace on its first frame. Either way drawn, the timer restarted.
  // True when the state changed.
  bool IsRunning(bool val);
  // While running: a drift of every reading each READING_STEP_TIME.
  void Step(float dt);
  void ShowNumbers();

  bool isRunning = false;
  float timer = 0.0f;
  int32_t num1 = 0;
  int32_t num2 = 0;
  int32_t num3 = 0;
  int32_t num4 = 0;
  engine::Ref<engine::Node> num1Trans;
  engine::Ref<engine::Node> num2Trans;
  engine::Ref<engine::Node> num3Trans;
  engine::Ref<engine::Node> num4Trans;
  DigitDisplays numDic;
  engine::Ref<core::FrameAnimation> ecg;
};

// True while the item holds at least one living child item.
bool HoldsChild(const BaseItem& item);

// The saved state `saved` as E when it is one of E's values 0 to `last`; otherwise E's first
// value (a damaged record).
template <class E>
E SavedEnum(int32_t saved, E last) {
  if (saved < 0 || saved > static_cast<int32_t>(last)) return static_cast<E>(0);
  return static_cast<E>(saved);
}

// The renderer of the model child at `path` given the fill look; null (the model's warning
// logged) when the child or its renderer is missing.
engine::SpriteRenderer* TakeFillSprite(const BaseItem& item, const std::string& path);

// True when the item's kind has the script type; false for null or an item without a kind.
bool HasScriptType(const BaseItem* item, int32_t scriptType);

// A whole number from min to max, both included (engine::Random::Range leaves out its upper
// end).
int32_t RandomInclusive(int32_t min, int32_t max);

// The whole number a configuration text spells (spaces around it allowed), or none for a text
// that is empty, has anything else in it or does not fit.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

}  // namespace items::care
