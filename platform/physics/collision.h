#pragma once
// What OnCollisionEnter receives: the other side of a contact, seen from the receiver.
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
  Vector3 point;           // world, metres, on the other collider's surface
  Vector3 normal;          // world unit vector, from the other collider towards the receiver
  float separation = 0;    // metres, negative while penetrating
};

struct Collision {
  Ref<Collider> collider;     // the other collider
  Ref<GameObject> gameObject; // its object
  Ref<Rigidbody> rigidbody;   // its body, null when it is static
  // The receiver's velocity minus the other's, metres per second, just before the step.
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;  // at least one
};

}  // namespace engine
