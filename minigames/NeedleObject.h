#pragma once
// A needle of the needle game, stuck in its wound: the finger pushes it along the wound (the
// pointer beside it grows from 1 to 3 times its height); let go, it springs back; pushed
// all the way, it loses its collider, the pointer shrinks back, both fade and a blink
// follows.
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

namespace minigames {

class Game7Component;

class NeedleObject : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(NeedleObject, engine::Behaviour)

 public:
  // Spring-back speed, local units per second.
  static constexpr float BACK_SPEED = 2.0f;
  // The end animation: pointer shrink (per second of its 0..1 timer) and fade speeds.
  static constexpr float SHRINK_SPEED = 8.0f;
  static constexpr float FADE_SPEED = 1.0f;

  engine::Ref<Game7Component> component;
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<engine::Node> point;
  engine::Ref<engine::SpriteRenderer> pointSprite;
  float curY = 0.0f;
  float startY = 0.0f;
  float targetY = 0.0f;
  // Push length.
  float totalY = 0.2f;
  bool isTouch = false;
  bool isDestory = false;
  bool isPlayAnim = false;
  float animTimer = 0.0f;
  // 0 pointer shrink, 1 fade.
  int32_t animStage = 0;
  float percent = 0.0f;

  // Takes its parts and its rest height.
  void Awake() override;
  void Update() override;

  // Moves the held needle by the finger's step; only the part along the wound counts.
  void AddProgress(float valX, float valY);
  void SetY(float val);
  void PlayDestoryAnim();
  void IsTouch(bool val) { isTouch = val; }
};

}  // namespace minigames
