#pragma once
// The chase camera's holder: keeps its object behind the target bike (or in front of it,
// looking back, in reverse view) and looking at it, at a steady size on screen at any speed.
// With a clearance it keeps clear of solid things (other riders, walls): it rises over what
// stands between it and the bike, comes in closer where rising is not enough, and never stands
// inside anything. Only the pose and, when
// the object has a camera, its field of view; drawing is the renderer's.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/methods.h"
#include "platform/engine/object.h"

namespace engine {

class Rigidbody;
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
  float clearance = 0;          // metres kept between the camera and any solid collider; 0: none checked
  float sightClearance = 0;     // metres the line from the camera to the bike keeps beside solid
                                // colliders, twice that above them; 0: the line is not checked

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
  // Poses the camera; dt 0 holds the swings where they are, snap puts them at their goals.
  void Place(const Transform& t, float dt, bool snap);
  // boom (from focus to the camera's wanted place) raised and shortened to keep clear.
  Vector3 KeepClear(const Transform& t, Vector3 focus, Vector3 boom, float dt, bool snap);
  // Metres the camera can go from focus along boom, up to its length, before the line of sight
  // comes within the sight clearance of a collider not of own.
  float Room(Vector3 focus, Vector3 boom, const Rigidbody* own) const;

  bool placed_ = false;
  Vector3 lastTargetPosition_{};
  Spring yaw_;    // degrees, the side of the bike the camera stands on
  Spring speed_;  // metres per second, smoothed
  Spring lift_;   // degrees the boom is raised to see over what is in the way
  Spring reach_{1, 0};  // the part of the boom's length the camera stands out along
};

}  // namespace engine
