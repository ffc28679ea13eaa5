#pragma once
// A soft dark patch on the ground under its object, while enabled on an active object: the
// cheap shadow of a vehicle or a body. It lies in the plane of the object's forward axis and the
// horizontal across it (so it follows a slope but not a lean), drop metres under the origin
// along world down, pushed away from the scene's first light as a shadow of something height
// metres tall would be. A blob inside the hierarchy of another blob is not drawn: a seated rider
// shares its bike's.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class BlobShadow final : public Behaviour {
 public:
  Vector2 size{1, 1};   // metres across (x) and along the forward axis (y)
  float opacity = 0.5f;  // darkness at the middle, 0 to 1
  float drop = 0;        // metres from the origin down to the ground
  float height = 0;      // metres: how tall the middle of what casts it stands
};

}  // namespace engine
