#pragma once
// What the two incubators share: the count of the egg being warmed, shown as minutes and
// seconds on two two-digit displays, and the warming light that pulses while it counts.
#include <array>
#include <cstdint>
#include <unordered_map>

#include "core/SpriteAssets.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class PetEggItem;

template <class Base>
class IncubatorCounter : public Base {
 public:
  // ---- fields, in order ----
  // Seconds left; 0 when not counting.
  float incubateTimer = 0.0f;
  // The whole seconds last shown.
  int32_t lastUpdateNum = 0;
  // The two-digit minutes display and the two-digit seconds display.
  engine::Ref<engine::Node> hour;
  engine::Ref<engine::Node> minute;
  // The digit pictures "0" to "9".
  engine::Ref<core::SpriteAssets> spriteAssets;
  // A display's tens and units renderers (its children "0" and "1"), found on first use.
  std::unordered_map<engine::Node*, std::array<engine::Ref<engine::SpriteRenderer>, 2>> numDic;
  engine::Ref<BaseItem> targetItem;
  engine::Ref<engine::Node> placePoint;
  engine::Ref<engine::SpriteRenderer> incubatorLight;
  float lightAphaAnimTimer = 0.0f;
  int32_t hourVal = 0;
  int32_t minuteVal = 0;

  // Shows ⌈time⌉ seconds as minutes and seconds; nothing when the whole seconds are unchanged.
  void UpdateTime(float time);
  // Two digits of num on numTrans: "0" and the number below 10, else its first two digits.
  void SetNumber(int32_t num, engine::Node* numTrans);

 protected:
  // The displays and the light: "Hour", "Minute" and "Light" under `displays` (the light
  // under `lights`), the digits from the model, "Platform/Point" from the model.
  void InitCounter(engine::Node* displays, engine::Node* lights);
  void ShowLight(bool val);
  // One frame of the count: true when it ran out in this frame (the light is then off).
  bool StepCount(float dt);
  // An egg comes onto the platform only from above its point.
  bool ComesFromAbove(BaseItem* item) const;
  // The egg being warmed, when it is one.
  PetEggItem* TargetEgg() const;
};

// True for an item of the pet egg script type.
bool IsPetEgg(const BaseItem* item);

}  // namespace items::care
