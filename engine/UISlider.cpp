#include "engine/UISlider.h"

#include <cmath>

#include "engine/Node.h"

namespace engine::ui {
namespace {

float Get(const Vector2& v, int32_t axis) { return axis == 0 ? v.x : v.y; }
void Put(Vector2& v, int32_t axis, float x) { (axis == 0 ? v.x : v.y) = x; }

}  // namespace

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Field("minValue", &Slider::minValue);
  t.Field("maxValue", &Slider::maxValue);
  t.Field("wholeNumbers", &Slider::wholeNumbers);
  t.Field("value", &Slider::value);
  t.Field("direction", &Slider::direction);
  t.Field("fillRect", &Slider::fillRect);
  t.Field("handleRect", &Slider::handleRect);
}

float Slider::Constrain(float v) const {
  if (!std::isfinite(v)) v = minValue;
  v = Mathf::Clamp(v, minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  const float before = GetValue();
  value = Constrain(v);
  UpdateVisuals();
  if (notify && value != before) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  minValue = v;
  Set(value, true);
}

void Slider::SetMaxValue(float v) {
  maxValue = v;
  Set(value, true);
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers = v;
  Set(value, true);
}

float Slider::GetNormalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return Mathf::InverseLerp(minValue, maxValue, GetValue());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue, maxValue, v)); }

void Slider::SetDirection(SliderDirection v) {
  direction = v;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* v) {
  fillRect = v;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* v) {
  handleRect = v;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int32_t axis = Axis();
  const float n = GetNormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo = fill->GetAnchorMin();
    Vector2 hi = fill->GetAnchorMax();
    Put(lo, axis, Reversed() ? 1.0f - n : 0.0f);
    Put(hi, axis, Reversed() ? 1.0f : n);
    if (!(lo == fill->GetAnchorMin())) fill->SetAnchorMin(lo);
    if (!(hi == fill->GetAnchorMax())) fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo = handle->GetAnchorMin();
    Vector2 hi = handle->GetAnchorMax();
    const float at = Reversed() ? 1.0f - n : n;
    Put(lo, axis, at);
    Put(hi, axis, at);
    if (!(lo == handle->GetAnchorMin())) handle->SetAnchorMin(lo);
    if (!(hi == handle->GetAnchorMax())) handle->SetAnchorMax(hi);
  }
}

void Slider::RefreshVisual() {
  Selectable::RefreshVisual();
  UpdateVisuals();
}

RectTransform* Slider::DragArea() const {
  auto parentRect = [](RectTransform* rt) -> RectTransform* {
    Node* p = rt && rt->GetNode() ? rt->GetNode()->GetParent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
  };
  if (RectTransform* area = parentRect(handleRect.Get())) return area;
  if (RectTransform* area = parentRect(fillRect.Get())) return area;
  return GetNode()->GetComponent<RectTransform>();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!IsInteractable()) return;
  pressOffset = Vector2();
  RectTransform* handle = handleRect.Get();
  RectTransform* area = DragArea();
  if (handle && area && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position)) {
    // Pressed on the handle: keep the grip where it was taken.
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position, nullptr, local)) {
      const Rect r = handle->GetRect();
      pressOffset = local - r.center();
    }
    return;
  }
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* area = DragArea();
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, nullptr, local)) return;
  const int32_t axis = Axis();
  const Rect r = area->GetRect();
  const float size = axis == 0 ? r.width : r.height;
  if (!(size > 0.0f)) return;
  const float start = axis == 0 ? r.x : r.y;
  const float n = Mathf::Clamp01((Get(local - pressOffset, axis) - start) / size);
  SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

}  // namespace engine::ui
