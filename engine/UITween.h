#pragma once
// Tween shortcuts for the UI: image colour and alpha, canvas group alpha, text colour and a
// rectangle's anchored position. Each tween has its component as target, so it dies with
// it. A null component gives a tween that is already dead (logged).
#include "engine/Tween.h"
#include "engine/UI.h"

namespace engine::ui {
class Graphic;
}

namespace engine {

class UITween {
 public:
  // The whole colour, or the alpha alone (the colour may change meanwhile), of an image or
  // a text.
  static TweenerPtr ToColor(ui::Graphic* graphic, const Color& to, float duration);
  static TweenerPtr Fade(ui::Graphic* graphic, float toAlpha, float duration);
  static TweenerPtr Fade(CanvasGroup* group, float toAlpha, float duration);
  static TweenerPtr AnchorPos(RectTransform* rect, const Vector2& to, float duration);
};

}  // namespace engine
