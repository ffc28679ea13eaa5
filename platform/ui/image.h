#pragma once
// A UI picture: its box (size, center) is both what is drawn and, with raycastTarget, what
// pointers hit. An image that is not a raycast target lets pointers through.
#include <string>

#include "platform/engine/math.h"
#include "platform/ui/pointer_target.h"

namespace engine {

class Image : public PointerTarget {
 public:
  // Read by the renderer every frame.
  std::string spriteName;  // empty draws a plain quad of the colour
  Color color = Color::white();
  float fillAmount = 1;  // part drawn, 0 to 1 from the left; the renderer clamps it
  bool raycastTarget = true;

  bool AcceptsPointer() const override { return raycastTarget && PointerTarget::AcceptsPointer(); }
};

}  // namespace engine
