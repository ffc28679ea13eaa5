#pragma once
// Dust, snow powder or road mist thrown up behind a wheel that runs fast: put it on the vehicle's
// object, offset to where the wheel meets the ground. The renderer makes and moves the puffs from
// how fast that point goes, so nothing of it runs or is kept where nothing is drawn (a headless
// run), and only near a camera.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class WheelSpray final : public Behaviour {
 public:
  Vector3 offset;          // the wheel's contact point, in the object's space (metres)
  float startSpeed = 14;   // metres per second where the first puffs show
  float fullSpeed = 60;    // metres per second where the spray is thickest
  float rate = 30;         // puffs per second at full speed
  float size = 1.1f;       // metres across a new puff; it spreads to two and a half times that
  float lifetime = 0.6f;   // seconds a puff lasts
  Color color{0.85f, 0.75f, 0.6f, 0.45f};  // alpha: a new puff's opacity
};

}  // namespace engine
