#pragma once
// A line of text drawn in its object's local XY plane (the 2D toolkit's text mesh).
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// Which point of the text sits at the object's origin.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class TextLabel : public Behaviour {
 public:
  // Read by the renderer every frame: a change shows on the next drawn frame.
  std::string text;  // UTF-8
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float characterSize = 1;  // height of a line, local units
  // Local units; above 0, a text whose widest line is wider is drawn smaller to fit (a caption
  // that fits its button at any length). 0: no limit.
  float maxWidth = 0;
};

}  // namespace engine
