#pragma once
// A loading bar for a wait of known length: fills its image from the left over seconds of real
// time (whatever the time scale) and sweeps a bright glint along the filled part, so the screen
// is never still while the game waits.
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class LoadingBar : public engine::Behaviour {
 public:
  // Set by the scene.
  engine::Ref<engine::Image> fill;         // grows from 0 to 1
  engine::Ref<engine::Transform> glint;    // slides along the filled part, local x from -halfWidth
  float seconds = 6;
  float halfWidth = 2;                     // half the bar's length, local units

  void Update() override;

 private:
  float elapsed_ = 0;  // real seconds since the bar first showed
};
