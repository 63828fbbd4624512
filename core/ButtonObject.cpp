/*
 * Scales a button between two sizes with a single timer that ZoomIn drives up and ZoomOut drives
 * down. Those two calls only pick the direction; Update moves the timer, interpolates both axes
 * from it and goes idle at the end scale.
 */
#include "core/ButtonObject.h"

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace core {

void ButtonObject::Reflect(engine::TypeBuilder<ButtonObject>& t) {
  t.Field("anim", &ButtonObject::anim)
      .Field("zoomInScaleX", &ButtonObject::zoomInScaleX)
      .Field("zoomInScaleY", &ButtonObject::zoomInScaleY)
      .Field("zoomOutScaleX", &ButtonObject::zoomOutScaleX)
      .Field("zoomOutScaleY", &ButtonObject::zoomOutScaleY)
      .Field("curScaleX", &ButtonObject::curScaleX)
      .Field("curScaleY", &ButtonObject::curScaleY)
      .Field("timer", &ButtonObject::timer);
}

// Sets the end scales only; the node keeps its present scale until the next zoom.
void ButtonObject::InitParams(float inX, float inY, float outX, float outY) {
  zoomInScaleX = inX;
  zoomInScaleY = inY;
  zoomOutScaleX = outX;
  zoomOutScaleY = outY;
}

void ButtonObject::ZoomIn() {
  if (timer >= 1.0f) return;
  anim = Anim::ZoomIn;
}

void ButtonObject::ZoomOut() {
  if (timer <= 0.0f) return;
  anim = Anim::ZoomOut;
}

void ButtonObject::SetScale(float x, float y) { GetNode()->SetLocalScale({x, y, 1.0f}); }

void ButtonObject::Update() {
  if (anim == Anim::Static) return;
  const float dt = engine::Time::GetDeltaTime();
  // At 60 frames per second a frame adds 6 ÷ 60 = 0.1, so a full press takes about ten frames.
  timer += (anim == Anim::ZoomIn ? ZOOM_SPEED : -ZOOM_SPEED) * dt;
  curScaleX = engine::Mathf::Lerp(zoomOutScaleX, zoomInScaleX, timer);
  curScaleY = engine::Mathf::Lerp(zoomOutScaleY, zoomInScaleY, timer);
  // Past the end the lerp sits on the end scale; the timer test also ends a run whose end
  // scale the lerp misses by a rounding step.
  bool done;
  if (anim == Anim::ZoomIn) {
    // Both axes must arrive. The comparison presumes a pressed scale no smaller than the rest
    // scale on either axis.
    done = (curScaleX >= zoomInScaleX && curScaleY >= zoomInScaleY) || timer >= 1.0f;
  } else {
    done = (curScaleX <= zoomOutScaleX && curScaleY <= zoomOutScaleY) || timer <= 0.0f;
  }
  if (!done) {
    SetScale(curScaleX, curScaleY);
    return;
  }
  if (anim == Anim::ZoomIn) {
    SetScale(zoomInScaleX, zoomInScaleY);
  } else {
    SetScale(zoomOutScaleX, zoomOutScaleY);
  }
  anim = Anim::Static;
}

}  // namespace core
