#pragma once
// A glow that breathes: after a wait its picture fades from maxAlpha to minAlpha in 1 s and
// back in the next second, then it waits again. The picture is the node's sprite renderer
// (type Sprite) or its UI image (type UIImage).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIImage.h"

namespace core {

class BreathObject : public engine::Behaviour {
  ENGINE_COMPONENT(BreathObject, engine::Behaviour)

 public:
  enum class Type : int32_t { Sprite = 0, UIImage = 1 };

  // The next wait: uniform in [minResetTime, maxResetTime] when isRandom, else intervalTime.
  float ResetTime() const;
  // Colour (1, 1, 1, val) on the picture of the type.
  void SetAlpha(float val);

  void Start() override;
  void Update() override;

  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<engine::ui::Image> image;
  // Seconds left of the wait, or seconds into the breath.
  float time = 0.0f;
  bool isBreath = false;
  Type type = Type::Sprite;
  bool isRandom = true;
  // First wait when not random.
  float delayTime = 0.0f;
  // Wait between breaths when not random.
  float intervalTime = 0.0f;
  float minAlpha = 0.0f;
  float maxAlpha = 1.0f;
  float minResetTime = 2.0f;
  float maxResetTime = 5.0f;
};

}  // namespace core
