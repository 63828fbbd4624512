/*
 * Animates one property of a UI component by handing Tween::To a getter, a setter, an end value
 * and a duration. Each builder turns a null component away through Dead, then captures the
 * component in both lambdas as a Ref instead of a raw pointer. The same component goes in as the
 * tween's target, so the lambdas and the target name one object.
 */
#include "engine/UITween.h"

namespace engine {
namespace {

TweenerPtr Dead(const char* what) {
  // To() with a null target logs and hands back a dead tween.
  (void)what;
  // The null target is what makes the tween dead; the getter and the empty setter only fill the
  // signature, so nothing on screen is touched.
  return Tween::To(Ref<Object>(), std::function<float()>([] { return 0.0f; }),
                   std::function<void(float)>([](float) {}), 0.0f, 0.0f);
}

}  // namespace

TweenerPtr UITween::ToColor(ui::Graphic* graphic, const Color& to, float duration) {
  if (!graphic) return Dead("ToColor");
  Ref<ui::Graphic> g(graphic);
  return Tween::To(Ref<Object>(graphic), std::function<Color()>([g] { return g->GetColor(); }),
                   std::function<void(Color)>([g](Color c) { g->SetColor(c); }), to, duration);
}

TweenerPtr UITween::Fade(ui::Graphic* graphic, float toAlpha, float duration) {
  if (!graphic) return Dead("Fade");
  Ref<ui::Graphic> g(graphic);
  return Tween::To(Ref<Object>(graphic), std::function<float()>([g] { return g->GetAlpha(); }),
                   std::function<void(float)>([g](float a) { g->SetAlpha(a); }), toAlpha, duration);
}

TweenerPtr UITween::Fade(CanvasGroup* group, float toAlpha, float duration) {
  if (!group) return Dead("Fade");
  Ref<CanvasGroup> g(group);
  return Tween::To(Ref<Object>(group), std::function<float()>([g] { return g->GetAlpha(); }),
                   std::function<void(float)>([g](float a) { g->SetAlpha(a); }), toAlpha, duration);
}

TweenerPtr UITween::AnchorPos(RectTransform* rect, const Vector2& to, float duration) {
  if (!rect) return Dead("AnchorPos");
  Ref<RectTransform> r(rect);
  return Tween::To(Ref<Object>(rect), std::function<Vector2()>([r] { return r->GetAnchoredPosition(); }),
                   std::function<void(Vector2)>([r](Vector2 v) { r->SetAnchoredPosition(v); }), to, duration);
}

}  // namespace engine
