#pragma once
// The follow camera's holder: keeps its object behind the target bike (or in front of it,
// looking back, in reverse view) and looking at it. Only the pose; drawing is the renderer's.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/methods.h"
#include "platform/engine/object.h"

namespace engine {

class Transform;

class BikeCamera final : public Behaviour {
 public:
  Ref<Transform> target;     // the bike followed; nothing moves while it is null
  float distance = 5.0f;     // metres behind (in front of, in reverse view) the target
  float height = 2.0f;       // metres above it
  float lookHeight = 1.0f;   // metres above the target's origin that the camera looks at
  float followRate = 6.0f;   // how fast the camera catches up, per second (0: at once)
  bool reverseView = false;  // look back at the target from in front of it

  // Puts the camera at its place at once (after a cut or a teleport).
  void Snap();
  void SetReverseView(bool on) { reverseView = on; }
  void ToggleReverseView() { reverseView = !reverseView; }

  void LateUpdate() override;

  ENGINE_METHODS(BikeCamera, Behaviour, ENGINE_METHOD(Snap), ENGINE_METHOD(SetReverseView),
                 ENGINE_METHOD(ToggleReverseView))

 private:
  void Place(float blend);
};

}  // namespace engine
