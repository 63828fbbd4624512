#pragma once
// A slider: a value between a minimum and a maximum, shown by a fill rectangle stretched to
// the value and a handle placed at it (both optional, each anchored inside its parent
// rectangle). A press sets the value at the pointer (a press on the handle keeps its offset)
// and dragging moves it. Whole-number sliders round the value.
#include <cstdint>

#include "engine/UIButton.h"

namespace engine::ui {

enum class SliderDirection : int32_t {
  LeftToRight = 0,
  RightToLeft = 1,
  BottomToTop = 2,
  TopToBottom = 3,
};

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  ENGINE_COMPONENT(Slider, Selectable)

 public:
  Slider() = default;

  float GetMinValue() const { return minValue; }
  void SetMinValue(float value);
  float GetMaxValue() const { return maxValue; }
  void SetMaxValue(float value);
  bool GetWholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool value);

  // Clamped to [min, max] (rounded for whole numbers); onValueChanged runs when it changed.
  float GetValue() const { return Constrain(value); }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0 at the minimum, 1 at the maximum.
  float GetNormalizedValue() const;
  void SetNormalizedValue(float v);

  SliderDirection GetDirection() const { return direction; }
  void SetDirection(SliderDirection value);
  RectTransform* GetFillRect() const { return fillRect.Get(); }
  void SetFillRect(RectTransform* value);
  RectTransform* GetHandleRect() const { return handleRect.Get(); }
  void SetHandleRect(RectTransform* value);

  UIEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void RefreshVisual() override;

 private:
  float Constrain(float v) const;
  bool Reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
  int32_t Axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
  // The rectangle the pointer is measured in: the handle's parent, else the fill's, else
  // the slider's own.
  RectTransform* DragArea() const;
  void UpdateDrag(const PointerEventData& eventData);
  void UpdateVisuals();
  void Set(float v, bool notify);

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Vector2 pressOffset;
};

}  // namespace engine::ui
