#pragma once
// Press feedback of a button: ZoomIn swells it from the rest scale to the pressed scale in
// 1/6 s, ZoomOut brings it back; a press interrupted by ZoomOut reverses from where it is.
//
//   button->InitParams(1.25f, 1.25f, 1.0f, 1.0f);   // pressed 1.25, at rest 1
//   button->ZoomIn();                                 // pointer down
//   button->ZoomOut();                                // pointer up or out
#include <cstdint>

#include "engine/Component.h"

namespace core {

class ButtonObject : public engine::Behaviour {
  ENGINE_COMPONENT(ButtonObject, engine::Behaviour)

 public:
  enum class Anim : int32_t { Static = 0, ZoomIn = 1, ZoomOut = 2 };

  // timer units per second: a full press or release takes 1/6 s.
  static constexpr float ZOOM_SPEED = 6.0f;

  void InitParams(float zoomInScaleX, float zoomInScaleY, float zoomOutScaleX, float zoomOutScaleY);
  // Starts the press unless it is fully pressed (timer >= 1).
  void ZoomIn();
  // Starts the release unless it is at rest (timer <= 0).
  void ZoomOut();
  // Local scale (x, y, 1).
  void SetScale(float x, float y);

  void Update() override;

  Anim anim = Anim::Static;
  float zoomInScaleX = 0.0f;
  float zoomInScaleY = 0.0f;
  float zoomOutScaleX = 0.0f;
  float zoomOutScaleY = 0.0f;
  float curScaleX = 0.0f;
  float curScaleY = 0.0f;
  // 0 at rest, 1 fully pressed; not clamped, so it may end slightly past either end.
  float timer = 0.0f;
};

}  // namespace core
