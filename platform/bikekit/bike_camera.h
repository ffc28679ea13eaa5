#pragma once
// The chase camera's holder: keeps its object behind the target bike (or in front of it,
// looking back, in reverse view) and looking at it, at a steady size on screen at any speed.
// Only the pose and, when the object has a camera, its field of view; drawing is the renderer's.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/methods.h"
#include "platform/engine/object.h"

namespace engine {

class Transform;

class BikeCamera final : public Behaviour {
 public:
  Ref<Transform> target;        // the bike followed; nothing moves while it is null
  float distance = 5.0f;        // metres behind (in front of, in reverse view) the target at rest
  float height = 2.0f;          // metres above it at rest
  float lookHeight = 1.0f;      // metres above the target's origin that the camera looks at
  float followRate = 6.0f;      // the swing's natural frequency, per second (0: no lag at all)
  float fieldOfView = 60;       // vertical, degrees, at rest
  float topSpeed = 70;          // metres per second at which the extras below are reached
  float speedDistance = 0.6f;   // extra metres back at top speed
  float speedFieldOfView = 6;   // extra degrees at top speed: speed felt, the bike's size kept
  bool reverseView = false;     // look back at the target from in front of it

  // Puts the camera at its place at once (after a cut or a teleport).
  void Snap();
  void SetReverseView(bool on) { reverseView = on; }
  void ToggleReverseView() { reverseView = !reverseView; }

  void LateUpdate() override;

  ENGINE_METHODS(BikeCamera, Behaviour, ENGINE_METHOD(Snap), ENGINE_METHOD(SetReverseView),
                 ENGINE_METHOD(ToggleReverseView))

 private:
  // A critically damped spring: reaches its target as fast as it can without overshooting.
  struct Spring {
    float value = 0, velocity = 0;
    void Step(float goal, float rate, float dt);
  };

  float WantedYaw(const Transform& t) const;
  void Place(const Transform& t);

  bool placed_ = false;
  Vector3 lastTargetPosition_{};
  Spring yaw_;    // degrees, the side of the bike the camera stands on
  Spring speed_;  // metres per second, smoothed
};

}  // namespace engine
