/*
 * Turns a press or drag point into a fraction of the box's width, then into a value that is
 * fitted, stored and announced.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/transform.h"

namespace engine {

float Slider::Fit(float value) const {
  // Ordered first, so a reversed range such as 10 to 0 still clamps.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value = mathf::Clamp(value, lo, hi);
  return wholeNumbers ? std::round(value) : value;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float value) {
  if (std::isnan(value)) return;
  const float fitted = Fit(value);
  // Compared after fitting, so dragging past an end does not notify again.
  if (fitted == value_) return;
  value_ = fitted;
  onValueChanged.Invoke(*this, "onValueChanged", value_);
}

void Slider::SetValueWithoutNotify(float value) {
  if (!std::isnan(value)) value_ = Fit(value);
}

void Slider::OnPointerDown(const PointerEvent& event) { SetFromWorldPoint(event.worldPosition); }

void Slider::OnPointerDrag(const PointerEvent& event) { SetFromWorldPoint(event.worldPosition); }

void Slider::SetFromWorldPoint(Vector3 world) {
  if (!interactable || !(std::fabs(size.x) > 0.0f)) return;
  const float localX = transform().InverseTransformPoint(world).x;
  // With centre 0, width 4 and localX 1, t is (1 + 2) / 4 = 0.75; a 0 to 10 range gives 7.5.
  const float t = mathf::Clamp01((localX - (center.x - std::fabs(size.x) * 0.5f)) / std::fabs(size.x));
  SetValue(mathf::LerpUnclamped(minValue, maxValue, t));
}

}  // namespace engine
