#pragma once
// A UI slider: a value between minValue and maxValue, set by pressing or dragging along its
// box from left (minValue) to right (maxValue), or from code. onValueChanged carries the new value.
#include "platform/ui/pointer_handler.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Slider : public PointerTarget, public IPointerHandler {
 public:
  // Set by the scene before the value.
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;  // values round to the nearest integer
  bool interactable = true;
  UiEvent<float> onValueChanged;

  // Between minValue and maxValue (0 until set).
  float value() const { return value_; }
  // Where the value sits between minValue (0) and maxValue (1); 0 when they are equal.
  float normalizedValue() const;
  // Clamps (and rounds) the value; runs onValueChanged when it changed. NaN is ignored.
  void SetValue(float value);
  // The same without running onValueChanged (scene set-up).
  void SetValueWithoutNotify(float value);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;

 private:
  // The value at a world point on the slider's plane.
  void SetFromWorldPoint(Vector3 world);
  float Fit(float value) const;

  float value_ = 0;
};

}  // namespace engine
