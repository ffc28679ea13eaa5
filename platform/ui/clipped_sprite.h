#pragma once
// A sprite of which only a part is drawn: bars that fill by clipping.
#include "platform/ui/rect.h"
#include "platform/ui/sprite.h"

namespace engine {

class ClippedSprite : public Sprite {
 public:
  // The part drawn, in 0 to 1 units of the sprite from its lower-left corner: (0, 0, 0.5, 1) draws
  // the left half. The renderer clamps it to the sprite.
  Rect clipRect{0, 0, 1, 1};
};

}  // namespace engine
